/*
 * Reads a prize list from JSON into RewardData entries. Load fetches the text and hands it to
 * Parse, which checks it entry by entry. A fault in the shape of the file ends the parse with an
 * Error, while a bad currency or amount costs only that entry its own prize.
 */
#include "meta/gifts/RewardTable.h"

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace {
constexpr std::string_view kLog = "gifts";

tk::Error Fail(std::string_view file, std::string field, std::string message) {
  tk::Error e{std::string(file), std::move(field), std::move(message)};
  tk::Log::Error(kLog, e.ToString());
  return e;
}

const RewardData kFallback{100, Currency::Gold, "art/ui/coin.svg"};
}  // namespace

tk::Result<RewardTable> RewardTable::Load(std::string_view path) {
  auto text = tk::Assets::ReadText(path);
  if (!text) {
    tk::Log::Error(kLog, text.error().ToString());
    return text.error();
  }
  return Parse(text.value(), path);
}

tk::Result<RewardTable> RewardTable::Parse(std::string_view json, std::string_view file) {
  auto parsed = tk::ParseJsonText(json, file);
  if (!parsed) return parsed.error();
  const nlohmann::json& root = *parsed;
  auto list = root.is_object() ? root.find("rewards") : root.end();
  // The object test comes first, since only an object can be searched by key. An empty list is
  // refused too, so a table that parses holds at least one prize.
  if (!root.is_object() || list == root.end() || !list->is_array() || list->empty())
    return Fail(file, "rewards", "missing or empty list");
  RewardTable table;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& j = (*list)[i];
    const std::string at = "rewards[" + std::to_string(i) + "]";
    if (!j.is_object()) return Fail(file, at, "not an object");
    RewardData d;
    const std::string currency = tk::JsonString(j, "currency");
    if (currency == "Gold") d.currency = Currency::Gold;
    else if (currency == "Gem") d.currency = Currency::Gem;
    else if (currency == "Hint") d.currency = Currency::Hint;
    else if (currency == "Skin") d.currency = Currency::Skin;
    else {
      tk::Log::Error(kLog, std::string(file) + ": " + at + ".currency: unknown currency \"" + currency +
                               "\" (Gold, Gem, Hint or Skin); paid as 100 coins");
      table.rewards.push_back(kFallback);
      continue;
    }
    const auto amount = j.find("amount");
    // Zero is allowed for a skin because the number is an id there; a payout must be at least 1.
    const long long low = d.currency == Currency::Skin ? 0 : 1;
    // The range is checked as long long before the cast to int below, so an oversized number can't
    // wrap into a valid amount.
    if (amount == j.end() || !amount->is_number_integer() || amount->get<long long>() < low ||
        amount->get<long long>() > 1000000) {
      tk::Log::Error(kLog, std::string(file) + ": " + at + ".amount: missing or out of range; paid as 100 coins");
      table.rewards.push_back(kFallback);
      continue;
    }
    d.amount = int(amount->get<long long>());
    d.icon = tk::JsonString(j, "icon");
    table.rewards.push_back(std::move(d));
  }
  return table;
}
