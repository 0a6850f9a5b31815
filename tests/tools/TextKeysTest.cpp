// Every text key the game uses — in code and in the screens, prefabs and scenes — has a text in
// each shipped language (English, Korean, Vietnamese).
#include <gtest/gtest.h>

#include <fstream>
#include <regex>
#include <set>
#include <sstream>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/text/Localization.h"

namespace {

std::string Slurp(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::string Normal(std::string key) { return key[0] == '/' ? key.substr(1) : key; }

// Text tables' namespaces ("Common", "Message", ...) from the English table.
std::set<std::string> Namespaces() {
  std::set<std::string> out;
  auto j = nlohmann::json::parse(Slurp(tk::Assets::Root() / "texts/en.json"), nullptr, false);
  if (j.is_object())
    for (auto& [k, v] : j.items()) out.insert(k);
  return out;
}

void CollectAssetKeys(const nlohmann::json& j, const std::string& file, std::set<std::string>& keys,
                      std::map<std::string, std::string>& where) {
  if (j.is_object()) {
    if (j.contains("type") && j["type"] == "Text" && j.contains("key") && j["key"].is_string() &&
        !j["key"].get<std::string>().empty()) {
      keys.insert(Normal(j["key"]));
      where[Normal(j["key"])] = file;
    }
    for (auto& [k, v] : j.items()) CollectAssetKeys(v, file, keys, where);
  } else if (j.is_array()) {
    for (auto& v : j) CollectAssetKeys(v, file, keys, where);
  }
}

}  // namespace

TEST(TextKeys, EveryKeyUsedHasATextInEveryLanguage) {
  const auto root = std::filesystem::path(TK_SOURCE_ASSETS).parent_path();
  const auto spaces = Namespaces();
  std::set<std::string> keys;
  std::map<std::string, std::string> where;
  // Keys written in code: "/Space/Name", or "Space/Name" for a known namespace.
  const std::regex literal("\"(/?([A-Z][A-Za-z]+)/([A-Z][A-Za-z0-9_]*))\"");
  for (auto& e : std::filesystem::recursive_directory_iterator(root / "src")) {
    const auto ext = e.path().extension();
    if (ext != ".cpp" && ext != ".h") continue;
    const std::string text = Slurp(e.path());
    for (std::sregex_iterator it(text.begin(), text.end(), literal), end; it != end; ++it) {
      const std::string full = (*it)[1], space = (*it)[2];
      if (full[0] != '/' && !spaces.count(space)) continue;
      // Prefixes: the numbered keys are added below.
      if (Normal(full) == "Common/Mode" || Normal(full) == "Common/Noti") continue;
      keys.insert(Normal(full));
      where[Normal(full)] = e.path().string();
    }
  }
  // The mode names are looked up as "Common/Mode" + number.
  for (int i = 0; i < 7; ++i) keys.insert("Common/Mode" + std::to_string(i));
  // The reminder texts as "Common/Noti" + index, one per reminder.
  for (int i = 0; i < 8; ++i) keys.insert("Common/Noti" + std::to_string(i));
  // Keys bound in screens, prefabs and scenes.
  for (const char* folder : {"screens", "prefabs", "scenes", "levels"}) {
    std::error_code ec;
    for (auto it = std::filesystem::recursive_directory_iterator(tk::Assets::Root() / folder, ec);
         !ec && it != std::filesystem::recursive_directory_iterator(); it.increment(ec)) {
      if (it->path().extension() != ".json") continue;
      auto j = nlohmann::json::parse(Slurp(it->path()), nullptr, false, true);
      CollectAssetKeys(j, it->path().string(), keys, where);
    }
  }
  ASSERT_FALSE(keys.empty());
  tk::Localization texts;
  ASSERT_TRUE(texts.LoadAll());
  for (const char* lang : {"en", "kr", "vi"})
    for (const std::string& key : keys)
      EXPECT_TRUE(texts.Has(lang, key)) << lang << " has no text for " << key << " (used in " << where[key] << ")";
}
