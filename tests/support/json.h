// The reports and shot files that tests look at, read with nlohmann's JSON
// library into a plain tree. Strings keep each code point below 256 as one
// byte, as the harness writes byte strings.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace test_support {

struct Json {
  enum Kind { NUL, BOOL, NUMBER, STRING, ARRAY, OBJECT } kind = NUL;
  bool boolean = false;
  double number = 0;
  std::string text;
  std::vector<Json> items;
  std::map<std::string, Json> fields;

  const Json& operator[](const std::string& key) const;
  const Json& operator[](size_t index) const;
  size_t size() const { return kind == ARRAY ? items.size() : fields.size(); }
  bool is_null() const { return kind == NUL; }
  int integer() const { return static_cast<int>(number); }
};

// Parses text; throws std::runtime_error on malformed input.
Json parse_json(const std::string& text);
Json read_json_file(const std::string& path);

}  // namespace test_support
