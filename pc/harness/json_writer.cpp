#include "pc/harness/json_writer.h"

#include <cstdio>

namespace pc {
namespace harness {

std::string json_string(const std::string& bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const unsigned char b = static_cast<unsigned char>(c);
    switch (b) {
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '\b': out += "\\b"; break;
      case '\f': out += "\\f"; break;
      case '\n': out += "\\n"; break;
      case '\r': out += "\\r"; break;
      case '\t': out += "\\t"; break;
      default:
        if (b < 0x20) {
          char escaped[8] = {0};
          std::snprintf(escaped, sizeof escaped, "\\u%04x", b);
          out += escaped;
        } else if (b < 0x80) {
          out += static_cast<char>(b);
        } else {
          out += static_cast<char>(0xC0 | (b >> 6));
          out += static_cast<char>(0x80 | (b & 0x3F));
        }
    }
  }
  out += '"';
  return out;
}

void JsonWriter::start_value() {
  if (after_key_) {
    after_key_ = false;
    return;
  }
  if (!first_in_container_.empty()) {
    if (!first_in_container_.back()) out_ += ", ";
    first_in_container_.back() = false;
  }
}

void JsonWriter::begin_object() {
  start_value();
  out_ += '{';
  first_in_container_.push_back(true);
}

void JsonWriter::end_object() {
  first_in_container_.pop_back();
  out_ += '}';
}

void JsonWriter::begin_array() {
  start_value();
  out_ += '[';
  first_in_container_.push_back(true);
}

void JsonWriter::end_array() {
  first_in_container_.pop_back();
  out_ += ']';
}

void JsonWriter::key(const std::string& name) {
  start_value();
  out_ += json_string(name);
  out_ += ": ";
  after_key_ = true;
}

void JsonWriter::string(const std::string& bytes) {
  start_value();
  out_ += json_string(bytes);
}

void JsonWriter::number(int64_t value) {
  start_value();
  out_ += std::to_string(value);
}

void JsonWriter::boolean(bool value) {
  start_value();
  out_ += value ? "true" : "false";
}

void JsonWriter::null() {
  start_value();
  out_ += "null";
}

}  // namespace harness
}  // namespace pc
