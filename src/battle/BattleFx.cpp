/*
 * Turns requests for sounds and effects into calls on replaceable hooks. Each hook starts with a
 * default that looks up its manager when it is called, so it can be installed before any manager
 * exists and does nothing while there is none. PlaySfx has no hook of its own: it tries the
 * asker's level context first, then the sound manager.
 */
#include "battle/BattleFx.h"

#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "presentation/effects/EffectAbstract.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/sound/SoundManager.h"

namespace {
constexpr std::string_view kSoundsFolder = "sounds/";
}

// Puts the folder in front of the name: clip "hit" is requested as "sounds/hit".
std::function<void(const std::string&, float, float)> BattleFx::playClip = [](const std::string& clip, float vol,
                                                                               float delay) {
  if (SoundManager::Instance) SoundManager::Instance->PlayClip(std::string(kSoundsFolder) + clip, vol, delay);
};
// A type for which the effect manager returns null is skipped without a log, as is a missing
// manager.
std::function<void(int, tk::Vec2)> BattleFx::playEffect = [](int type, tk::Vec2 pos) {
  if (!EffectManager::Instance) return;
  if (EffectAbstract* fx = EffectManager::Instance->Get(type)) fx->Active(pos);
};
std::function<void(int, tk::Vec2, tk::Vec2)> BattleFx::playEffectTo = [](int type, tk::Vec2 from, tk::Vec2 to) {
  if (!EffectManager::Instance) return;
  if (EffectAbstract* fx = EffectManager::Instance->Get(type)) fx->Active(from, to);
};
std::function<void(const tk::Component&, int)> BattleFx::playRandomSfx = [](const tk::Component& asker, int kind) {
  if (GroupManager* groups = LevelContext::Of(asker).Groups()) groups->PlayRandomSFX(GroupManager::SFXType(kind));
};
// Goes to PlaySFX directly, so a replaced playClip does not hear the level-up sound.
std::function<void()> BattleFx::playLevelUp = [] {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SoundManager::Instance->soundTable().GetLevelUpClip(), 1);
};
// Strips the folder that the default playClip adds again: "sounds/a" is returned as "a", and a
// name without the folder is returned unchanged. An unknown kind gives an empty list.
std::function<std::vector<std::string>(const std::string&)> BattleFx::crowdSounds = [](const std::string& kind) {
  std::vector<std::string> names;
  if (!SoundManager::Instance) return names;
  const auto& pools = SoundManager::Instance->soundTable().crowdSounds;
  auto it = pools.find(kind);
  if (it == pools.end()) return names;
  // PlayClip takes names inside sounds/.
  for (const std::string& ref : it->second)
    names.push_back(ref.starts_with(kSoundsFolder) ? ref.substr(kSoundsFolder.size()) : ref);
  return names;
};

#include "platform/core/Log.h"

void BattleFx::PlaySfx(const tk::Component& asker, int sfx, float vol, float delay) {
  // A level context, once found, has the last word: the sound manager is not tried after it.
  if (LevelContext* level = LevelContext::Find(asker)) return level->PlaySfx(sfx, vol, delay);
  if (SoundManager::Instance) return SoundManager::Instance->PlaySFX(SFX(sfx), vol, delay);
  tk::Log::Debug("battle", "sound " + std::to_string(sfx) + " not played: no sound manager");
}

void BattleFx::PlayClip(const std::string& clip, float vol, float delay) {
  // Tested before the hook, so a replaced hook never receives an empty name.
  if (clip.empty()) return;
  // Calling an empty std::function throws, hence the test before each hook call.
  if (playClip) return playClip(clip, vol, delay);
  tk::Log::Debug("battle", "clip " + clip + " not played: no sound hook");
}

void BattleFx::PlayEffect(int type, tk::Vec2 pos) {
  if (playEffect) return playEffect(type, pos);
  tk::Log::Debug("battle", "effect " + std::to_string(type) + " not played: no effect hook");
}

void BattleFx::PlayEffectTo(int type, tk::Vec2 from, tk::Vec2 to) {
  if (playEffectTo) return playEffectTo(type, from, to);
  tk::Log::Debug("battle", "effect " + std::to_string(type) + " not played: no effect hook");
}

void BattleFx::PlayRandomSfx(const tk::Component& asker, int kind) {
  if (playRandomSfx) return playRandomSfx(asker, kind);
  tk::Log::Debug("battle", "random sound " + std::to_string(kind) + " not played: no sound hook");
}

void BattleFx::PlayLevelUp() {
  if (playLevelUp) return playLevelUp();
  tk::Log::Debug("battle", "level-up sound not played: no sound hook");
}

std::vector<std::string> BattleFx::CrowdSounds(const std::string& kind) {
  if (crowdSounds) return crowdSounds(kind);
  tk::Log::Error("battle", "crowd sounds " + kind + " not found: no sound hook");
  return {};
}
