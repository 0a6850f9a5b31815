/*
 * Turns the crate prize file into a list, separating two kinds of failure. An unreadable file or a
 * missing or empty list is logged and returned as an error, while a bad entry is replaced by coins
 * so the rest of the list stays usable.
 */
#include "meta/gifts/PrizeInfo.h"

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace {
constexpr std::string_view kLog = "crates";
const PrizeInfo kFallback{PrizeType::Cash, 50, "art/ui/coin.svg"};
}  // namespace

tk::Result<std::vector<PrizeInfo>> PrizeInfo::Load(std::string_view path) {
  auto text = tk::Assets::ReadText(path);
  if (!text) {
    tk::Log::Error(kLog, text.error().ToString());
    return text.error();
  }
  return Parse(text.value(), path);
}

tk::Result<std::vector<PrizeInfo>> PrizeInfo::Parse(std::string_view json, std::string_view file) {
  auto parsed = tk::ParseJsonText(json, file);
  if (!parsed) return parsed.error();
  const nlohmann::json& root = *parsed;
  auto list = root.is_object() ? root.find("prizes") : root.end();
  // The checks run in order, so the iterator is compared with end before it is followed.
  if (!root.is_object() || list == root.end() || !list->is_array() || list->empty()) {
    tk::Error e{std::string(file), "prizes", "missing or empty list"};
    tk::Log::Error(kLog, e.ToString());
    return e;
  }
  // The index of a name is cast to PrizeType, so this order must match the enum's values.
  static const char* kTypes[] = {"Cash", "Hat", "Skin", "Armor", "Medkit"};
  std::vector<PrizeInfo> out;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& j = (*list)[i];
    const std::string at = std::string(file) + ": prizes[" + std::to_string(i) + "]";
    PrizeInfo p;
    const std::string type = tk::JsonString(j, "type");
    int t = -1;
    for (int k = 0; k < 5; ++k)
      if (type == kTypes[k]) t = k;
    const auto id = j.is_object() ? j.find("id") : j.end();
    // The upper bound keeps the cast to int below in range: 1000000 passes, 1000001 becomes the
    // fallback. A fraction such as 50.5 fails the integer test.
    if (t < 0 || !j.is_object() || id == j.end() || !id->is_number_integer() || id->get<long long>() < 0 ||
        id->get<long long>() > 1000000) {
      tk::Log::Error(kLog, at + (t < 0 ? ".type: unknown type \"" + type + "\"" : ".id: missing or out of range") +
                               "; paid as 50 coins");
      // Replaced rather than dropped, so the list keeps its length and order.
      out.push_back(kFallback);
      continue;
    }
    p.type = PrizeType(t);
    p.id = int(id->get<long long>());
    p.icon = tk::JsonString(j, "icon");
    out.push_back(std::move(p));
  }
  return out;
}
