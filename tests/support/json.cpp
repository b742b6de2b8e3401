#include "tests/support/json.h"

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>

namespace test_support {
namespace {

const Json null_json;

// A string of the document as bytes: each code point below 256 one byte,
// any other as its UTF-8.
std::string bytes_of(const std::string& utf8) {
  std::string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    const int length = c < 0x80 ? 1 : c >= 0xF0 ? 4 : c >= 0xE0 ? 3 : 2;
    unsigned code_point = length == 1 ? c : c & (0x3F >> (length - 1));
    for (int k = 1; k < length && i + k < utf8.size(); ++k) {
      code_point = (code_point << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    }
    if (code_point < 0x100) {
      out += static_cast<char>(code_point);
    } else {
      out.append(utf8, i, static_cast<size_t>(length));
    }
    i += static_cast<size_t>(length);
  }
  return out;
}

Json from_document(const nlohmann::json& d) {
  Json j;
  if (d.is_boolean()) {
    j.kind = Json::BOOL;
    j.boolean = d.get<bool>();
  } else if (d.is_number()) {
    j.kind = Json::NUMBER;
    j.number = d.get<double>();
  } else if (d.is_string()) {
    j.kind = Json::STRING;
    j.text = bytes_of(d.get<std::string>());
  } else if (d.is_array()) {
    j.kind = Json::ARRAY;
    for (const nlohmann::json& item : d) j.items.push_back(from_document(item));
  } else if (d.is_object()) {
    j.kind = Json::OBJECT;
    for (const auto& [key, value] : d.items()) j.fields[key] = from_document(value);
  }
  return j;
}

}  // namespace

const Json& Json::operator[](const std::string& key) const {
  const auto it = fields.find(key);
  return it == fields.end() ? null_json : it->second;
}

const Json& Json::operator[](size_t index) const { return index < items.size() ? items[index] : null_json; }

Json parse_json(const std::string& text) {
  try {
    return from_document(nlohmann::json::parse(text));
  } catch (const nlohmann::json::exception& e) {
    throw std::runtime_error(std::string("json: ") + e.what());
  }
}

Json read_json_file(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::stringstream ss;
  ss << in.rdbuf();
  return parse_json(ss.str());
}

}  // namespace test_support
