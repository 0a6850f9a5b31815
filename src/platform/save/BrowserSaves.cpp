/*
 * Passes preference writes to the page's script as small JSON entries, and at startup applies the
 * entries the page still holds to the store. Committed and Cleared send them out; Replay fetches
 * the pending list and hands it to Apply, which has no browser calls of its own. Outside the web
 * build the other functions are stubs and saves count as durable.
 */
#include "platform/save/BrowserSaves.h"

#include <cstdint>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "platform/core/Log.h"
#include "platform/save/PreferenceStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

// The page's side lives in src/platform/web/saves.js (Module.tollkeepSaves).
EM_JS(int, tk_saves_durable, (), { return Module.tollkeepSaves && Module.tollkeepSaves.durable ? 1 : 0; });
EM_JS(void, tk_saves_committed, (const char* entry), { Module.tollkeepSaves.committed(UTF8ToString(entry)); });
// The caller owns the returned buffer and must free it. The extra byte holds the terminating zero,
// which lengthBytesUTF8 leaves out.
EM_JS(char*, tk_saves_pending, (), {
  var text = Module.tollkeepSaves ? Module.tollkeepSaves.pendingText() : "[]";
  var size = lengthBytesUTF8(text) + 1;
  var out = _malloc(size);
  stringToUTF8(text, out, size);
  return out;
});
#endif

namespace tk {
namespace {
constexpr std::string_view kModule = "save";

#ifdef __EMSCRIPTEN__
// Matches direct children only: /saves/x passes, /saves/sub/x does not.
bool InFolder(const std::filesystem::path& file) { return file.parent_path() == BrowserSaves::Folder(); }
#endif
}  // namespace

std::filesystem::path BrowserSaves::Folder() { return "/saves"; }

#ifdef __EMSCRIPTEN__
bool BrowserSaves::Durable() { return tk_saves_durable() != 0; }

void BrowserSaves::Committed(const std::filesystem::path& file, std::string_view key,
                             const std::optional<std::variant<int32_t, std::string>>& value) {
  if (!InFolder(file)) return;
  nlohmann::json entry{{"k", key}};
  // No value means the key was deleted, sent as {"k":"Language","d":true}; otherwise "i" or "s"
  // records the type, so Apply can pick the matching setter.
  if (!value) entry["d"] = true;
  else if (const int32_t* i = std::get_if<int32_t>(&*value)) entry["i"] = *i;
  else entry["s"] = std::get<std::string>(*value);
  tk_saves_committed(entry.dump().c_str());
}

void BrowserSaves::Cleared(const std::filesystem::path& file) {
  if (InFolder(file)) tk_saves_committed(R"({"c":true})");
}

int BrowserSaves::Replay(PreferenceStore& store) {
  if (!InFolder(store.File())) return 0;
  char* text = tk_saves_pending();
  const std::string kept = text;
  std::free(text);
  const int count = Apply(store, kept);
  if (count) Log::Info(kModule, std::to_string(count) + " writes of the last run written again (IndexedDB may not have had them)");
  return count;
}
#else
bool BrowserSaves::Durable() { return true; }
void BrowserSaves::Committed(const std::filesystem::path&, std::string_view,
                             const std::optional<std::variant<int32_t, std::string>>&) {}
void BrowserSaves::Cleared(const std::filesystem::path&) {}
int BrowserSaves::Replay(PreferenceStore&) { return 0; }
#endif

int BrowserSaves::Apply(PreferenceStore& store, std::string_view kept) {
  // With exceptions off, malformed text gives a discarded value, which is not an array and so ends
  // in the same warning.
  auto entries = nlohmann::json::parse(kept, nullptr, false);
  if (!entries.is_array()) {
    Log::Warn(kModule, "the writes kept in the page's storage are not a list; none written again");
    return 0;
  }
  int count = 0, skipped = 0;
  for (const auto& e : entries) {
    const auto k = e.is_object() ? e.find("k") : e.end();
    // Order matters: a clear wipes what earlier entries wrote and keeps what follows. Set a,
    // clear, set b leaves b alone, yet counts as 3.
    if (e.is_object() && e.contains("c")) {
      store.DeleteAll();
    } else if (k != e.end() && k->is_string()) {
      const std::string key = k->get<std::string>();
      const auto i = e.find("i"), s = e.find("s");
      // The range is checked in 64 bits before narrowing: 2147483648 is not written as an integer,
      // and without "s" or "d" the entry is skipped.
      if (i != e.end() && i->is_number_integer() && i->get<int64_t>() >= INT32_MIN && i->get<int64_t>() <= INT32_MAX)
        store.SetInt(key, int(i->get<int64_t>()));
      else if (s != e.end() && s->is_string())
        store.SetString(key, s->get<std::string>());
      else if (e.contains("d"))
        store.DeleteKey(key);
      else {
        ++skipped;
        continue;
      }
    } else {
      ++skipped;
      continue;
    }
    ++count;
  }
  if (skipped) Log::Warn(kModule, std::to_string(skipped) + " kept writes of an unknown shape skipped");
  return count;
}

}  // namespace tk
