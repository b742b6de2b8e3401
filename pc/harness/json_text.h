// The harness's JSON, written with nlohmann's library: byte strings made
// text (each byte the Unicode code point of the same value, Latin-1 to
// UTF-8, so any byte a program printed survives the trip), and a document
// on one line with a space after each comma and colon.
#pragma once

#include <nlohmann/json.hpp>
#include <string>

namespace pc {
namespace harness {

using JsonDocument = nlohmann::ordered_json;

// The text of a byte string, each byte one code point.
std::string byte_text(const std::string& bytes);

// The JSON string literal, quotes included, for a byte string.
std::string json_string(const std::string& bytes);

// The document on one line: {"a": 1, "b": [true, null]}.
std::string one_line(const JsonDocument& document);

}  // namespace harness
}  // namespace pc
