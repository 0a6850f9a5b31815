/*
 * Reads the achievement table from JSON and accepts it only as a whole. Load fetches the text and
 * Parse checks it entry by entry; ReadTiers reports a problem as a message, which Parse joins with
 * the entry's position and passes to Fail to be logged and returned. One bad entry therefore
 * rejects the table, and Get can rely on complete entries.
 */
#include "meta/achievements/AchievementDataScripableObject.h"
#include "platform/core/JsonText.h"

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace {
constexpr std::string_view kLog = "achievements";

tk::Error Fail(std::string_view file, std::string field, std::string message) {
  tk::Error e{std::string(file), std::move(field), std::move(message)};
  tk::Log::Error(kLog, e.ToString());
  return e;
}

// Reads ten positive integers at `j[name]` into `out`; the error message, or empty.
std::string ReadTiers(const nlohmann::json& j, const char* name, std::array<int, AchievementData::kTiers>& out) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_array()) return "missing list";
  if (it->size() != size_t(AchievementData::kTiers)) return "needs exactly 10 values";
  for (int i = 0; i < AchievementData::kTiers; ++i) {
    const auto& v = (*it)[size_t(i)];
    if (!v.is_number_integer()) return "value " + std::to_string(i) + " is not an integer";
    // Read as long long so that an oversized number is tested before it is narrowed; the upper
    // limit 2000000000 still fits a 32-bit int.
    const long long n = v.get<long long>();
    if (n < 1 || n > 2000000000) return "value " + std::to_string(i) + " is out of range";
    out[size_t(i)] = int(n);
  }
  return {};
}
}  // namespace

tk::Result<AchievementDataScripableObject> AchievementDataScripableObject::Load(std::string_view path) {
  auto text = tk::Assets::ReadText(path);
  if (!text) {
    tk::Log::Error(kLog, text.error().ToString());
    return text.error();
  }
  return Parse(text.value(), path);
}

tk::Result<AchievementDataScripableObject> AchievementDataScripableObject::Parse(std::string_view json,
                                                                                 std::string_view file) {
  auto parsed = tk::ParseJsonText(json, file);
  if (!parsed) return parsed.error();
  nlohmann::json root = std::move(*parsed);
  auto list = root.find("achievements");
  // The order of the tests matters: find gives end() for a root that is not an object, and the
  // iterator is followed only once it is known to point at something.
  if (!root.is_object() || list == root.end() || !list->is_array() || list->empty())
    return Fail(file, "achievements", "missing or empty list");
  AchievementDataScripableObject table;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& j = (*list)[i];
    const std::string at = "achievements[" + std::to_string(i) + "]";
    if (!j.is_object()) return Fail(file, at, "not an object");
    AchievementData d;
    // With ids equal to positions, Get(i) finds the achievement with id i without a search, and
    // duplicates or gaps cannot occur.
    if (!j.contains("id") || !j["id"].is_number_integer() || j["id"].get<long long>() != (long long)i)
      return Fail(file, at + ".id", "must equal its position " + std::to_string(i));
    d.id = int(i);
    if (j.contains("title") && j["title"].is_string()) d.title = j["title"].get<std::string>();
    if (j.contains("icon") && j["icon"].is_string()) d.icon = j["icon"].get<std::string>();
    for (const char* name : {"targets", "rewards"})
      if (std::string m = ReadTiers(j, name, name[0] == 't' ? d.targets : d.rewards); !m.empty())
        return Fail(file, at + "." + name, m);
    // TiersReached stops at the first unmet target, so the order must hold. Equal neighbours fail
    // too: 10, 20, 20 is refused at tier 2, counted from 0.
    for (int t = 1; t < AchievementData::kTiers; ++t)
      if (d.targets[size_t(t)] <= d.targets[size_t(t - 1)])
        return Fail(file, at + ".targets", "must rise from tier to tier (tier " + std::to_string(t) + ")");
    table.datas.push_back(std::move(d));
  }
  return table;
}

// The pointer leads into datas, so it is valid only while the table lives and its list is
// unchanged.
const AchievementData* AchievementDataScripableObject::Get(int i) const {
  if (i < 0 || i >= Count()) return nullptr;
  return &datas[size_t(i)];
}
