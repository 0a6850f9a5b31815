// Saves in a browser (the web build). The page mounts the store's folder on IndexedDB and copies
// IndexedDB's copy in before the game starts (src/platform/web/saves.js). After each write the
// store committed, the folder is copied out to IndexedDB; until a copy that includes the write
// has landed, the write is also kept in the page's local storage (written at once), and the next
// start writes those kept writes into the store again: a reload in the middle of a copy loses
// nothing the store acknowledged. Outside the web build every operation does nothing.
#pragma once
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace tk {

class PreferenceStore;

class BrowserSaves {
 public:
  // The folder the browser keeps: the web build's data folder.
  static std::filesystem::path Folder();
  // Whether the browser keeps this page's saves across reloads. False in a browser without
  // storage (private mode, storage turned off): the page tells the player, the game plays on.
  static bool Durable();
  // A write the store committed to `file`: a value (an integer or a string) or, with nothing, a
  // deleted key. Kept until it reaches IndexedDB, whose copy starts now.
  static void Committed(const std::filesystem::path& file, std::string_view key,
                        const std::optional<std::variant<int32_t, std::string>>& value);
  // Every key of `file` deleted (kept and copied likewise).
  static void Cleared(const std::filesystem::path& file);
  // Writes into `store` (just opened) the writes kept from an earlier run that may not have
  // reached IndexedDB; returns how many there were.
  static int Replay(PreferenceStore& store);
  // Replay's step on every platform: writes the kept writes (a JSON array of {"k": key, "i": int},
  // {"k": key, "s": text}, {"k": key, "d": true} for a deleted key, {"c": true} for every key
  // deleted), oldest first, into `store`; entries of another shape are skipped and logged.
  // Returns how many were written.
  static int Apply(PreferenceStore& store, std::string_view kept);
};

}  // namespace tk
