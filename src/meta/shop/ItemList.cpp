/*
 * Builds the skin list from JSON text and hands out its entries by position. Load reads the asset
 * and passes the text to Parse, which turns each entry into an Item or an invalid placeholder and
 * collects the errors. Shared fills its own separate list along the same path.
 */
#include "meta/shop/ItemList.h"
#include "platform/core/JsonText.h"

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace {
constexpr const char* kLog = "shop";
}

std::vector<tk::Error> ItemList::Load(std::string_view resourcePath) {
  skinList.clear();
  auto text = tk::Assets::ReadText(resourcePath);
  if (!text) {
    tk::Log::Error(kLog, text.error().ToString());
    return {text.error()};
  }
  return Parse(*text, resourcePath);
}

std::vector<tk::Error> ItemList::Parse(std::string_view text, std::string_view file) {
  skinList.clear();
  std::vector<tk::Error> errors;
  auto fail = [&](tk::Error e) {
    tk::Log::Error(kLog, e.ToString());
    errors.push_back(std::move(e));
  };
  auto parsed = tk::ParseJsonText(text, file);
  if (!parsed) {
    fail(parsed.error());
    return errors;
  }
  nlohmann::json doc = std::move(*parsed);
  if (!doc.is_object()) {
    fail({std::string(file), "", "not a JSON object"});
    return errors;
  }
  auto list = doc.find("skinList");
  if (list == doc.end() || !list->is_array()) {
    fail({std::string(file), "skinList", "must be a list of items"});
    return errors;
  }
  for (size_t i = 0; i < list->size(); ++i) {
    const std::string field = "skinList[" + std::to_string(i) + "]";
    auto item = Item::FromJson((*list)[i], int(i), kSkinType, file, field);
    if (item) {
      skinList.push_back(std::move(*item));
      continue;
    }
    fail(item.error());
    // If entry 1 of three is bad, the list still has size 3 and entry 2 keeps index 2; without the
    // placeholder it would slide to index 1.
    Item placeholder;  // keeps the later ids at their positions
    placeholder.id = int(i);
    placeholder.valid = false;
    skinList.push_back(placeholder);
  }
  return errors;
}

const std::vector<Item>& ItemList::Get(int type) const {
  // Static because the method returns a reference, which must outlive the call.
  static const std::vector<Item> kNone;
  return type == kSkinType ? skinList : kNone;
}

tk::Result<Item> ItemList::Get(int id, int type) const {
  const std::vector<Item>& list = Get(type);
  if (id < 0 || id >= int(list.size()))
    return tk::Error{std::string(kPath), "skinList", "no item " + std::to_string(id) + " of type " +
                                                         std::to_string(type)};
  // A placeholder also comes back as a success, so a caller that shows the item has to look at its
  // valid flag.
  return list[size_t(id)];
}

const ItemList& ItemList::Shared() {
  static ItemList shared = [] {
    ItemList l;
    l.Load();
    return l;
  }();
  return shared;
}
