// ItemList: the skin catalogue, a data asset (assets/data/ItemList.json, {"skinList": [...]}).
// `skinList` holds the hero skins in id order. Loading keeps going past a bad entry: the entry
// keeps its place (ids are positions) but is marked not valid, and an Error naming the file and
// the field is logged and returned, so the shop opens with what is valid.
//
// Lifetime: a value; the shop panel owns one, loaded in its PostInit. Shared() is a lazily loaded
// copy of the shipped catalogue for other screens (reward panel, daily gift), main thread only.
#pragma once
#include <string_view>
#include <vector>

#include "meta/shop/Item.h"
#include "platform/core/Result.h"

class ItemList {
 public:
  static constexpr std::string_view kPath = "data/ItemList.json";
  static constexpr int kSkinType = 0;

  std::vector<Item> skinList;

  // Reads a catalogue file, replacing what was loaded. A file that does not read or parse leaves
  // the catalogue empty and returns that one Error.
  std::vector<tk::Error> Load(std::string_view resourcePath = kPath);
  // Parses catalogue text (`file` names it in the errors).
  std::vector<tk::Error> Parse(std::string_view text, std::string_view file);

  // The list of a type (an empty list for a type the catalogue does not sell).
  const std::vector<Item>& Get(int type) const;
  // The item at index `id` of a type's list; an Error when the index is outside the list.
  tk::Result<Item> Get(int id, int type) const;

  // The shipped catalogue, loaded on first use (errors logged then).
  static const ItemList& Shared();
};
