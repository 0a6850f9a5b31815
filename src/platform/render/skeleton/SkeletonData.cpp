#include "platform/render/skeleton/SkeletonData.h"

#include <cctype>
#include <map>

#include "platform/render/skeleton/SkeletonLoader.h"

namespace tk {
namespace {

std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
  return cache;
}

bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() > tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

std::string FamilyBaseName(std::string_view name) {
  size_t end = name.size();
  while (end > 0 && std::isdigit((unsigned char)name[end - 1])) --end;
  if (end > 0 && end < name.size()) return std::string(name.substr(0, end));
  size_t underscore = name.rfind('_');
  if (underscore != std::string_view::npos && underscore > 0) return std::string(name.substr(0, underscore));
  return "";
}

Result<std::shared_ptr<const SkeletonData>> SkeletonData::Load(std::string_view resourcePath) {
  std::string key(resourcePath);
  if (!EndsWith(key, ".json")) key += ".json";
  auto& cache = Cache();
  if (auto it = cache.find(key); it != cache.end()) return it->second;
  auto loaded = SkeletonLoader::LoadFile(key);
  if (!loaded) return loaded.error();
  static uint64_t loads = 0;
  loaded.value()->serial = ++loads;
  std::shared_ptr<const SkeletonData> data = std::move(loaded.value());
  cache.emplace(key, data);
  return data;
}

void SkeletonData::ClearCache() { Cache().clear(); }

const AnimationData* SkeletonData::FindAnimation(std::string_view name) const {
  for (const auto& a : animations)
    if (a.name == name) return &a;
  return nullptr;
}

const SkinData* SkeletonData::FindSkin(std::string_view name) const {
  for (const auto& s : skins)
    if (s.name == name) return &s;
  return nullptr;
}

int SkeletonData::FindBone(std::string_view name) const {
  for (size_t i = 0; i < bones.size(); ++i)
    if (bones[i].name == name) return int(i);
  return -1;
}

int SkeletonData::FindPart(std::string_view name) const {
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].name == name) return int(i);
  return -1;
}

SkeletonData::Resolution SkeletonData::Resolve(std::string_view name) const {
  Resolution r;
  if ((r.animation = FindAnimation(name))) return r;
  // 1. An armour look: "idle_shield2" is "idle" wearing the "_shield2" look (authored, no fallback).
  std::string_view rest = name;
  for (const auto& look : looks) {
    if (EndsWith(name, look.name)) {
      r.look = &look;
      rest = name.substr(0, name.size() - look.name.size());
      if ((r.animation = FindAnimation(rest))) return r;
      break;
    }
  }
  // 2. The family chain.
  r.fallback = true;
  for (std::string base = FamilyBaseName(rest); !base.empty(); base = FamilyBaseName(base))
    if ((r.animation = FindAnimation(base))) return r;
  if ((r.animation = FindAnimation("idle"))) return r;
  r.animation = animations.empty() ? nullptr : &animations.front();
  return r;
}

}  // namespace tk
