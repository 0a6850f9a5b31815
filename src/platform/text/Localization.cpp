/*
 * Reads JSON text tables into one flat map per language and answers key lookups from them. Loading
 * runs from LoadLanguage through LoadTable and MergeTable into ReadTable, where Flatten turns
 * nested objects into slash-joined paths; the lookups strip leading slashes so that their keys
 * match those paths. English has to be loaded before Get can fall back to it, since SetLanguage
 * loads only the language it switches to. Lookups share a record of logged misses, which ReadTable
 * clears for a language whenever it stores texts for it.
 */
#include "platform/text/Localization.h"
#include "platform/core/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"

namespace tk {
namespace {
constexpr std::string_view kLog = "text";
// Flatten handles the root's entries at depth 0, so a text can sit at most 17 objects deep
// counting the root; an object found at depth 16 is reported and its contents are dropped.
constexpr int kMaxDepth = 16;
constexpr const char* kShippedLanguages[] = {"en", "kr", "vi"};

Localization*& InstancePtr() {
  static Localization* instance = nullptr;
  return instance;
}

const std::string kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const std::string kDejaVuBold = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
const std::string kNanum = "/usr/share/fonts/truetype/nanum/NanumGothic.ttf";
const std::string kNanumBold = "/usr/share/fonts/truetype/nanum/NanumGothicBold.ttf";

// Walks one table, adding every text under its slash-joined key path. Records every broken
// entry in `errors` and keeps going.
void Flatten(const nlohmann::json& node, const std::string& prefix, int depth, const std::string& file,
             std::unordered_map<std::string, std::string>& out, std::vector<Error>& errors) {
  for (const auto& [name, value] : node.items()) {
    // Under the prefix "Common" the name "LevelText" gives "Common/LevelText". Leading slashes are
    // stripped because lookups strip them too; a stored "/Common/LevelText" could never be found.
    std::string path = prefix.empty() ? name : prefix + "/" + name;
    while (!path.empty() && path.front() == '/') path.erase(0, 1);
    if (name.empty() || path.empty()) {
      errors.push_back({file, prefix.empty() ? "(root)" : prefix, "a key is empty"});
    } else if (value.is_string()) {
      // Two spellings can reach one path, such as "A/B" at the top and "B" inside "A"; emplace
      // leaves the earlier text in place.
      if (!out.emplace(path, value.get<std::string>()).second)
        errors.push_back({file, path, "the key appears twice (the first text is kept)"});
    } else if (value.is_object()) {
      if (depth >= kMaxDepth)
        errors.push_back({file, path, "nested too deeply"});
      else
        Flatten(value, path, depth + 1, file, out, errors);
    } else {
      errors.push_back({file, path, std::string("must be a text or an object, not ") + value.type_name()});
    }
  }
}
}  // namespace

Localization::Localization() {
  if (!InstancePtr()) InstancePtr() = this;
}

Localization::~Localization() {
  if (InstancePtr() == this) InstancePtr() = nullptr;
}

Localization* Localization::Instance() { return InstancePtr(); }

std::string_view Localization::Normalize(std::string_view key) {
  while (!key.empty() && key.front() == '/') key.remove_prefix(1);
  return key;
}

Status Localization::LoadAll() {
  Status first;
  for (const char* code : kShippedLanguages) {
    Status s = LoadLanguage(code);
    if (!s && first) first = s;
  }
  return first;
}

Status Localization::LoadLanguage(std::string_view code) {
  const std::string path = "texts/" + std::string(code) + ".json";
  auto text = Assets::ReadText(path);
  if (!text) {
    Log::Error(kLog, text.error().ToString());
    return text.error();
  }
  // This replaces the language's table, so it has to run before the merges below. When it fails,
  // the extra tables are still merged.
  Status status = LoadTable(code, *text, path);
  // More tables of the same language, one per part of the game: texts/<code>/*.json, merged in
  // name order after the main table.
  std::error_code ec;
  const auto dir = Assets::Root() / "texts" / std::string(code);
  std::vector<std::string> extra;
  // A missing folder only sets ec, which ends the loop with no extra tables and no error.
  for (auto it = std::filesystem::directory_iterator(dir, ec); !ec && it != std::filesystem::directory_iterator();
       it.increment(ec))
    if (it->path().extension() == ".json") extra.push_back(it->path().filename().string());
  // Directory order is unspecified; sorting makes it predictable which part wins when two hold the
  // same key.
  std::sort(extra.begin(), extra.end());
  for (const std::string& name : extra) {
    const std::string part = "texts/" + std::string(code) + "/" + name;
    auto partText = Assets::ReadText(part);
    Status s = partText ? MergeTable(code, *partText, part) : Status(partText.error());
    if (!s && status) status = s;
  }
  return status;
}

Status Localization::LoadTable(std::string_view code, std::string_view json, std::string_view file) {
  return ReadTable(code, json, file, false);
}

Status Localization::MergeTable(std::string_view code, std::string_view json, std::string_view file) {
  return ReadTable(code, json, file, true);
}

// An empty code, unparsable JSON or a root that is not an object leaves the language's old table
// intact. Broken entries inside a good root are logged, the other entries are stored and the first
// error is returned.
Status Localization::ReadTable(std::string_view code, std::string_view json, std::string_view file, bool merge) {
  const std::string fileName(file);
  auto fail = [&](Error e) {
    Log::Error(kLog, e.ToString());
    return Status(std::move(e));
  };
  if (code.empty()) return fail({fileName, "", "the language code is empty"});
  auto parsed = ParseJsonText(json, fileName, false);
  if (!parsed) return fail(parsed.error());
  nlohmann::json root = std::move(*parsed);
  if (!root.is_object()) return fail({fileName, "", "the table must be a JSON object"});

  Table table;
  std::vector<Error> errors;
  Flatten(root, "", 0, fileName, table, errors);
  for (const auto& e : errors) Log::Error(kLog, e.ToString());
  if (merge) {
    auto& into = tables_[std::string(code)];
    for (auto& [k, v] : table) into[k] = std::move(v);
  } else {
    tables_[std::string(code)] = std::move(table);
  }
  // New texts may fill old gaps, so keys still missing are logged anew. The "|" keeps one code
  // from clearing another that merely begins with it.
  std::erase_if(reportedMisses_, [&](const std::string& k) { return k.starts_with(std::string(code) + "|"); });
  if (!errors.empty()) return errors.front();
  return {};
}

bool Localization::HasLanguage(std::string_view code) const { return tables_.find(code) != tables_.end(); }

bool Localization::Has(std::string_view code, std::string_view key) const {
  auto table = tables_.find(code);
  return table != tables_.end() && table->second.count(std::string(Normalize(key)));
}

std::string Localization::GetCounted(std::string_view key, long long count) const {
  if (count == 1) {
    const std::string one = std::string(Normalize(key)) + std::string(kOneSuffix);
    // Asks the current language alone: if "vi" has no singular, Get(one) could return the English
    // one, whereas Get(key) finds the Vietnamese text.
    if (Has(current_, one)) return Get(one);
  }
  return Get(key);
}

std::string Localization::Get(std::string_view key) const {
  const std::string wanted(Normalize(key));
  auto lookup = [&](std::string_view code) -> const std::string* {
    auto table = tables_.find(code);
    if (table == tables_.end()) return nullptr;
    auto text = table->second.find(wanted);
    return text == table->second.end() ? nullptr : &text->second;
  };
  // Keyed by language and normalized key, so "/A" and "A" share one report.
  auto reportOnce = [&](std::string_view code, const std::string& message) {
    if (reportedMisses_.insert(std::string(code) + "|" + wanted).second) Log::Warn(kLog, message);
  };
  if (const std::string* text = lookup(current_)) return *text;
  if (current_ != kEnglish) {
    if (const std::string* text = lookup(kEnglish)) {
      reportOnce(current_, "no \"" + current_ + "\" text for \"" + wanted + "\"; using English");
      return *text;
    }
  }
  reportOnce(kEnglish, "no text for \"" + wanted + "\"; showing the key");
  return std::string(key);
}

Status Localization::SetLanguage(std::string_view code) {
  // Also true for "en" on a new instance, where nothing is loaded and no subscriber is called.
  if (code == current_) return {};
  if (!HasLanguage(code)) {
    // Only shipped codes are read from disk on demand; another code is accepted if it already has
    // a table.
    bool shipped = std::any_of(std::begin(kShippedLanguages), std::end(kShippedLanguages),
                               [&](const char* c) { return code == c; });
    if (!shipped) {
      Error e{"", "language", "unknown language \"" + std::string(code) + "\""};
      Log::Error(kLog, e.ToString());
      return e;
    }
    Status loaded = LoadLanguage(code);
    if (!HasLanguage(code)) return loaded;  // not even a partial table: stay where we are
  }
  // Set before Raise so that subscribers calling Get already receive the new language's texts.
  current_ = std::string(code);
  Log::Info(kLog, "language is now " + current_);

  languageChanged_.Raise();
  return {};
}

FontDescriptor Localization::FontFor(std::string_view code) {
  if (code == "kr") return {{kNanum, kDejaVu}, {kNanumBold, kDejaVuBold}};
  return {{kDejaVu, kNanum}, {kDejaVuBold, kNanumBold}};
}

// Matches whole codes only: "ko" gives "kr", but "ko-KR" falls through to English.
std::string Localization::CodeForDeviceLanguage(std::string_view deviceLanguage) {
  if (deviceLanguage == "ko" || deviceLanguage == "kr") return "kr";
  if (deviceLanguage == "vi") return "vi";
  return std::string(kEnglish);
}

}  // namespace tk
