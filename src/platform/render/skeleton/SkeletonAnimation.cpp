/*
 * Loads a skeleton on first use, advances its animation tracks and draws the resulting figure in
 * the world or on a canvas. Public calls go through EnsureLoaded, and those that change what is
 * shown mostly set poseDirty_ instead of posing at once. Draw and DrawUi turn their placement into
 * a root matrix and meet in DrawPosed, which tries the pose cache first and otherwise runs
 * ComputePose and DrawParts. The cache path uses DrawParts too, to compose a missing pose into a
 * texture. Images, tints and shown flags are shared by both paths, while the cache keeps separate
 * bones and alphas for its rounded time.
 */
#include "platform/render/skeleton/SkeletonAnimation.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"

namespace tk {
namespace {

constexpr float kPoseStepsPerSecond = 30;
constexpr float kScaleStepsPerE = 400.5f;  // 1 / ln(1.0025): pixel scales snap to 0.25 % steps
constexpr int kMaxPosePixels = 2048;       // a side; bigger figures are drawn part by part

// Appends the raw bytes of a value, so T has to be a plain value without pointers or padding. Each
// type has a fixed size, so neighbouring numbers in a key cannot run together as they could in
// text.
template <class T>
void Pack(std::string& key, const T& value) {
  key.append(reinterpret_cast<const char*>(&value), sizeof value);
}

// Blending onto a transparent target leaves colours multiplied by their alpha; the texture is
// drawn with straight alpha, so the colours are divided back (else edges would darken).
void Unpremultiply(std::vector<uint32_t>& pixels) {
  // Works on 8-bit channels with alpha in the top byte. With alpha 128, a stored channel of 64
  // becomes (64 * 255 + 64) / 128 = 128. The cap at 255 covers channels that rounding left
  // slightly above their alpha.
  for (uint32_t& px : pixels) {
    const uint32_t a = px >> 24;
    if (a == 255) continue;
    if (a == 0) {
      // Colour left under zero alpha is wiped, because ComposePose takes any nonzero pixel as ink
      // when it crops.
      px = 0;
      continue;
    }
    auto up = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
    px = (a << 24) | (up((px >> 16) & 0xFF) << 16) | (up((px >> 8) & 0xFF) << 8) | up(px & 0xFF);
  }
}

}  // namespace

TK_REGISTER_COMPONENT(SkeletonAnimation) {
  t.Field("skeleton", &SkeletonAnimation::skeleton).Field("skin", &SkeletonAnimation::skin);
  t.Field("animation", &SkeletonAnimation::animation).Field("loop", &SkeletonAnimation::loop);
  t.Field("flipX", &SkeletonAnimation::flipX).Field("timeScale", &SkeletonAnimation::timeScale);
  t.Field("mixDuration", &SkeletonAnimation::mixDuration);
  t.Field("showParts", &SkeletonAnimation::showParts).Field("onComplete", &SkeletonAnimation::onComplete);
  t.Field("cachePose", &SkeletonAnimation::cachePose).Field("uiScale", &SkeletonAnimation::uiScale);
  t.Op("SetAnimation", &SkeletonAnimation::SetAnimation).Op("AddAnimation", &SkeletonAnimation::AddAnimation);
  t.Op("CurrentAnimationName", &SkeletonAnimation::CurrentAnimationName);
  t.Op("SetSkin", &SkeletonAnimation::SetSkin).Op("SetSkeleton", &SkeletonAnimation::SetSkeleton);
  t.Op("ShowPart", &SkeletonAnimation::ShowPart);
}

// Does nothing while the path is the one last tried, whether that load worked or failed, so a bad
// path is reported once and not loaded again each frame. An empty path counts as failed without an
// error. After a failure data_ is null, which callers have to check.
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
  // These arrays are sized to the loaded skeleton here, and later code indexes them by bone, part
  // or image without checking. The part offsets do not depend on the animation, so their matrices
  // are built once.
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

// Needs data_ to be loaded and to hold at least one skin, since the fallback is the first entry.
// resolvedSkin_ keeps the asked name even when the fallback is used, so a missing skin is not
// searched for again on each pose.
void SkeletonAnimation::ResolveSkin() {
  if (resolvedSkin_ == skin && skinData_) return;
  resolvedSkin_ = skin;
  skinData_ = data_->FindSkin(skin);
  if (!skinData_) {
    // Shared by all figures, so many figures asking for the same missing skin log one line between
    // them.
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
  // Loading comes first because it clears the tracks and starts the default animation; done
  // afterwards, it would discard this request.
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
  // The name list is edited before EnsureLoaded so that a load triggered here already sees the
  // change. It also keeps names the current skeleton lacks, which then apply if a later skeleton
  // has them. The flag below serves a skeleton that was loaded before.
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
        // Both the flag and the name are cleared; with the name left in showParts, the next load
        // would show the part again.
        partShown_[part] = 0;
        std::erase(showParts, data_->parts[part].name);
      }
  // Runs after the parts are hidden, so a listener that shows one again has the last word. The
  // animation pointer is no longer used by now, so the listener may also change tracks or the
  // skeleton.
  if (listener_) listener_(track, name);
  onComplete.Invoke();
}

void SkeletonAnimation::Advance(float dt) {
  EnsureLoaded();
  if (!data_) return;
  // Copied on each advance, so a change to the field takes effect without a setter.
  state_.mixDuration = mixDuration;
  state_.Update(dt * timeScale);
  poseDirty_ = true;
}

bool SkeletonAnimation::InCanvas() const { return GetComponent<RectTransform>() != nullptr; }

void SkeletonAnimation::Update() {
  if (Scene* s = scene()) Advance(InCanvas() ? s->time().unscaledDeltaTime : s->time().deltaTime);
}

// Poses on demand, so the answer reflects changes made since the last draw. An index out of range
// gives -1, as does a figure without a skeleton.
int SkeletonAnimation::PartImage(int part) {
  EnsureLoaded();
  if (!data_ || part < 0 || size_t(part) >= data_->parts.size()) return -1;
  ComputePose();
  return partImage_[part];
}

void SkeletonAnimation::ComputePose() {
  // Has to come before the dirty check, because a changed skin sets poseDirty_ itself.
  ResolveSkin();
  if (!poseDirty_) return;
  poseDirty_ = false;
  // 1. Bones: local pose from the tracks, then world (skeleton space) parent first.
  state_.Apply(pose_, partAlpha_);
  PoseBones(pose_, boneWorld_);
  // 2. Parts: image from skin, then armour look, then the animation's attachments; tints multiply.
  const SkinData* look = state_.CurrentLook();
  for (size_t i = 0; i < data_->parts.size(); ++i) {
    int image = data_->parts[i].image;
    // In a skin or look, -2 leaves the image chosen so far, while -1 replaces it and hides the
    // part. With part image 3, skin -2 and look 7 the result is 7; an attachment of -1 from the
    // animation would then hide it.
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

// Relies on each parent standing before its children in the bone list, since world[parent] is read
// in the same pass that fills it. A negative parent marks a root, whose local matrix is already in
// skeleton space.
void SkeletonAnimation::PoseBones(const std::vector<BonePose>& pose, std::vector<Affine2>& world) const {
  world.resize(pose.size());
  for (size_t i = 0; i < pose.size(); ++i) {
    Affine2 local = Affine2::TRS(pose[i].position, pose[i].rotation, pose[i].scale);
    int parent = data_->bones[i].parent;
    world[i] = parent >= 0 ? world[parent] * local : local;
  }
}

// Reads the images and tints left by ComputePose, so that has to run first. The shown flag matters
// for optional parts alone. Alphas multiply: 0.1 * 0.5 * 0.05 = 0.0025 falls below the limit and
// the part is skipped.
bool SkeletonAnimation::PartDrawn(size_t i, const std::vector<float>& alpha, float tintAlpha) const {
  if (partImage_[i] < 0 || (data_->parts[i].optional && !partShown_[i])) return false;
  return alpha[i] * tintAlpha * partTint_[i].a > 0.004f;
}

void SkeletonAnimation::Draw(Graphics& g) {
  if (InCanvas()) return;
  EnsureLoaded();
  if (!data_ || color.a <= 0) return;
  Affine2 root = transform().WorldMatrix();
  // Off the view (with a margin as wide as a dragon) nothing is posed or drawn.
  const Rect view = g.Camera().VisibleWorld(g.Width(), g.Height());
  // Two skeleton units at the larger axis scale: an object scaled by 1.5 is kept until its origin
  // lies 3 world units outside the view.
  const float margin = 2 * std::max(std::hypot(root.a, root.b), std::hypot(root.c, root.d));
  if (root.tx < view.x - margin || root.tx > view.x + view.w + margin || root.ty < view.y - margin ||
      root.ty > view.y + view.h + margin)
    return;
  // Multiplied on the right, so the mirror acts in the figure's own space and its origin stays in
  // place.
  if (flipX) root = root * Affine2{-1, 0, 0, 1, 0, 0};
  DrawPosed(g, root, g.PixelsPerUnit(), g.WorldToScreen({root.tx, root.ty}),
            {Space::World, {}, g.PixelsPerUnit(), color});
}

void SkeletonAnimation::DrawUi(Graphics& g, const Rect& r, float canvasScale, float alpha) {
  EnsureLoaded();
  Color tint = color;
  tint.a *= alpha;
  if (!data_ || tint.a <= 0) return;
  // The objects' scales up to the canvas (a panel popping in scales its figures with it); the
  // element's own rectangle already carries its scale, its pivot does not move with it.
  Vec2 scale{uiScale * canvasScale, uiScale * canvasScale};
  for (const GameObject* o = gameObject(); o; o = o->parent()) {
    const Vec2 s = o->transform().localScale();
    scale = {scale.x * s.x, scale.y * s.y};
    // The break follows the multiplication, so the canvas object's own scale is included and
    // anything above it is not.
    if (o->GetComponent<Canvas>()) break;
  }
  if (flipX) scale.x = -scale.x;
  const Rect view{0, 0, float(g.Width()), float(g.Height())};
  const RectTransform* rt = GetComponent<RectTransform>();
  const Vec2 pivot = rt ? rt->pivot : Vec2{0.5f, 0.5f};
  // The pivot counts y upwards and the screen downwards: pivot.y = 0 lands on the bottom edge, r.y
  // + r.h.
  const Vec2 at{r.x + r.w * pivot.x, r.y + r.h * (1 - pivot.y)};
  const float margin = 2 * std::max(std::fabs(scale.x), std::fabs(scale.y));
  if (at.x < view.x - margin || at.x > view.w + margin || at.y < view.y - margin || at.y > view.h + margin) return;
  DrawPosed(g, Affine2{scale.x, 0, 0, scale.y, 0, 0}, 1, at, {Space::Screen, at, 1, tint});
}

void SkeletonAnimation::DrawPosed(Graphics& g, const Affine2& root, float ppu, Vec2 at, const PartSpace& space) {
  if (DrawCached(g, root, ppu, at, space.tint)) return;
  ComputePose();
  DrawParts(g, root, boneWorld_, partAlpha_, space);
}

void SkeletonAnimation::DrawParts(Graphics& g, const Affine2& root, const std::vector<Affine2>& bones,
                                  const std::vector<float>& alpha, const PartSpace& space) {
  for (size_t i = 0; i < data_->parts.size(); ++i) {
    if (!PartDrawn(i, alpha, space.tint.a)) continue;
    const PartData& part = data_->parts[i];
    const int image = partImage_[i];
    // Decompose the part's matrix into position, rotation, scale and a mirror.
    const Affine2 m = root * bones[part.bone] * partLocal_[i];
    const float det = m.a * m.d - m.b * m.c;
    const bool mirrored = det < 0;
    // A mirrored matrix has its x axis reversed, so the axis is negated before the angle is taken.
    // For a = -1, b = 0, d = 1 this gives a flip with rotation 0; without the negation it would
    // add a half turn to the flip.
    const float rotation = mirrored ? std::atan2(-m.b, -m.a) : std::atan2(m.b, m.a);
    SpriteDraw d;
    d.space = space.space;
    d.position = space.space == Space::World ? Vec2{m.tx, m.ty} : Vec2{space.origin.x + m.tx, space.origin.y - m.ty};
    d.size = {part.size.x * std::hypot(m.a, m.b), part.size.y * std::hypot(m.c, m.d)};
    // The software renderer takes a cheaper path for unrotated images: snap what cannot be seen.
    d.rotation = rotation * 57.29578f;
    if (std::fabs(d.rotation) < 0.5f) d.rotation = 0;
    d.flipX = mirrored;
    d.tint = space.tint * partTint_[i];
    // Assigned outright over the product above, so each of the three alphas counts exactly once.
    d.tint.a = alpha[i] * space.tint.a * partTint_[i].a;
    // Textures are held per image and size bucket, so a frame asks the cache nothing.
    const int px = int(std::ceil(std::max(d.size.x, d.size.y) * space.pixelsPerUnit));
    if (px <= 0) continue;
    const int bucket = TextureCache::SizeBucket(px);
    TextureSlot& slot = textures_[image];
    // The slot is refetched when the size bucket or the Graphics changes, or when the texture is
    // absent or has lost its handle. A failed fetch leaves the slot empty, so the part is skipped
    // now and tried again at the next draw.
    if (slot.bucket != bucket || slot.owner != &g || !slot.texture || !slot.texture->Handle()) {
      slot.texture = g.Textures().Get(data_->images[image], px);
      slot.bucket = bucket;
      slot.owner = &g;
    }
    if (slot.texture) g.DrawSprite(*slot.texture, d);
  }
}

// Each false return comes before anything is drawn, except possibly the last, which passes on
// DrawComposite's result; DrawPosed then draws part by part.
bool SkeletonAnimation::DrawCached(Graphics& g, const Affine2& root, float ppu, Vec2 at, Color tint) {
  if (!cachePose) return false;
  const float scale = std::max(std::fabs(root.a), std::fabs(root.d));
  if (!(scale > 0) || std::fabs(root.b) > 1e-4f * scale || std::fabs(root.c) > 1e-4f * scale) return false;
  const AnimationData* animation = state_.SoleAnimation();
  if (!animation) return false;
  ResolveSkin();
  const float sx = std::fabs(root.a) * ppu, sy = std::fabs(root.d) * ppu;
  // Keeps the logarithms finite and the steps within int range. Written as a negated test so that
  // a NaN scale is turned away too.
  if (!(sx > 0.01f && sy > 0.01f && sx < 1e5f && sy < 1e5f)) return false;
  // 1. The key: everything the composed pixels depend on (the tint is applied when drawn).
  const int bx = int(std::lround(std::log(sx) * kScaleStepsPerE));
  const int by = int(std::lround(std::log(sy) * kScaleStepsPerE));
  // Rounds to the nearest pose: 0.51 s * 30 = 15.3 becomes step 15, composed at 0.5 s.
  const int step = int(std::lround(state_.TrackTime(0) * kPoseStepsPerSecond));
  // The logarithms use absolute scales, so the signs are kept here: 1 for a mirrored x, 2 for a
  // mirrored y, 3 for both.
  const char mirror = char((root.a < 0 ? 1 : 0) | (root.d < 0 ? 2 : 0));
  // Skins, animations and looks by index: a reloaded skeleton may reuse freed addresses.
  auto index = [](const auto* item, const auto& all) { return item ? int(item - all.data()) : -1; };
  key_.clear();
  Pack(key_, data_->serial);
  Pack(key_, index(skinData_, data_->skins));
  Pack(key_, index(animation, data_->animations));
  Pack(key_, index(state_.CurrentLook(), data_->looks));
  Pack(key_, step);
  Pack(key_, bx);
  Pack(key_, by);
  Pack(key_, mirror);
  // The flags go last and have one byte per part; their number is fixed by the skeleton, which the
  // serial at the front identifies. Anything new that alters the composed pixels has to join this
  // key, or a stale image will be found.
  key_.append(partShown_.begin(), partShown_.end());
  // 2. Found, or composed now at the step's own time and scale.
  const Composite* c = g.Composites().Find(key_);
  if (!c) {
    // Uses the snapped scale, not the exact one, so the pixels match their key whichever figure
    // composes them first. A scale of 100 gives step 1844, which comes back as about 99.91.
    const Vec2 pixelScale{std::exp(float(bx) / kScaleStepsPerE) * (root.a < 0 ? -1.0f : 1.0f),
                          std::exp(float(by) / kScaleStepsPerE) * (root.d < 0 ? -1.0f : 1.0f)};
    c = ComposePose(g, step, pixelScale);
  }
  if (!c) return false;
  // 3. One unrotated copy at the image's own size, the origin on a whole pixel.
  return g.DrawComposite(*c, {int(std::floor(at.x)), int(std::floor(at.y))}, tint);
}

// Expects DrawCached to have filled key_ and found a sole animation, so track 0 has one here.
// Returns null when the figure shows nothing, is too large or the target cannot be used; nothing
// is stored then.
const Composite* SkeletonAnimation::ComposePose(Graphics& g, int step, Vec2 pixelScale) {
  ComputePose();  // images and tints for this skin, look and animation
  const AnimationData* animation = state_.CurrentAnimation(0);
  // Rounding may step past the end: 0.519 s of a 0.52 s animation gives step 16, or 0.533 s, which
  // is held to 0.52.
  const float time = std::clamp(float(step) / kPoseStepsPerSecond, 0.0f, animation->duration);
  state_.ApplyAt(time, stepPose_, stepAlpha_);
  PoseBones(stepPose_, stepBones_);
  // 1. The pixel box of every drawn part's corners, around the figure's origin (y up).
  const Affine2 root{pixelScale.x, 0, 0, pixelScale.y, 0, 0};
  // Starts inside out, so minX stays above maxX when no part is drawn.
  float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
  for (size_t i = 0; i < data_->parts.size(); ++i) {
    // Tested with full tint alpha, because the image is reused under other tints; a part too faint
    // for today's tint still belongs in it.
    if (!PartDrawn(i, stepAlpha_, 1)) continue;
    const Affine2 m = root * stepBones_[data_->parts[i].bone] * partLocal_[i];
    const Vec2 h = data_->parts[i].size * 0.5f;
    for (Vec2 corner : {Vec2{-h.x, -h.y}, Vec2{h.x, -h.y}, Vec2{h.x, h.y}, Vec2{-h.x, h.y}}) {
      const Vec2 p = m.Apply(corner);
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
  }
  if (minX > maxX) return nullptr;
  const int margin = 2;  // room for rounding and antialiased edges (cropped away afterwards)
  // For minX = -10.3 and maxX = 20.2, left is -11 - 2 = -13 and right is 21 + 2 = 23, so the
  // target is 36 pixels wide with the origin at x = 13.
  const int left = int(std::floor(minX)) - margin, right = int(std::ceil(maxX)) + margin;
  const int bottom = int(std::floor(minY)) - margin, top = int(std::ceil(maxY)) + margin;
  const int w = right - left, h = top - bottom;
  if (w > kMaxPosePixels || h > kMaxPosePixels) return nullptr;
  // 2. Drawn part by part into a transparent target, read back with straight alpha.
  const Texture* target = g.ScratchTarget(w, h);
  if (!target || !g.PushTarget(*target)) return nullptr;
  const SDL_Rect box{0, 0, w, h};
  g.Clear(Color::Clear(), &box);
  // The origin is put at (-left, top), so a point p lands at (p.x - left, top - p.y), inside the
  // box. White leaves the figure's own tint for DrawComposite.
  DrawParts(g, root, stepBones_, stepAlpha_, {Space::Screen, {float(-left), float(top)}, 1, Color::White()});
  const bool read = g.ReadPixels(box, pixels_);
  // Popped before the result is checked, so the previous target returns even when reading fails.
  g.PopTarget();
  if (!read) return nullptr;
  Unpremultiply(pixels_);
  // 3. Kept cropped to its ink: every transparent pixel kept is a pixel blitted each frame.
  int x0 = w, y0 = h, x1 = -1, y1 = -1;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pixels_[size_t(y) * w + x]) x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = y;
  if (x1 < 0) return nullptr;
  // The crop is read in place: the pointer starts at its first pixel and w remains the row length.
  // The origin moves with the crop: with left = -13 and x0 = 2 it lies at x = 11 of the kept
  // image.
  return g.Composites().Insert(key_, g.MakeComposite(&pixels_[size_t(y0) * w + x0], x1 - x0 + 1, y1 - y0 + 1, w,
                                                     {float(-left - x0), float(top - y0)}, data_->path + " pose"));
}

}  // namespace tk
