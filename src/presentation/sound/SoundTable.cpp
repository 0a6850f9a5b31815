/*
 * Turns the sound table's JSON into built clips and answers lookups from them. Load empties the
 * pools, parses the file and sends clip references through the ClipLibrary; a bad entry becomes a
 * logged Error while the rest goes on loading. The getters read only the filled vectors, so they
 * answer null while the table is empty. References is a separate pass over the same file that
 * collects reference strings without building a clip or reporting an error.
 */
#include "presentation/sound/SoundTable.h"
#include "platform/core/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

namespace {
using nlohmann::json;
constexpr std::string_view kLog = "sound";
}  // namespace

SoundTable::SoundTable(tk::AudioSystem* audio) : library_(std::make_unique<ClipLibrary>(audio)) {}

std::vector<tk::Error> SoundTable::Load(std::string_view resourcePath) {
  const std::string file(resourcePath);
  std::vector<tk::Error> errors;
  auto fail = [&](std::string field, std::string message) {
    tk::Error e{file, std::move(field), std::move(message)};
    tk::Log::Error(kLog, e.ToString());
    errors.push_back(std::move(e));
  };
  // Cleared before the file is read, so a file that is missing or does not parse leaves an empty
  // table, not the earlier contents.
  clips.clear();
  crowdSounds.clear();
  for (auto* pool : {&coinClips, &coinDestroyClips, &killClips, &winClips, &smallWinClips, &loseClips, &levelUps})
    pool->clear();

  auto text = tk::Assets::ReadText(file);
  if (!text) {
    fail(text.error().field, text.error().message);
    return errors;
  }
  auto parsed = tk::ParseJsonText(*text, file);
  if (!parsed) {
    fail(parsed.error().field, parsed.error().message);
    return errors;
  }
  const json j = std::move(*parsed);
  if (!j.is_object()) {
    fail("", "not a JSON object");
    return errors;
  }
  // The order must match `pools` further down: the two arrays are paired by index.
  static const char* const kPools[] = {"coinClips", "coinDestroyClips", "killClips", "winClips",
                                       "smallWinClips", "loseClips", "levelUps"};
  // An unknown key is reported but does not stop the load; "comment" is accepted and otherwise
  // ignored.
  for (const auto& item : j.items()) {
    const std::string& key = item.key();
    const bool known = key == "format" || key == "clips" || key == "comment" || key == "crowdSounds" ||
                       std::any_of(std::begin(kPools), std::end(kPools), [&](const char* p) { return key == p; });
    if (!known) fail(key, "unknown field");
  }
  // A wrong or absent format is only reported. The contains test must come first, because
  // operator[] on a const json needs the key to exist.
  if (!j.contains("format") || j["format"] != 1) fail("format", "must be 1");

  // A clip reference; null (and an Error) when it does not build.
  auto clipAt = [&](const json& ref, const std::string& field) -> Clip {
    if (!ref.is_string()) {
      fail(field, "must be a sound reference such as \"sounds/click\"");
      return nullptr;
    }
    auto clip = library_->Get(ref.get<std::string>());
    if (!clip) {
      fail(field, clip.error().ToString());
      return nullptr;
    }
    return *clip;
  };

  if (auto list = j.find("clips"); list != j.end()) {
    if (!list->is_array()) fail("clips", "must be a list of {\"name\", \"clip\"} entries");
    // The is_array test in the loop condition skips a value of the wrong type, which then costs
    // one error and no entries.
    for (size_t i = 0; list->is_array() && i < list->size(); ++i) {
      const json& entry = (*list)[i];
      const std::string at = "clips[" + std::to_string(i) + "]";
      if (!entry.is_object() || !entry.contains("name") || !entry.contains("clip")) {
        fail(at, "must be an object with name and clip");
        continue;
      }
      // A name that is not a string ends up as nullopt too, so it shares the error for unknown
      // names.
      const auto name = entry["name"].is_string() ? ParseSFX(entry["name"].get<std::string>()) : std::nullopt;
      if (!name) {
        fail(at + ".name", "is not a sound name (" + entry["name"].dump() + ")");
        continue;
      }
      // An entry whose clip fails is left out, so an earlier entry with the same name stays in
      // effect for GetClip.
      if (Clip clip = clipAt(entry["clip"], at + ".clip")) clips.push_back({clip, *name});
    }
  }
  std::vector<Clip>* pools[] = {&coinClips, &coinDestroyClips, &killClips, &winClips, &smallWinClips, &loseClips, &levelUps};
  for (size_t p = 0; p < std::size(kPools); ++p) {
    auto list = j.find(kPools[p]);
    if (list == j.end()) continue;
    if (!list->is_array()) {
      fail(kPools[p], "must be a list of sound references");
      continue;
    }
    // With three references and the middle one broken, killClips becomes [a, null, c] and
    // GetKillClip(2) still finds c, while coinClips becomes [a, c].
    for (size_t i = 0; i < list->size(); ++i)
      // A broken entry keeps its slot out of the pool; kill clips keep their indices with a null.
      if (Clip clip = clipAt((*list)[i], std::string(kPools[p]) + "[" + std::to_string(i) + "]"); clip || pools[p] == &killClips)
        pools[p]->push_back(clip);
  }
  if (auto crowd = j.find("crowdSounds"); crowd != j.end()) {
    // The empty object stands in for a value of the wrong type, so the loop below simply has
    // nothing to visit.
    const json& byKind = crowd->is_object() ? *crowd : json::object();
    if (!crowd->is_object()) fail("crowdSounds", "must be an object of sound lists by crowd sound kind");
    for (const auto& entry : byKind.items()) {
      const std::string& kind = entry.key();
      const json& list = entry.value();
      const std::string at = "crowdSounds." + kind;
      if (std::none_of(std::begin(kCrowdKinds), std::end(kCrowdKinds), [&](const char* k) { return kind == k; })) {
        fail(at, "is not a crowd sound kind (Battle, Win, Start, Hurt, Poison, FightWon)");
        continue;
      }
      if (!list.is_array()) {
        fail(at, "must be a list of sound references");
        continue;
      }
      // This creates the kind's pool even when its list is empty or none of its clips build, so a
      // kind that is present can still have no sounds.
      auto& pool = crowdSounds[kind];
      // The clip is built here only to prove the reference works; the pool keeps the string.
      for (size_t i = 0; i < list.size(); ++i)
        if (clipAt(list[i], at + "[" + std::to_string(i) + "]")) pool.push_back(list[i].template get<std::string>());
    }
  }
  return errors;
}

