// The game's texts in English ("en"), Korean ("kr") and Vietnamese ("vi"): one JSON table per
// language (assets/texts/<code>.json, see docs/texts-format.md), looked up by keys such as
// "/Common/LevelText" (the leading slash is optional). A missing text falls back to English, then
// to the key itself; each miss is logged once. A broken table is reported and skipped entry by
// entry, so the service keeps working with what it has.
#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/Result.h"
#include "platform/core/Signal.h"

namespace tk {

// The fonts a language's texts are drawn with: file paths, primary first, the rest as glyph
// fallbacks (DejaVuSans lacks Korean, NanumGothic lacks some Vietnamese letters).
struct FontDescriptor {
  std::vector<std::string> regular;
  std::vector<std::string> bold;
};

class Localization {
 public:
  using Callback = std::function<void()>;
  static constexpr std::string_view kEnglish = "en";

  // The first live instance becomes Instance(); it is cleared when that instance is destroyed.
  Localization();
  ~Localization();
  Localization(const Localization&) = delete;
  Localization& operator=(const Localization&) = delete;
  static Localization* Instance();

  // Loads assets/texts/<code>.json for each shipped language ("en", "kr", "vi"). Returns the first
  // error (every error is logged); whatever loaded stays usable.
  Status LoadAll();
  // Loads (or replaces) one language's table from assets/texts/<code>.json.
  Status LoadLanguage(std::string_view code);
  // Loads one table from JSON text; `file` names it in errors. Good entries are kept even when
  // others are broken; the returned error names the file and the first broken key path.
  Status LoadTable(std::string_view code, std::string_view json, std::string_view file);
  // Adds a table's entries to a language (later entries win); errors as LoadTable.
  Status MergeTable(std::string_view code, std::string_view json, std::string_view file);
  bool HasLanguage(std::string_view code) const;

  // The text for a key in the current language, else English, else the key as given.
  std::string Get(std::string_view key) const;
  // The text for a count of things: the key's "_One" form (Common/TitleAchievement0_One) when
  // the count is 1 and the current language has that form (languages with a singular), else the
  // key's text. Languages without grammatical number simply give no "_One" forms.
  static constexpr std::string_view kOneSuffix = "_One";
  std::string GetCounted(std::string_view key, long long count) const;
  // Whether one language's own table has the key (no fallback).
  bool Has(std::string_view code, std::string_view key) const;

  // The current language code ("en" until set).
  const std::string& CurrentLanguage() const { return current_; }
  // Switches language, loading its table if needed; an unknown code is an Error and changes
  // nothing. Subscribers are notified (in subscription order) only when the language changes.
  Status SetLanguage(std::string_view code);

  // Callbacks run on every language switch, for as long as the returned connection is kept
  // (see Signal: they may connect or end connections while being notified).
  Connection Connect(Callback callback) { return languageChanged_.Connect(std::move(callback)); }

  // The fonts for the current language, or for a given code (unknown codes get English's).
  FontDescriptor DefaultFont() const { return FontFor(current_); }
  static FontDescriptor FontFor(std::string_view code);

  // The game's language code for a device language ("ko" -> "kr", "vi" -> "vi", else "en").
  static std::string CodeForDeviceLanguage(std::string_view deviceLanguage);

 private:
  using Table = std::unordered_map<std::string, std::string>;
  static std::string_view Normalize(std::string_view key);
  Status ReadTable(std::string_view code, std::string_view json, std::string_view file, bool merge);

  std::map<std::string, Table, std::less<>> tables_;
  std::string current_{kEnglish};
  Signal<> languageChanged_;
  mutable std::set<std::string, std::less<>> reportedMisses_;
};

}  // namespace tk
