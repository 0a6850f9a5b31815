// A figure's skeleton as loaded from assets/skeletons/<Kind>.json (docs/skeleton-format.md):
// bones in parent-first order, parts (images hung on bones, in draw order), skins, armour looks
// selected by an animation-name suffix, and keyframed animations. Immutable once loaded and
// shared by every player of that kind; Load() caches by resource path for the whole run.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"

namespace tk {

enum class Easing { Linear, In, Out, InOut, Step };

// One keyframe: rotation uses x only, translation and scale use x and y. The easing shapes
// the segment that starts at this key.
struct SkeletonKey {
  float time = 0;
  float x = 0, y = 0;
  Easing ease = Easing::InOut;
};

struct BoneTimeline {
  int bone = -1;
  std::vector<SkeletonKey> rotate, translate, scale;  // deltas from the setup pose (scale multiplies)
};

struct PartTimeline {
  int part = -1;
  std::vector<SkeletonKey> alpha;  // x: alpha multiplier 0..1 (0 hides the part)
};

struct AnimationEventData {
  float time = 0;
  std::string name;  // "hit" marks the frame a blow lands
};

struct AnimationData {
  std::string name;
  float duration = 1;
  std::vector<BoneTimeline> bones;
  std::vector<PartTimeline> parts;
  std::vector<AnimationEventData> events;  // sorted by time
  std::vector<std::pair<int, int>> attach;  // part -> image index (-1 hides) while it plays
  std::vector<int> release;                 // shown parts hidden for good once it completes
};

struct BoneData {
  std::string name;
  int parent = -1;  // always a lower index
  Vec2 position;
  float rotation = 0;  // degrees, counter-clockwise
  Vec2 scale{1, 1};
};

struct PartData {
  std::string name;
  int bone = 0;
  int image = -1;  // index into SkeletonData::images; -1 draws nothing
  Vec2 offset;     // centre of the image in bone space
  Vec2 size{0.1f, 0.1f};
  float rotation = 0;
  bool optional = false;  // hidden unless the player shows it (a captive's rope)
};

// A skin or an armour look: per-part image overrides and tints (dense, one entry per part).
struct SkinData {
  std::string name;
  std::vector<int> image;    // -2 keeps the part's image, -1 hides, else an image index
  std::vector<Color> tint;   // multiplies the part's colour
};

class SkeletonData {
 public:
  // The skeleton at a resource path ("skeletons/Hero"; ".json" is added when missing), loaded
  // once and cached; a broken file returns an Error naming the file and the field (and is
  // retried on the next call, so a fixed file loads).
  static Result<std::shared_ptr<const SkeletonData>> Load(std::string_view resourcePath);
  // Forgets every cached skeleton (players keep the ones they hold).
  static void ClearCache();

  // What a requested animation name plays: an authored animation, possibly under an armour
  // look named by its suffix, or the family fallback (see Resolve).
  struct Resolution {
    const AnimationData* animation = nullptr;
    const SkinData* look = nullptr;
    bool fallback = false;  // the name itself is not authored
  };
  // Exact name; else a declared look suffix ("_shield2") is taken off and the rest resolved;
  // else the family base by stripping trailing digits or the last "_word" step by step
  // ("attack9_loop" -> "attack9" -> "attack"); else "idle"; else the first animation.
  Resolution Resolve(std::string_view name) const;

  const AnimationData* FindAnimation(std::string_view name) const;
  const SkinData* FindSkin(std::string_view name) const;
  int FindBone(std::string_view name) const;
  int FindPart(std::string_view name) const;
  // The box the setup pose draws in skeleton units (every part with an image except the
  // optional ones), lower-left corner and size; empty at the origin without such parts.
  Rect SetupBounds() const;

  std::string path;                  // resource path it was loaded from
  uint64_t serial = 0;               // unique per load in this run: caches key on it, not on the address
  std::vector<std::string> images;   // resource paths of the part images
  std::vector<BoneData> bones;
  std::vector<PartData> parts;
  std::vector<SkinData> skins;       // skins[0] is the default ("0")
  std::vector<SkinData> looks;       // name is the suffix ("_shield1")
  std::vector<AnimationData> animations;
};

// The next name in a family fallback chain ("run3" -> "run", "idle_shield" -> "idle"), or ""
// when nothing is left to strip.
std::string FamilyBaseName(std::string_view name);

}  // namespace tk
