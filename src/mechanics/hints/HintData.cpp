/*
 * Converts one hint record between JSON and its value form and gives range-checked access to its
 * steps. FromJson checks level, then mode, then steps, and returns at the first bad field, so no
 * half-read record gets out. ToJson writes the same shape back.
 */
#include "mechanics/hints/HintData.h"

#include <string>

tk::Result<int> HintData::GetStep(int index) const {
  if (index < 0 || index >= static_cast<int>(steps.size()))
    return tk::Error{"", "steps", "level " + std::to_string(level) + " has no step " + std::to_string(index)};
  return steps[static_cast<size_t>(index)];
}

tk::Result<HintData> HintData::FromJson(const tk::Json& j, std::string_view file, const std::string& field) {
  const std::string f(file);
  if (!j.is_object()) return tk::Error{f, field, "must be an object {\"level\": int, \"steps\": [int...]}"};
  HintData out;
  auto level = j.find("level");
  if (level == j.end() || !level->is_number_integer())
    return tk::Error{f, field + ".level", "must be an integer level number"};
  out.level = level->get<int>();
  if (auto mode = j.find("mode"); mode != j.end()) {
    auto parsed = mode->is_string() ? ParseGameMode(mode->get<std::string>()) : std::nullopt;
    if (!parsed) return tk::Error{f, field + ".mode", "must be a mode name such as \"Block\" or \"Dungeon\", got " + mode->dump()};
    out.mode = *parsed;
  }
  auto steps = j.find("steps");
  if (steps == j.end() || !steps->is_array()) return tk::Error{f, field + ".steps", "must be a list of integers"};
  for (size_t i = 0; i < steps->size(); ++i) {
    const tk::Json& s = (*steps)[i];
    // The type test comes first, so get is reached only for integers. With field "data[2]", steps
    // [4, -1] yield an Error at data[2].steps[1].
    if (!s.is_number_integer() || s.get<int>() < 0)
      return tk::Error{f, field + ".steps[" + std::to_string(i) + "]", "must be a non-negative integer, got " + s.dump()};
    out.steps.push_back(s.get<int>());
  }
  return out;
}

tk::Json HintData::ToJson() const {
  tk::Json j = tk::Json::object();
  j["level"] = level;
  // Block is left out because FromJson keeps that default when mode is absent, so the record reads
  // back the same.
  if (mode != GameMode::Block) j["mode"] = std::string(GameModeName(mode));
  j["steps"] = steps;
  return j;
}
