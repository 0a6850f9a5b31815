#include "platform/render/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"

namespace tk {

TK_REGISTER_COMPONENT(SkeletonAnimation) {
  t.Field("skeleton", &SkeletonAnimation::skeleton).Field("skin", &SkeletonAnimation::skin);
  t.Field("animation", &SkeletonAnimation::animation).Field("loop", &SkeletonAnimation::loop);
  t.Field("flipX", &SkeletonAnimation::flipX).Field("timeScale", &SkeletonAnimation::timeScale);
  t.Field("mixDuration", &SkeletonAnimation::mixDuration);
  t.Field("showParts", &SkeletonAnimation::showParts).Field("onComplete", &SkeletonAnimation::onComplete);
  t.Op("SetAnimation", &SkeletonAnimation::SetAnimation).Op("AddAnimation", &SkeletonAnimation::AddAnimation);
  t.Op("CurrentAnimationName", &SkeletonAnimation::CurrentAnimationName);
  t.Op("SetSkin", &SkeletonAnimation::SetSkin).Op("SetSkeleton", &SkeletonAnimation::SetSkeleton);
  t.Op("ShowPart", &SkeletonAnimation::ShowPart);
}

void SkeletonAnimation::EnsureLoaded() {
  if (skeleton == loadedPath_ && (data_ || loadFailed_)) return;
  loadedPath_ = skeleton;
  data_.reset();
  loadFailed_ = false;
  state_.SetData(nullptr);
  if (skeleton.empty()) {
    loadFailed_ = true;
    return;
  }
  auto loaded = SkeletonData::Load(skeleton);
  if (!loaded) {
    loadFailed_ = true;
    Log::Error("skeleton", loaded.error().ToString());
    return;
  }
  data_ = *loaded;
  const size_t bones = data_->bones.size(), parts = data_->parts.size();
  pose_.assign(bones, {});
  boneWorld_.assign(bones, {});
  partLocal_.resize(parts);
  for (size_t i = 0; i < parts; ++i)
    partLocal_[i] = Affine2::TRS(data_->parts[i].offset, data_->parts[i].rotation, {1, 1});
  partAlpha_.assign(parts, 1);
  partImage_.assign(parts, -1);
  partTint_.assign(parts, Color::White());
  partShown_.assign(parts, 0);
  for (const auto& name : showParts)
    if (int p = data_->FindPart(name); p >= 0) partShown_[p] = 1;
  textures_.assign(data_->images.size(), {});
  resolvedSkin_.clear();
  state_.SetData(data_);
  state_.SetCompleteListener([this](int track, const std::string& name) { OnTrackComplete(track, name); });
  if (!animation.empty()) state_.SetAnimation(0, animation, loop);
  poseDirty_ = true;
}

void SkeletonAnimation::ResolveSkin() {
  if (resolvedSkin_ == skin && skinData_) return;
  resolvedSkin_ = skin;
  skinData_ = data_->FindSkin(skin);
  if (!skinData_) {
    static std::set<std::string> reported;
    if (reported.insert(data_->path + "|" + skin).second)
      Log::Warn("skeleton", data_->path + ": no skin \"" + skin + "\", drawing skin \"0\"");
    skinData_ = &data_->skins.front();
  }
  poseDirty_ = true;
}

const SkeletonData* SkeletonAnimation::Data() {
  EnsureLoaded();
  return data_.get();
}

const SkinData* SkeletonAnimation::ActiveSkin() {
  EnsureLoaded();
  if (!data_) return nullptr;
  ResolveSkin();
  return skinData_;
}

void SkeletonAnimation::SetAnimation(int track, std::string name, bool loopIt) {
  EnsureLoaded();
  state_.SetAnimation(track, name, loopIt);
  poseDirty_ = true;
}

void SkeletonAnimation::AddAnimation(int track, std::string name, bool loopIt, float delay) {
  EnsureLoaded();
  state_.AddAnimation(track, name, loopIt, delay);
  poseDirty_ = true;
}

std::string SkeletonAnimation::CurrentAnimationName(int track) {
  EnsureLoaded();
  return state_.CurrentAnimationName(track);
}

void SkeletonAnimation::SetSkin(std::string name) {
  skin = std::move(name);
  poseDirty_ = true;
}

void SkeletonAnimation::SetSkeleton(std::string path) {
  skeleton = std::move(path);
  EnsureLoaded();
}

void SkeletonAnimation::ShowPart(std::string part, bool show) {
  auto it = std::find(showParts.begin(), showParts.end(), part);
  if (show && it == showParts.end()) showParts.push_back(part);
  if (!show && it != showParts.end()) showParts.erase(it);
  EnsureLoaded();
  if (!data_) return;
  if (int p = data_->FindPart(part); p >= 0) partShown_[p] = show ? 1 : 0;
  poseDirty_ = true;
}

void SkeletonAnimation::OnTrackComplete(int track, const std::string& name) {
  // A finished pass of an animation that frees parts (a rescue drops the rope) hides them.
  if (const AnimationData* a = state_.CurrentAnimation(track))
    for (int part : a->release)
      if (partShown_[part]) {
        partShown_[part] = 0;
        std::erase(showParts, data_->parts[part].name);
      }
  if (listener_) listener_(track, name);
  onComplete.Invoke();
}

void SkeletonAnimation::Advance(float dt) {
  EnsureLoaded();
  if (!data_) return;
  state_.mixDuration = mixDuration;
  state_.Update(dt * timeScale);
  poseDirty_ = true;
}

void SkeletonAnimation::Update() {
  if (Scene* s = scene()) Advance(s->time().deltaTime);
}

int SkeletonAnimation::PartImage(int part) {
  EnsureLoaded();
  if (!data_ || part < 0 || size_t(part) >= data_->parts.size()) return -1;
  ComputePose();
  return partImage_[part];
}

void SkeletonAnimation::ComputePose() {
  ResolveSkin();
  if (!poseDirty_) return;
  poseDirty_ = false;
  // 1. Bones: local pose from the tracks, then world (skeleton space) parent first.
  state_.Apply(pose_, partAlpha_);
  for (size_t i = 0; i < pose_.size(); ++i) {
    Affine2 local = Affine2::TRS(pose_[i].position, pose_[i].rotation, pose_[i].scale);
    int parent = data_->bones[i].parent;
    boneWorld_[i] = parent >= 0 ? boneWorld_[parent] * local : local;
  }
  // 2. Parts: image from skin, then armour look, then the animation's attachments; tints multiply.
  const SkinData* look = state_.CurrentLook();
  for (size_t i = 0; i < data_->parts.size(); ++i) {
    int image = data_->parts[i].image;
    if (skinData_->image[i] != -2) image = skinData_->image[i];
    Color tint = skinData_->tint[i];
    if (look) {
      if (look->image[i] != -2) image = look->image[i];
      tint = tint * look->tint[i];
    }
    partImage_[i] = image;
    partTint_[i] = tint;
  }
  if (const AnimationData* a = state_.CurrentAnimation(0))
    for (const auto& [part, image] : a->attach) partImage_[part] = image;
}

void SkeletonAnimation::Draw(Graphics& g) {
  EnsureLoaded();
  if (!data_ || color.a <= 0) return;
  Affine2 root = transform().WorldMatrix();
  // Off the view (with a margin as wide as a dragon) nothing is posed or drawn.
  const Rect view = g.Camera().VisibleWorld(g.Width(), g.Height());
  const float margin = 2 * std::max(std::hypot(root.a, root.b), std::hypot(root.c, root.d));
  if (root.tx < view.x - margin || root.tx > view.x + view.w + margin || root.ty < view.y - margin ||
      root.ty > view.y + view.h + margin)
    return;
  ComputePose();
  if (flipX) root = root * Affine2{-1, 0, 0, 1, 0, 0};
  const float ppu = g.PixelsPerUnit();
  for (size_t i = 0; i < data_->parts.size(); ++i) {
    const PartData& part = data_->parts[i];
    const int image = partImage_[i];
    float alpha = partAlpha_[i] * color.a * partTint_[i].a;
    if (part.optional && !partShown_[i]) alpha = 0;
    if (image < 0 || alpha <= 0.004f) continue;
    // Decompose the part's matrix into position, rotation, scale and a mirror.
    const Affine2 m = root * boneWorld_[part.bone] * partLocal_[i];
    const float det = m.a * m.d - m.b * m.c;
    const bool mirrored = det < 0;
    const float rotation = mirrored ? std::atan2(-m.b, -m.a) : std::atan2(m.b, m.a);
    SpriteDraw d;
    d.position = {m.tx, m.ty};
    d.size = {part.size.x * std::hypot(m.a, m.b), part.size.y * std::hypot(m.c, m.d)};
    // The software renderer takes a cheaper path for unrotated images: snap what cannot be seen.
    d.rotation = rotation * 57.29578f;
    if (std::fabs(d.rotation) < 0.5f) d.rotation = 0;
    d.flipX = mirrored;
    d.tint = color * partTint_[i];
    d.tint.a = alpha;
    // Textures are held per image and size bucket, so a frame asks the cache nothing.
    const int px = int(std::ceil(std::max(d.size.x, d.size.y) * ppu));
    if (px <= 0) continue;
    const int bucket = TextureCache::SizeBucket(px);
    TextureSlot& slot = textures_[image];
    if (slot.bucket != bucket || slot.owner != &g || !slot.texture || !slot.texture->Handle()) {
      slot.texture = g.Textures().Get(data_->images[image], px);
      slot.bucket = bucket;
      slot.owner = &g;
    }
    if (slot.texture) g.DrawSprite(*slot.texture, d);
  }
}

}  // namespace tk
