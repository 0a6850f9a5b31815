/*
 * Turns one JSON catalogue entry into an Item and checks it against the place where it was found.
 * Read fetches a single optional member and tests its type; FromJson runs it for each known
 * member, then compares id, type and price. A problem comes back as an Error instead of a
 * half-read item.
 */
#include "meta/shop/Item.h"

#include <nlohmann/json.hpp>

namespace {
// Reads an optional member of `entry` into `out` when it has type T; an Error otherwise.
template <class T>
tk::Status Read(const nlohmann::json& entry, const char* key, T& out, std::string_view file, const std::string& field) {
  auto it = entry.find(key);
  if (it == entry.end()) return {};
  // An integer member must be written as one: a price of 2.0 is refused, not rounded.
  const bool ok = [&] {
    if constexpr (std::is_same_v<T, bool>) return it->is_boolean();
    else if constexpr (std::is_same_v<T, int>) return it->is_number_integer();
    else return it->is_string();
  }();
  if (!ok) {
    const char* want = std::is_same_v<T, bool> ? "a boolean" : std::is_same_v<T, int> ? "an integer" : "a text";
    return tk::Error{std::string(file), field + "." + key, std::string("must be ") + want};
  }
  out = it->get<T>();
  return {};
}
}  // namespace

tk::Result<Item> Item::FromJson(const nlohmann::json& entry, int index, int type, std::string_view file,
                                const std::string& field) {
  if (!entry.is_object()) return tk::Error{std::string(file), field, "must be an object"};
  Item item;
  item.id = index;
  item.type = type;
  // Both start at the expected value, so an entry that leaves them out passes the comparisons
  // below. In skinList[3] a missing id counts as 3, while a written 4 is an error.
  int id = index, itemType = type;
  // The braced list is complete before the loop starts, so all members are read even after a bad
  // one; the earliest failure in this order is returned.
  for (tk::Status s : {Read(entry, "id", id, file, field), Read(entry, "type", itemType, file, field),
                       Read(entry, "isFree", item.isFree, file, field), Read(entry, "price", item.price, file, field),
                       Read(entry, "icon", item.icon, file, field),
                       Read(entry, "disableIcon", item.disableIcon, file, field),
                       Read(entry, "name", item.name, file, field), Read(entry, "isActive", item.isActive, file, field),
                       Read(entry, "isSpin", item.isSpin, file, field),
                       Read(entry, "isDailyGift", item.isDailyGift, file, field)})
    if (!s) return s.error();
  // The id is the position in the list: a different one would dress the hero in another skin.
  if (id != index)
    return tk::Error{std::string(file), field + ".id", "is " + std::to_string(id) + ", its position is " +
                                                           std::to_string(index)};
  if (itemType != type)
    return tk::Error{std::string(file), field + ".type", "must be " + std::to_string(type) + " in this list"};
  if (item.price < 0) return tk::Error{std::string(file), field + ".price", "must not be negative"};
  return item;
}
