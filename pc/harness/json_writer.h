// A small JSON writer for the harness report. Strings are byte strings:
// each byte is written as the Unicode code point of the same value (Latin-1
// to UTF-8), so any byte a program printed survives the trip.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace pc {
namespace harness {

// The JSON string literal, quotes included, for a byte string.
std::string json_string(const std::string& bytes);

class JsonWriter {
 public:
  void begin_object();
  void end_object();
  void begin_array();
  void end_array();
  void key(const std::string& name);
  void string(const std::string& bytes);
  void number(int64_t value);
  void boolean(bool value);
  void null();

  const std::string& text() const { return out_; }

 private:
  void start_value();

  std::string out_;
  std::vector<bool> first_in_container_;
  bool after_key_ = false;
};

}  // namespace harness
}  // namespace pc
