// DOS file names: 1 to 8 characters, optionally a dot and 1 to 3 more, of
// the characters DOS allows. Paths, wildcards, spaces and hidden names are
// not DOS names.
#pragma once

namespace pc {

bool is_dos_name(const char* name);

}  // namespace pc
