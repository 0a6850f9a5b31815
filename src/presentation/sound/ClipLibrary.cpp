/*
 * Turns sound references into clips and caches the outcome. Get looks in clips_; on a miss Build
 * loads a .wav or .ogg, or renders the JSON description of that name through RenderFile and
 * Render. Prefetch can run such renders ahead of time as one batch in pending_, which Build
 * collects when it needs a member of it. Without an audible audio system the rate is 0, so
 * descriptions are still checked and measured but no samples are made.
 */
#include "presentation/sound/ClipLibrary.h"
#include "platform/core/JsonText.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "platform/core/Background.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/ClipRecipe.h"
#include "platform/core/Assets.h"
#include "platform/core/Log.h"
#include "presentation/sound/MusicSynth.h"

namespace {
using nlohmann::json;
constexpr std::string_view kLog = "sound";
constexpr size_t kMaxLayers = 16;

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() >= tail.size() && s.substr(s.size() - tail.size()) == tail;
}

// Puts the layer in front of the field name: duration inside layers[2] becomes layers[2].duration,
// and an empty field becomes layers[2].
tk::Error Prefixed(tk::Error e, const std::string& prefix) {
  e.field = e.field.empty() ? prefix : prefix + "." + e.field;
  return e;
}

// Several recipes mixed, each from its own start time: {"kind": "layers", "layers": [{"start": 0.02, ...}]}.
tk::Result<std::vector<int16_t>> RenderLayers(const json& j, const std::string& file, int rate, double& seconds) {
  for (const auto& [key, value] : j.items())
    if (key != "kind" && key != "layers" && key != "comment") return tk::Error{file, key, "unknown field"};
  auto layers = j.find("layers");
  if (layers == j.end() || !layers->is_array() || layers->empty() || layers->size() > kMaxLayers)
    return tk::Error{file, "layers", "must be a list of 1 to 16 recipes"};
  std::vector<tk::ClipRecipe> recipes;
  std::vector<double> starts;
  seconds = 0;
  for (size_t i = 0; i < layers->size(); ++i) {
    const std::string at = "layers[" + std::to_string(i) + "]";
    json layer = (*layers)[i];
    if (!layer.is_object()) return tk::Error{file, at, "a layer must be a recipe object"};
    double start = 0;
    if (auto s = layer.find("start"); s != layer.end()) {
      if (!s->is_number() || s->get<double>() < 0 || s->get<double>() > 30)
        return tk::Error{file, at + ".start", "must be a number of seconds between 0 and 30"};
      start = s->get<double>();
      // The start time belongs to the mix, so it is removed before the recipe parser sees the
      // layer.
      layer.erase("start");
    }
    auto recipe = tk::ClipRecipe::Parse(layer, file);
    if (!recipe) return Prefixed(recipe.error(), at);
    // The mix ends with its latest layer: 0.3 s from 0.02 and 0.2 s from 0.25 give max(0.32, 0.45)
    // = 0.45 s.
    seconds = std::max(seconds, start + recipe->duration);
    recipes.push_back(std::move(*recipe));
    starts.push_back(start);
  }
  // A rate of 0 asks only for validation and the length, both done by now.
  if (rate <= 0) return std::vector<int16_t>{};
  // Sums are kept in 32 bits because layers overlap: 20000 + 20000 = 40000 does not fit a sample
  // and is clamped to 32767 only at the end.
  std::vector<int32_t> mix(size_t(std::lround(seconds * rate)), 0);
  for (size_t i = 0; i < recipes.size(); ++i) {
    const size_t offset = size_t(std::lround(starts[i] * rate));
    const std::vector<int16_t> samples = recipes[i].Synthesize(rate);
    // The second bound is needed because the offset and the total length are rounded separately
    // and may disagree by a sample.
    for (size_t k = 0; k < samples.size() && offset + k < mix.size(); ++k) mix[offset + k] += samples[k];
  }
  std::vector<int16_t> out(mix.size());
  std::transform(mix.begin(), mix.end(), out.begin(), [](int32_t v) { return int16_t(std::clamp(v, -32767, 32767)); });
  return out;
}
}  // namespace

ClipLibrary::ClipLibrary(tk::AudioSystem* audio) : audio_(audio) {}

ClipLibrary::~ClipLibrary() {
  if (pending_.valid()) pending_.wait();
}

bool ClipLibrary::Silent() const { return !audio_ || audio_->IsSilent(); }

ClipLibrary::Rendered ClipLibrary::RenderFile(const std::string& file, int rate) {
  Rendered r;
  auto text = tk::Assets::ReadText(file);
  if (!text) {
    r.samples = text.error();
    return r;
  }
  auto j = tk::ParseJsonText(*text, file);
  if (!j) {
    r.samples = j.error();
    return r;
  }
  // Caught here so that a JSON failure becomes the error of this one clip; thrown from the
  // prefetch task it would come out of pending_.get() in Build.
  try {
    r.samples = Render(*j, file, rate, r.seconds, r.isMusic);
  } catch (const json::exception& e) {
    r.samples = tk::JsonFailure(file, "", e);
  }
  return r;
}

