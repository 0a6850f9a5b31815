/*
 * Turns the land file into a list whose index is the land's id. Load reads the text and Parse
 * checks it in two grades: an unreadable file or a missing or empty list is an error, while a
 * fault inside one land is logged and that land keeps default values. Every entry of the list
 * therefore yields exactly one land, which keeps the ids steady.
 */
#include "meta/build/LandData.h"

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace {
constexpr std::string_view kLog = "build";

// Reads four positive integers; false (nothing changed) when the list is missing or wrong.
bool ReadFour(const nlohmann::json& j, const char* name, std::array<int, LandData::kLevels>& out) {
  auto it = j.find(name);
  if (it == j.end() || !it->is_array() || it->size() != size_t(LandData::kLevels)) return false;
  // Collected apart from out, so a bad third number can't leave two new values mixed with two
  // defaults.
  std::array<int, LandData::kLevels> v{};
  for (int i = 0; i < LandData::kLevels; ++i) {
    const auto& x = (*it)[size_t(i)];
    // The range is checked in the wide type before narrowing to int. A value written as 3.0 is no
    // integer here and is refused.
    if (!x.is_number_integer() || x.get<long long>() < 1 || x.get<long long>() > 1000000) return false;
    v[size_t(i)] = int(x.get<long long>());
  }
  out = v;
  return true;
}
}  // namespace

tk::Result<LandDataList> LandDataList::Load(std::string_view path) {
  auto text = tk::Assets::ReadText(path);
  if (!text) {
    tk::Log::Error(kLog, text.error().ToString());
    return text.error();
  }
  return Parse(text.value(), path);
}

tk::Result<LandDataList> LandDataList::Parse(std::string_view json, std::string_view file) {
  auto parsed = tk::ParseJsonText(json, file);
  if (!parsed) return parsed.error();
  const nlohmann::json& root = *parsed;
  auto list = root.is_object() ? root.find("lands") : root.end();
  // An empty list counts as broken too, so a successful result holds at least one land.
  if (!root.is_object() || list == root.end() || !list->is_array() || list->empty()) {
    tk::Error e{std::string(file), "lands", "missing or empty list"};
    tk::Log::Error(kLog, e.ToString());
    return e;
  }
  LandDataList out;
  for (size_t i = 0; i < list->size(); ++i) {
    const auto& j = (*list)[i];
    const std::string at = std::string(file) + ": lands[" + std::to_string(i) + "]";
    LandData d;
    if (!j.is_object()) {
      tk::Log::Error(kLog, at + ": not an object; a new land in its place");
      // The default land holds the place: skipping a broken lands[1] would turn lands[2] into id
      // 1, and saved levels would belong to the wrong lands.
      out.datas.push_back(d);
      continue;
    }
    d.name = tk::JsonString(j, "name");
    if (auto s = j.find("sprites"); s != j.end() && s->is_array())
      for (const auto& x : *s)
        if (x.is_string()) d.sprites.push_back(x.get<std::string>());
    // Only logged: LandSpot::SetUp leaves the picture alone for a level without an entry.
    if (int(d.sprites.size()) < LandData::kLevels)
      tk::Log::Error(kLog, at + ".sprites: needs a picture for each of the 4 levels");
    // On failure ReadFour leaves d.buildPrices untouched, so the struct's defaults stand.
    if (!ReadFour(j, "buildPrices", d.buildPrices))
      tk::Log::Error(kLog, at + ".buildPrices: missing or not 4 positive integers; 3, 5, 10, 20 gems");
    if (!ReadFour(j, "coinGens", d.coinGens))
      tk::Log::Error(kLog, at + ".coinGens: missing or not 4 positive integers; 20, 25, 30, 35 coins");
    out.datas.push_back(std::move(d));
  }
  return out;
}

const LandData* LandDataList::Get(int id) const {
  // Callers must expect null for a negative id or one past the end.
  if (id < 0 || id >= Count()) return nullptr;
  // Points into the vector, so it is valid only until datas changes or the list goes away.
  return &datas[size_t(id)];
}
