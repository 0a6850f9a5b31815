// JSON text of a file into a document. Every failure the JSON library can report (malformed text,
// a number too large for a double, text that is not UTF-8) comes back as an Error naming the file,
// the field where the text broke ("root.children[0].position[1]") and the line; nothing throws.
#pragma once
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/core/Result.h"

namespace tk {

Result<nlohmann::json> ParseJsonText(std::string_view text, std::string_view file, bool ignoreComments = true);

// The field path and message of a JSON library exception met while reading a document (a value of
// the wrong kind read with get<T>(), a key that is missing), for loaders that catch one.
Error JsonFailure(std::string_view file, std::string_view field, const nlohmann::json::exception& e);

// The text under `key` of an object, or `fallback` when the value is not an object, the key is
// missing or its value is not a text (json::value(key, std::string()) throws on the last).
inline std::string JsonString(const nlohmann::json& object, const char* key, std::string fallback = {}) {
  if (!object.is_object()) return fallback;
  auto it = object.find(key);
  return it != object.end() && it->is_string() ? it->get<std::string>() : fallback;
}

}  // namespace tk
