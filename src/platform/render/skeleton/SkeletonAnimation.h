// A skeletal figure: plays animations of a SkeletonData by name on tracks and draws its parts
// with the bone transforms at the object (sorting order and colour tint from Renderer; flipX
// mirrors it; a negative x scale of the object mirrors it too). The skeleton is loaded from
// `skeleton` on first use (and again when the path changes); a skin that does not exist falls
// back to "0" and is logged once per (skeleton, skin).
// Drawing goes through the Graphics' pose cache when it can: a figure that plays one animation
// (no blend running) and is not rotated is composed at 30 poses a second, per skin, mirror,
// pixel scale (0.25 % steps) and shown parts, into one texture drawn with one copy and its tint.
// Anything else (blends, several tracks, rotation, `cachePose` off) is drawn part by part.
// A figure on an object with a RectTransform lives in a screen: the world pass skips it and the
// UI system draws it in canvas order (after what precedes it in the hierarchy, before what
// follows), its origin at the element's pivot, `uiScale` reference pixels per skeleton unit
// scaled with the canvas and the objects' scales, faded by canvas groups and clipped by masks.
// Such a figure advances on unscaled time, as screens do, so it plays while the game is paused.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Event.h"
#include "platform/core/Transform.h"
#include "platform/render/Graphics.h"
#include "platform/render/Renderer.h"
#include "platform/render/skeleton/AnimationState.h"

namespace tk {

class Texture;

class SkeletonAnimation : public Renderer {
  TK_COMPONENT(SkeletonAnimation, Renderer)
 public:
  std::string skeleton;          // resource path, "skeletons/Hero"
  std::string skin = "0";
  std::string animation = "idle";  // played looping (when `loop`) on track 0 once loaded; "" for none
  bool loop = true;
  bool flipX = false;
  float timeScale = 1;
  float mixDuration = 0.1f;            // seconds a new animation blends in over the old pose
  std::vector<std::string> showParts;  // optional parts to show ("rope" on a captive)
  bool cachePose = true;               // false draws every part each frame (exact time, no cache)
  float uiScale = 216;                 // under a canvas: reference pixels per skeleton unit
  Event onComplete;                    // after every finished pass on any track

  // Plays at once on a track, replacing what plays there and its queue.
  void SetAnimation(int track, std::string name, bool loop);
  // Queues behind the track's last entry (see AnimationState::AddAnimation for the delay).
  void AddAnimation(int track, std::string name, bool loop, float delay);
  // The name last asked for on the track, even while a fallback plays.
  std::string CurrentAnimationName(int track);
  // Chooses a skin by name; takes effect on the next draw.
  void SetSkin(std::string name);
  // Switches to another skeleton (tracks restart with `animation`).
  void SetSkeleton(std::string path);
  // Shows or hides an optional part.
  void ShowPart(std::string part, bool show);
  // Advances the clock by dt game seconds × timeScale (Update does this each frame with the
  // scene's delta time; tests and the gallery call it directly).
  void Advance(float dt);
  // Called after every finished pass with (track, asked name); valid while this component lives.
  void SetCompleteListener(std::function<void(int, const std::string&)> listener) { listener_ = std::move(listener); }

  // Null until a skeleton has loaded.
  const SkeletonData* Data();
  AnimationState& State() { EnsureLoaded(); return state_; }
  // The skin that is drawn ("0" when the asked one is missing).
  const SkinData* ActiveSkin();
  // The image index part `part` shows this frame (-1 none), after skin, look and animation.
  int PartImage(int part);

  // True when the figure belongs to a screen (its object has a RectTransform).
  bool InCanvas() const;
  void Update() override;
  // The world pass: draws nothing for a figure that lies in a canvas.
  void Draw(Graphics& g) override;
  // The UI pass (called by the UI system in tree order): draws at the element's screen
  // rectangle `screenRect` with `canvasScale` pixels per reference pixel and the canvas
  // groups' `alpha` over the tint.
  void DrawUi(Graphics& g, const Rect& screenRect, float canvasScale, float alpha);

 private:
  struct TextureSlot {
    std::shared_ptr<const Texture> texture;
    int bucket = -1;
    const Graphics* owner = nullptr;
  };
  // Where parts land: the world through the camera, or a target's pixels (y down from `origin`).
  struct PartSpace {
    Space space = Space::World;
    Vec2 origin;
    float pixelsPerUnit = 1;  // of the matrices given, for the image's raster size
    Color tint = Color::White();
  };
  void EnsureLoaded();
  void ResolveSkin();
  void ComputePose();
  void PoseBones(const std::vector<BonePose>& pose, std::vector<Affine2>& world) const;
  bool PartDrawn(size_t part, const std::vector<float>& alpha, float tintAlpha) const;
  void DrawParts(Graphics& g, const Affine2& root, const std::vector<Affine2>& bones,
                 const std::vector<float>& alpha, const PartSpace& space);
  // Poses and draws with `root` (the figure's matrix, `pixelsPerUnit` pixels per unit of it)
  // and its origin landing at the screen point `at`.
  void DrawPosed(Graphics& g, const Affine2& root, float pixelsPerUnit, Vec2 at, const PartSpace& space);
  // Draws through the pose cache; false when this pose cannot be cached (drawn exactly instead).
  bool DrawCached(Graphics& g, const Affine2& root, float pixelsPerUnit, Vec2 at, Color tint);
  const Composite* ComposePose(Graphics& g, int step, Vec2 pixelScale);
  void OnTrackComplete(int track, const std::string& name);

  std::shared_ptr<const SkeletonData> data_;
  std::string loadedPath_;
  bool loadFailed_ = false;
  AnimationState state_;
  const SkinData* skinData_ = nullptr;
  std::string resolvedSkin_;
  bool poseDirty_ = true;
  std::vector<BonePose> pose_;
  std::vector<Affine2> boneWorld_;
  std::vector<Affine2> partLocal_;
  std::vector<float> partAlpha_;
  std::vector<int> partImage_;
  std::vector<Color> partTint_;
  std::vector<char> partShown_;
  std::vector<TextureSlot> textures_;  // by image index
  std::string key_;                    // pose cache key, reused
  std::vector<BonePose> stepPose_;     // a cached pose, sampled at its step
  std::vector<Affine2> stepBones_;
  std::vector<float> stepAlpha_;
  std::vector<uint32_t> pixels_;
  std::function<void(int, const std::string&)> listener_;
};

}  // namespace tk