void ClipLibrary::Prefetch(std::vector<std::string> references) {
  // One batch at a time: a call made while pending_ is uncollected is dropped, and its clips
  // render when Get first asks for them.
  if (pending_.valid()) return;
  std::vector<std::string> described;
  // Audio files, cached clips and repeats are skipped; the insert both filters repeats and marks
  // the names for which Build must wait.
  for (std::string& ref : references)
    if (!ref.empty() && !EndsWith(ref, ".wav") && !EndsWith(ref, ".ogg") && !clips_.count(ref) &&
        prefetching_.insert(ref).second)
      described.push_back(std::move(ref));
  if (described.empty()) return;
  const int rate = Silent() ? 0 : audio_->SampleRate();
  // Without threads (the web build) the clips render when they are first asked for.
  const auto policy = tk::Background::HasThreads() ? std::launch::async : std::launch::deferred;
  // The task holds its own names and rate and touches no member, so the library can be used
  // meanwhile.
  pending_ = std::async(policy, [described = std::move(described), rate] {
    Prefetched out;
    for (const std::string& ref : described) out.emplace(ref, RenderFile(ref + ".json", rate));
    return out;
  });
}

bool ClipLibrary::PrefetchDone() const {
  // A deferred render is done as far as anyone waiting can tell: it runs when it is taken.
  return !pending_.valid() || pending_.wait_for(std::chrono::seconds(0)) != std::future_status::timeout;
}

tk::Result<std::vector<int16_t>> ClipLibrary::Render(const json& j, std::string_view fileName, int rate,
                                                     double& seconds, bool& isMusic) {
  const std::string file(fileName);
  isMusic = false;
  if (!j.is_object()) return tk::Error{file, "", "a sound description must be a JSON object"};
  std::string kind = "recipe";
  if (auto k = j.find("kind"); k != j.end()) {
    if (!k->is_string()) return tk::Error{file, "kind", "must be recipe, layers or music"};
    kind = k->get<std::string>();
  }
  if (kind == "music") {
    auto music = MusicSynth::Parse(j, file);
    if (!music) return music.error();
    isMusic = true;
    seconds = music->Duration();
    return rate > 0 ? music->Render(rate) : std::vector<int16_t>{};
  }
  if (kind == "layers") return RenderLayers(j, file, rate, seconds);
  if (kind != "recipe") return tk::Error{file, "kind", "must be recipe, layers or music"};
  json recipeJson = j;
  recipeJson.erase("kind");
  recipeJson.erase("comment");
  auto recipe = tk::ClipRecipe::Parse(recipeJson, file);
  if (!recipe) return recipe.error();
  seconds = recipe->duration;
  return rate > 0 ? recipe->Synthesize(rate) : std::vector<int16_t>{};
}

tk::Result<std::shared_ptr<tk::AudioClip>> ClipLibrary::Get(std::string_view reference) {
  if (auto it = clips_.find(reference); it != clips_.end()) return it->second;
  const std::string ref(reference);
  auto built = Build(ref);
  if (!built) tk::Log::Error(kLog, built.error().ToString());
  // Errors are cached too, so a bad reference is built and logged once and later calls get the
  // same error.
  return clips_.emplace(ref, std::move(built)).first->second;
}

tk::Result<std::shared_ptr<tk::AudioClip>> ClipLibrary::Build(const std::string& ref) {
  using Clip = std::shared_ptr<tk::AudioClip>;
  if (ref.empty()) return tk::Error{"", "", "an empty sound reference"};
  if (EndsWith(ref, ".wav") || EndsWith(ref, ".ogg")) {
    if (audio_) return audio_->LoadClip(ref);
    // Without an audio system only the file's existence is checked, and the clip is given a length
    // of 0.
    auto found = tk::Assets::Find(ref);
    if (!found) return found.error();
    return Clip(std::make_shared<tk::AudioClip>(ref, nullptr, std::vector<uint8_t>{}, 0.0));
  }
  // Waits for the whole batch, not just this clip. get() leaves pending_ invalid, so this happens
  // once per batch and Prefetch can then start another.
  if (prefetching_.count(ref) && pending_.valid()) prefetched_.merge(pending_.get());
  Rendered r;
  if (auto it = prefetched_.find(ref); it != prefetched_.end()) {
    r = std::move(it->second);
    prefetched_.erase(it);
  } else {
    r = RenderFile(ref + ".json", Silent() ? 0 : audio_->SampleRate());
  }
  if (!r.samples) return r.samples.error();
  if (Silent()) return Clip(std::make_shared<tk::AudioClip>(ref, nullptr, std::vector<uint8_t>{}, r.seconds));
  auto clip = audio_->ClipFromSamples(*r.samples, ref);
  // Get keeps the clip in clips_, so the raw pointer stored here stays valid as a key for
  // StartingAt.
  if (clip && r.isMusic) loops_.insert(clip->get());
  return clip;
}

std::shared_ptr<tk::AudioClip> ClipLibrary::StartingAt(const std::shared_ptr<tk::AudioClip>& clip, double seconds) {
  // Only rendered music is rotated; other clips come back unchanged.
  if (!clip || !audio_ || !loops_.count(clip.get())) return clip;
  return audio_->Rotated(clip, seconds);
}
