/*
 * Loads skeletons by resource path, keeps them in one process-wide cache and answers name lookups
 * on them. Load passes an uncached path to SkeletonLoader, stamps the result with a serial and
 * shares it as const, so later callers get the same object. Resolve turns a requested animation
 * name into one the skeleton has, combining FindAnimation, the look suffixes and FamilyBaseName.
 * SetupBounds depends on the bones being stored parents first.
 */
#include "platform/render/skeleton/SkeletonData.h"

#include <algorithm>
#include <cctype>
#include <map>

#include "platform/core/Transform.h"
#include "platform/render/skeleton/SkeletonLoader.h"

namespace tk {
namespace {

std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const SkeletonData>, std::less<>> cache;
  return cache;
}

// The tail must be shorter than the whole string, so what remains after cutting it off is never
// empty.
bool EndsWith(std::string_view s, std::string_view tail) {
  return s.size() > tail.size() && s.substr(s.size() - tail.size()) == tail;
}

}  // namespace

// Each result is shorter than its input, so Resolve can loop until "" comes back: "attack12_b3"
// gives "attack12_b", then "attack12", then "attack", then "".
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
  // The count carries on across ClearCache, so a reloaded skeleton never reuses a serial; the
  // first load gets 1.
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

Rect SkeletonData::SetupBounds() const {
  std::vector<Affine2> world(bones.size());
  for (size_t i = 0; i < bones.size(); ++i) {
    const Affine2 local = Affine2::TRS(bones[i].position, bones[i].rotation, bones[i].scale);
    // One pass is enough because a parent has a lower index, so its world transform is already
    // computed.
    world[i] = bones[i].parent >= 0 ? world[size_t(bones[i].parent)] * local : local;
  }
  float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  bool any = false;
  for (const PartData& part : parts) {
    if (part.image < 0 || part.optional || part.bone < 0 || size_t(part.bone) >= world.size()) continue;
    const Affine2 m = world[size_t(part.bone)] * Affine2::TRS(part.offset, part.rotation, {1, 1});
    const Vec2 h = part.size * 0.5f;
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
      const Vec2 p = m.Apply(corner);
      // The first corner starts the box; growing it from the zeros would wrongly take in the
      // origin. An unrotated 2 by 1 part centred at (0, 1) gives {-1, 0.5, 2, 1}.
      if (!any) x0 = x1 = p.x, y0 = y1 = p.y, any = true;
      x0 = std::min(x0, p.x), x1 = std::max(x1, p.x), y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
    }
  }
  return {x0, y0, x1 - x0, y1 - y0};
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
      // Only the first matching look is tried. It stays set for the fallback below, so
      // "attack9_shield2" can play "attack" and still wear "_shield2".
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