std::vector<std::string> SoundTable::References(std::string_view resourcePath) {
  std::vector<std::string> out;
  auto text = tk::Assets::ReadText(std::string(resourcePath));
  if (!text) return out;
  // With exceptions switched off, a parse failure gives a discarded value, which fails the
  // is_object test below.
  const json j = json::parse(*text, nullptr, false);
  if (!j.is_object()) return out;
  auto add = [&](const json& ref) {
    if (ref.is_string() && std::find(out.begin(), out.end(), ref.get<std::string>()) == out.end())
      out.push_back(ref.get<std::string>());
  };
  for (const auto& [key, value] : j.items()) {
    if (key == "crowdSounds" && value.is_object())
      for (const auto& [kind, list] : value.items())
        if (list.is_array())
          for (const json& item : list) add(item);
    if (!value.is_array()) continue;
    // A `clips` entry without "clip" yields a null json, which `add` ignores because it is not a
    // string.
    for (const json& item : value) add(key == "clips" && item.is_object() ? item.value("clip", json()) : item);
  }
  return out;
}

SoundTable::Clip SoundTable::GetClip(SFX name) const {
  // Searched from the back so that a later entry overrides an earlier one of the same name.
  for (auto it = clips.rbegin(); it != clips.rend(); ++it)
    if (it->name == name) return it->clip;
  return nullptr;
}

SoundTable::Clip SoundTable::GetKillClip(int id) const {
  // The sign is tested before the cast, since a negative id would turn into a huge size_t. A null
  // can also come from a slot whose clip did not build.
  return id >= 0 && size_t(id) < killClips.size() ? killClips[size_t(id)] : nullptr;
}

SoundTable::Clip SoundTable::Pick(const std::vector<Clip>& pool) {
  if (pool.empty()) return nullptr;
  return pool[size_t(tk::Random::Global().Range(0, int(pool.size())))];
}
