#include "platform/render/Graphics.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>

#include "platform/core/Log.h"
#include "platform/render/BlitRuns.h"
#include "platform/render/ShapeBuilder.h"
#include "platform/render/WindowFit.h"

namespace tk {
namespace {
constexpr Color kBars{0.06f, 0.07f, 0.09f, 1.0f};  // beside the play column in a window

// Draws `texture` through `copy` as SDL draws it but without blending or modulation (so the
// pushed target holds SDL's own pixels), flushed, then leaves the texture blending again.
template <class Copy>
void CopyUnblended(SDL_Renderer* renderer, const Texture& texture, Copy&& copy) {
  SDL_SetTextureBlendMode(texture.Handle(), SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(texture.Handle(), 255, 255, 255);
  SDL_SetTextureAlphaMod(texture.Handle(), 255);
  copy();
  SDL_RenderFlush(renderer);
  SDL_SetTextureBlendMode(texture.Handle(), SDL_BLENDMODE_BLEND);
}

// The first and last column and row of `w` × `h` pixels (ARGB, row after row) with any alpha;
// x1 = -1 when none has.
struct Ink {
  int x0, y0, x1, y1;
};
Ink InkBox(const std::vector<uint32_t>& pixels, int w, int h) {
  Ink ink{w, h, -1, -1};
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x)
      if (pixels[size_t(y) * size_t(w) + size_t(x)] >> 24)
        ink.x0 = std::min(ink.x0, x), ink.x1 = std::max(ink.x1, x), ink.y0 = std::min(ink.y0, y), ink.y1 = y;
  return ink;
}
}  // namespace

bool Graphics::AskedLastFrame() {
  const uint64_t hash = std::hash<std::string_view>{}(shapeKey_);
  shapesSeen_.push_back(hash);
  return std::find(shapesSeenBefore_.begin(), shapesSeenBefore_.end(), hash) != shapesSeenBefore_.end();
}

Result<std::unique_ptr<Graphics>> Graphics::CreateWindow(const std::string& title, int w, int h,
                                                         bool resizable, bool fitDisplay, bool software) {
  if (w <= 0 || h <= 0) return Error{"", "", "window size must be positive"};
  std::unique_ptr<Graphics> g(new Graphics());
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    return Error{"", "", std::string("cannot start video: ") + SDL_GetError()};
  g->videoStarted_ = true;
  SDL_Rect usable;
  if (fitDisplay && SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.w > 0 && usable.h > 0) {
    const SDL_Point fit = WindowFit::OpeningSize(usable.w, usable.h, w, h);
    w = fit.x;
    h = fit.y;
  }
  Uint32 flags = SDL_WINDOW_SHOWN | (resizable ? SDL_WINDOW_RESIZABLE : 0);
#ifdef __EMSCRIPTEN__
  // A page's canvas has the screen's pixels behind each CSS pixel (two or three on a phone).
  flags |= SDL_WINDOW_ALLOW_HIGHDPI;
#endif
  g->window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!g->window_) return Error{"", "", std::string("cannot open a window: ") + SDL_GetError()};
  if (software) {
    // The window's own pixels (X's shared memory), not a GL texture behind them: no GL at all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  } else {
    g->renderer_ = SDL_CreateRenderer(g->window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  }
  if (!g->renderer_) g->renderer_ = SDL_CreateRenderer(g->window_, -1, SDL_RENDERER_SOFTWARE);
  if (!g->renderer_) return Error{"", "", std::string("cannot create a renderer: ") + SDL_GetError()};
  Status s = g->Init();
  if (!s) return s.error();
  g->OnResize();
  return g;
}

Result<std::unique_ptr<Graphics>> Graphics::CreateHeadless(int w, int h) {
  if (w <= 0 || h <= 0 || w > 16384 || h > 16384) return Error{"", "", "headless size out of range"};
  std::unique_ptr<Graphics> g(new Graphics());
  g->surface_ = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!g->surface_) return Error{"", "", std::string("cannot create the target: ") + SDL_GetError()};
  g->renderer_ = SDL_CreateSoftwareRenderer(g->surface_);
  if (!g->renderer_) return Error{"", "", std::string("cannot create a renderer: ") + SDL_GetError()};
  g->width_ = w;
  g->height_ = h;
  g->column_ = {0, 0, w, h};
  Status s = g->Init();
  if (!s) return s.error();
  return g;
}

Status Graphics::Init() {
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  IMG_Init(IMG_INIT_PNG);
  alive_ = std::make_shared<int>(0);
  textures_ = std::make_unique<TextureCache>(renderer_, alive_);
  composites_ = std::make_unique<CompositeCache>();
  shapes_ = std::make_unique<CompositeCache>(kShapeCacheBytes);
  scaled_ = std::make_unique<CompositeCache>(kScaledCacheBytes);
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  auto fonts = FontSet::Create();
  if (fonts) fonts_ = std::move(fonts.value());
  else Log::Error("render", "no fonts, text is not drawn: " + fonts.error().ToString());
  text_ = std::make_unique<TextRenderer>(renderer_, alive_, fonts_.get(), *textures_);
  text_->SetTally(&tally_);
  fontSerial_ = NextFontSerial();
  return {};
}

Graphics::~Graphics() {
  // Text and image textures first, then the token, then the renderer that owns them all.
  text_.reset();
  scratch_.reset();
  composites_.reset();
  shapes_.reset();
  scaled_.reset();
  textures_.reset();
  fonts_.reset();
  alive_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
  if (window_) SDL_DestroyWindow(window_);
  if (videoStarted_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Graphics::OnResize() {
  if (!window_) return;
  int w = 0, h = 0;
  if (SDL_GetRendererOutputSize(renderer_, &w, &h) != 0 || w <= 0 || h <= 0) return;
#ifdef __EMSCRIPTEN__
  // A page on a phone is the phone's screen: the game takes the whole canvas, taller than the
  // desktop's column (the screens' anchors lay it out), with no bars.
  column_ = {0, 0, w, h};
#else
  column_ = WindowFit::Column(w, h);
#endif
  width_ = column_.w;
  height_ = column_.h;
  // Drawing, clips and pixel reads of the frame are relative to the viewport: the column.
  SDL_RenderSetViewport(renderer_, &column_);
}

Vec2 Graphics::WindowToColumn(Vec2 p) const {
  if (!window_) return p;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) return p;
  return WindowFit::ToColumn(p, ww, wh, ow, oh, column_);
}

Vec2 Graphics::WindowFractionToColumn(Vec2 f) const {
  if (!window_) return {f.x * float(width_), f.y * float(height_)};
  int ww = 0, wh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  return WindowToColumn({f.x * float(ww), f.y * float(wh)});
}

int Graphics::NextFontSerial() {
  static int serial = 0;  // Graphics live on the main thread
  return ++serial;
}

void Graphics::SetFonts(std::unique_ptr<FontSet> fonts) {
  fontSerial_ = NextFontSerial();
  text_->SetFonts(fonts.get());
  fonts_ = std::move(fonts);
}

void Graphics::BeginFrame(Color clear) {
  // A target left pushed by mistake must not swallow the frame; nor may a clip left over.
  while (!targets_.empty()) PopTarget();
  clips_.clear();
  ApplyClip();
  if (window_ && (column_.x != 0 || column_.y != 0)) {
    // The bars (SDL clears the whole window, whatever the viewport), then the column.
    Clear(kBars);
    const SDL_Rect all{0, 0, width_, height_};
    Clear(clear, &all);
  } else {
    Clear(clear);
  }
  tally_.copies = 0;
  fills_ = shapesCached_ = 0;
  shapesSeenBefore_.swap(shapesSeen_);
  shapesSeen_.clear();
}

void Graphics::OnRendererReset() {
  shapes_->Clear();
  scaled_->Clear();
  composites_->Clear();
  textures_->Clear();
  SetFonts(std::move(fonts_));  // text textures too
  scratch_.reset();
}

void Graphics::RecordCopies(std::vector<SpriteCopy>* log) { tally_.log = log; }

void Graphics::Copy(SDL_Texture* texture, const SDL_FRect& dst, double angle, const SDL_FPoint* center, int flip,
                    SDL_Color tint) {
  // The software renderer rotates (through temporary surfaces) on every RenderCopyEx, even by
  // 0 degrees; a plain copy is one blit, a straight one when the size is the image's own.
  if (angle == 0 && flip == 0) SDL_RenderCopyF(renderer_, texture, nullptr, &dst);
  else SDL_RenderCopyExF(renderer_, texture, nullptr, &dst, angle, center, SDL_RendererFlip(flip));
  tally_.Note({texture, nullptr, dst, angle, center ? *center : SDL_FPoint{}, SDL_RendererFlip(flip), tint});
}

void Graphics::EndFrame() {
  if (window_) SDL_RenderPresent(renderer_);
  else SDL_RenderFlush(renderer_);
}

Color Graphics::ReadPixel(int x, int y) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return Color::Clear();
  // SDL reads in the target's own pixels, not the viewport's: the frame's column is offset.
  const bool frame = SDL_GetRenderTarget(renderer_) == nullptr;
  SDL_Rect r{x + (frame ? column_.x : 0), y + (frame ? column_.y : 0), 1, 1};
  Uint32 px = 0;
  if (SDL_RenderReadPixels(renderer_, &r, SDL_PIXELFORMAT_ARGB8888, &px, 4) != 0) return Color::Clear();
  return Color::FromRGBA8(Uint8(px >> 16), Uint8(px >> 8), Uint8(px), Uint8(px >> 24));
}

Status Graphics::SavePng(const std::string& path) {
  SDL_RenderFlush(renderer_);
  int rc = 0;
  if (surface_) {
    rc = IMG_SavePNG(surface_, path.c_str());
  } else {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width_, height_, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!s) return Error{path, "", std::string("cannot capture: ") + SDL_GetError()};
    rc = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, s->pixels, s->pitch);
    if (rc == 0) rc = IMG_SavePNG(s, path.c_str());
    SDL_FreeSurface(s);
  }
  if (rc != 0) return Error{path, "", std::string("cannot write the PNG: ") + IMG_GetError()};
  return {};
}

void Graphics::DrawSprite(const Texture& texture, const SpriteDraw& d) { DrawTexture(texture, d, {}); }

void Graphics::DrawTexture(const Texture& texture, const SpriteDraw& d, std::string_view path) {
  SDL_Texture* handle = texture.Handle();
  if (ClippedAway()) return;
  if (!handle || texture.Width() <= 0 || texture.Height() <= 0) return;
  // 1. Size in pixels: a zero side follows the image's aspect.
  float aspect = float(texture.Width()) / float(texture.Height());
  float w = ToPixels(d.size.x, d.space), h = ToPixels(d.size.y, d.space);
  if (w == 0 && h == 0) { w = float(texture.Width()); h = float(texture.Height()); }
  else if (w == 0) w = h * aspect;
  else if (h == 0) h = w / aspect;
  if (!(w > 0 && h > 0) || !std::isfinite(w) || !std::isfinite(h)) return;
  // 2. The rectangle around the pivot; SDL turns clockwise on screen, we turn counter-clockwise.
  Vec2 p = ToScreen(d.position, d.space);
  SDL_FPoint pivot{d.pivot.x * w, (1 - d.pivot.y) * h};
  SDL_FRect dst{p.x - pivot.x, p.y - pivot.y, w, h};
  int flip = (d.flipX ? SDL_FLIP_HORIZONTAL : 0) | (d.flipY ? SDL_FLIP_VERTICAL : 0);
  // 3. On the headless target an upright, untinted image is copied through the runs of its
  // pixels at the drawn size: SDL's pixels without SDL's blending of every clear pixel.
  if (drawCaching_ && surface_ && !path.empty() && d.rotation == 0 && flip == 0 && d.tint.R8() == 255 &&
      d.tint.G8() == 255 && d.tint.B8() == 255 && d.tint.A8() == 255 && DrawRuns(texture, path, dst))
    return;
  // 4. Scaled across an edge of the frame, SDL scales into a fresh surface on every copy: the
  // same scaled image is kept instead and copied as it is (SDL takes whole pixels of the rectangle).
  if (drawCaching_ && software_ && !path.empty() && d.rotation == 0 && flip == 0 && targets_.empty()) {
    const SDL_Rect r{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    const bool crosses = r.x < 0 || r.y < 0 || r.x + r.w > width_ || r.y + r.h > height_;
    if (crosses && (r.w != texture.Width() || r.h != texture.Height()))
      if (const Texture* scaled = ScaledCopy(texture, path, {r.w, r.h})) {
        handle = scaled->Handle();
        dst.w = float(r.w);
        dst.h = float(r.h);
      }
  }
  // 5. Turned or flipped, SDL scales, turns and masks through fresh surfaces on every copy: the
  // turned picture is kept instead (SDL takes whole pixels of the rectangle, the pivot exactly).
  if (drawCaching_ && software_ && !path.empty() && (d.rotation != 0 || flip != 0) && targets_.empty()) {
    const SDL_Rect r{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
    if (const Composite* turned = TurnedCopy(texture, path, r, -double(d.rotation), pivot, flip)) {
      handle = turned->texture->Handle();
      dst = {float(r.x) - turned->anchor.x, float(r.y) - turned->anchor.y, float(turned->width), float(turned->height)};
      SDL_SetTextureColorMod(handle, d.tint.R8(), d.tint.G8(), d.tint.B8());
      SDL_SetTextureAlphaMod(handle, d.tint.A8());
      Copy(handle, dst, 0, nullptr, 0, {d.tint.R8(), d.tint.G8(), d.tint.B8(), d.tint.A8()});
      return;
    }
  }
  SDL_SetTextureColorMod(handle, d.tint.R8(), d.tint.G8(), d.tint.B8());
  SDL_SetTextureAlphaMod(handle, d.tint.A8());
  Copy(handle, dst, -double(d.rotation), &pivot, flip, {d.tint.R8(), d.tint.G8(), d.tint.B8(), d.tint.A8()});
}

const Composite* Graphics::TurnedCopy(const Texture& texture, std::string_view path, const SDL_Rect& r, double angle,
                                      SDL_FPoint pivot, int flip) {
  if (r.w <= 0 || r.h <= 0 || r.w > 2048 || r.h > 2048) return nullptr;
  // 1. The key: all the turned pixels depend on (not where they land, which moves them by whole pixels).
  shapeKey_.assign(1, 'T');
  shapeKey_ += path;
  const int dims[5] = {texture.Width(), texture.Height(), r.w, r.h, flip};
  shapeKey_.append(reinterpret_cast<const char*>(dims), sizeof dims);
  shapeKey_.append(reinterpret_cast<const char*>(&angle), sizeof angle);
  shapeKey_.append(reinterpret_cast<const char*>(&pivot), sizeof pivot);
  if (const Composite* c = scaled_->Find(shapeKey_)) return c;
  if (!AskedLastFrame()) return nullptr;
  // 2. Drawn as SDL draws it, without blending, into a transparent square round the pivot that
  // holds every turn: the target then holds SDL's turned pixels as they are.
  float reach = 0;
  for (const SDL_FPoint corner : {SDL_FPoint{0, 0}, SDL_FPoint{float(r.w), 0}, SDL_FPoint{0, float(r.h)},
                                  SDL_FPoint{float(r.w), float(r.h)}})
    reach = std::max(reach, std::hypot(corner.x - pivot.x, corner.y - pivot.y));
  const int side = 2 * int(std::ceil(reach)) + 6;
  if (side > 4096) return nullptr;
  const Texture* target = ScratchTarget(side, side);
  if (!target || !PushTarget(*target)) return nullptr;
  const SDL_Rect box{0, 0, side, side};
  Clear(Color::Clear(), &box);
  const SDL_Point at{side / 2 - int(pivot.x), side / 2 - int(pivot.y)};
  const SDL_FRect place{float(at.x), float(at.y), float(r.w), float(r.h)};
  CopyUnblended(renderer_, texture, [&] {
    SDL_RenderCopyExF(renderer_, texture.Handle(), nullptr, &place, angle, &pivot, SDL_RendererFlip(flip));
  });
  const bool read = ReadPixels(box, shapePixels_);
  PopTarget();
  if (!read) return nullptr;
  // 3. Kept cropped to its ink; the anchor is where the rectangle's top-left lies in it.
  const auto [x0, y0, x1, y1] = InkBox(shapePixels_, side, side);
  if (x1 < 0 || x0 == 0 || y0 == 0 || x1 == side - 1 || y1 == side - 1) return nullptr;  // empty, or cut at the edge
  Composite c;
  c.texture = CreateTexture(&shapePixels_[size_t(y0) * side + x0], x1 - x0 + 1, y1 - y0 + 1, side, std::string(path) + " turned");
  if (!c.texture) return nullptr;
  c.width = x1 - x0 + 1;
  c.height = y1 - y0 + 1;
  c.anchor = {float(at.x - x0), float(at.y - y0)};
  return scaled_->Insert(shapeKey_, std::move(c));
}

void Graphics::DrawSprite(std::string_view path, const SpriteDraw& d) {
  float w = std::fabs(ToPixels(d.size.x, d.space)), h = std::fabs(ToPixels(d.size.y, d.space));
  float side = std::max(w, h);
  int px = std::isfinite(side) ? int(std::ceil(std::min(side, 8192.0f))) : 0;
  auto texture = textures_->Get(path, px);
  if (!texture) return;
  if (texture->IsPlaceholder()) {
    // A square, so that it reads as "missing" whatever the image's shape.
    SpriteDraw square = d;
    float s = std::min(d.size.x, d.size.y) > 0 ? std::min(d.size.x, d.size.y) : std::max(d.size.x, d.size.y);
    square.size = {s, s};
    square.tint = Color::White();
    DrawSprite(*texture, square);
    return;
  }
  DrawTexture(*texture, d, path);
}

bool Graphics::StraightBlits() const {
  if (!surface_ || !targets_.empty()) return false;
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  return viewport.x == 0 && viewport.y == 0 && scaleX == 1 && scaleY == 1;
}

bool Graphics::DrawRuns(const Texture& texture, std::string_view path, const SDL_FRect& dst) {
  const SDL_Rect r{int(dst.x), int(dst.y), int(dst.w), int(dst.h)};
  if (r.w <= 0 || r.h <= 0 || r.w > 8192 || r.h > 8192 || !StraightBlits()) return false;
  SDL_BlendMode mode = SDL_BLENDMODE_NONE;
  Uint32 format = 0;
  if (SDL_GetTextureBlendMode(texture.Handle(), &mode) != 0 || mode != SDL_BLENDMODE_BLEND) return false;
  if (SDL_QueryTexture(texture.Handle(), &format, nullptr, nullptr, nullptr) != 0) return false;
  // 1. The blitter SDL would take: for a copy scaled inside the target its generic scaling
  // blender (unless a clip cuts the copy: SDL then samples the image afresh); for any other its
  // per-pixel alpha blitter of the image's format, after scaling into a temporary image when the
  // copy is scaled (only the one of an ABGR8888 image, every SVG's, is stood in for).
  SDL_Rect clip{0, 0, width_, height_};
  if (!clips_.empty()) clip = clips_.back();
  SDL_Rect shown;
  if (!SDL_IntersectRect(&r, &clip, &shown)) return false;
  const bool scaled = r.w != texture.Width() || r.h != texture.Height();
  const bool crosses = r.x < 0 || r.y < 0 || r.x + r.w > width_ || r.y + r.h > height_;
  BlitRuns::Blend blend = BlitRuns::Blend::Scaled;
  if (scaled && !crosses) {
    if (!SDL_RectEquals(&shown, &r)) return false;
  } else if (format == SDL_PIXELFORMAT_ABGR8888) {
    blend = BlitRuns::Blend::Swapped;
  } else {
    return false;
  }
  // 2. The image at that size, kept once it was asked for last frame too.
  shapeKey_.assign(1, 'R');
  shapeKey_ += path;
  const int dims[4] = {texture.Width(), texture.Height(), r.w, r.h};
  shapeKey_.append(reinterpret_cast<const char*>(dims), sizeof dims);
  const Composite* c = scaled_->Find(shapeKey_);
  if (!c) {
    if (!AskedLastFrame() || !(c = KeepRuns(texture, path, {r.w, r.h}, format))) return false;
  }
  // 3. Copied onto the target after what SDL has queued before it.
  SDL_RenderFlush(renderer_);
  c->runs->Draw(*c->surface, *surface_, r.x, r.y, clip, blend);
  tally_.Note({nullptr, c->surface, {float(r.x), float(r.y), float(r.w), float(r.h)}});
  return true;
}

const Composite* Graphics::KeepRuns(const Texture& texture, std::string_view path, SDL_Point size, uint32_t format) {
  // Scaled (or copied) as SDL scales into its temporary image: same format, no blending, no
  // modulation; read back in the target's format.
  std::shared_ptr<const Texture> target =
      Texture::CreateTarget(renderer_, size.x, size.y, std::string(path) + " kept", alive_, format);
  if (!target || !PushTarget(*target)) return nullptr;
  const SDL_Rect all{0, 0, size.x, size.y};
  CopyUnblended(renderer_, texture, [&] { SDL_RenderCopy(renderer_, texture.Handle(), nullptr, &all); });
  const bool read = ReadPixels(all, shapePixels_);
  PopTarget();
  if (!read) return nullptr;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, size.x, size.y, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < size.y; ++y)
    std::copy_n(&shapePixels_[size_t(y) * size_t(size.x)], size.x,
                reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch));
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  Composite c;
  c.surface = std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
  c.runs = std::make_shared<const BlitRuns>(*s);
  c.width = size.x;
  c.height = size.y;
  return scaled_->Insert(shapeKey_, std::move(c));
}

const Texture* Graphics::ScaledCopy(const Texture& texture, std::string_view path, SDL_Point size) {
  if (size.x <= 0 || size.y <= 0 || size.x > 8192 || size.y > 8192) return nullptr;
  shapeKey_.assign(1, 'P');
  shapeKey_ += path;
  const int dims[4] = {texture.Width(), texture.Height(), size.x, size.y};
  shapeKey_.append(reinterpret_cast<const char*>(dims), sizeof dims);
  if (const Composite* c = scaled_->Find(shapeKey_)) return c->texture.get();
  // Kept once it was asked for last frame too: a sprite that grows and shrinks is not.
  if (!AskedLastFrame()) return nullptr;
  // Scaled as SDL scales into its temporary surface: same format, no blending, no modulation.
  Uint32 format = 0;
  if (SDL_QueryTexture(texture.Handle(), &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  std::shared_ptr<const Texture> scaled =
      Texture::CreateTarget(renderer_, size.x, size.y, std::string(path) + " scaled", alive_, format);
  if (!scaled || !PushTarget(*scaled)) return nullptr;
  Clear(Color::Clear());
  const SDL_Rect all{0, 0, size.x, size.y};
  CopyUnblended(renderer_, texture, [&] { SDL_RenderCopy(renderer_, texture.Handle(), nullptr, &all); });
  PopTarget();
  Composite c;
  c.texture = scaled;
  c.width = size.x;
  c.height = size.y;
  const Composite* kept = scaled_->Insert(shapeKey_, std::move(c));
  return kept ? kept->texture.get() : nullptr;
}

void Graphics::PushClip(const Rect& r) {
  // Whole pixels covering the rectangle, so that a mask never loses its own edge pixels.
  int x0 = int(std::floor(r.x)), y0 = int(std::floor(r.y));
  int x1 = int(std::ceil(r.x + r.w)), y1 = int(std::ceil(r.y + r.h));
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) x0 = y0 = x1 = y1 = 0;
  x0 = std::clamp(x0, 0, width_);
  y0 = std::clamp(y0, 0, height_);
  x1 = std::clamp(x1, x0, width_);
  y1 = std::clamp(y1, y0, height_);
  if (!clips_.empty()) {
    const SDL_Rect& outer = clips_.back();
    x0 = std::max(x0, outer.x);
    y0 = std::max(y0, outer.y);
    x1 = std::max(x0, std::min(x1, outer.x + outer.w));
    y1 = std::max(y0, std::min(y1, outer.y + outer.h));
  }
  clips_.push_back({x0, y0, x1 - x0, y1 - y0});
  ApplyClip();
}

void Graphics::PopClip() {
  if (clips_.empty()) {
    Log::Error("render", "PopClip without a PushClip");
    return;
  }
  clips_.pop_back();
  ApplyClip();
}

std::optional<Rect> Graphics::CurrentClip() const {
  if (clips_.empty()) return std::nullopt;
  const SDL_Rect& c = clips_.back();
  return Rect{float(c.x), float(c.y), float(c.w), float(c.h)};
}

void Graphics::ApplyClip() {
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  // SDL takes an empty rectangle for "no clipping": draws check ClippedAway() instead.
  const SDL_Rect& c = clips_.back();
  if (c.w > 0 && c.h > 0) SDL_RenderSetClipRect(renderer_, &c);
}

bool Graphics::ClippedAway() const {
  return !clips_.empty() && (clips_.back().w <= 0 || clips_.back().h <= 0);
}

std::unique_ptr<Texture> Graphics::CreateTarget(int w, int h, std::string source) {
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return nullptr;
  auto t = Texture::CreateTarget(renderer_, w, h, std::move(source), alive_);
  if (!t) Log::Error("render", std::string("cannot create a render target: ") + SDL_GetError());
  return t;
}

bool Graphics::PushTarget(const Texture& target) {
  SDL_Texture* handle = target.Handle();
  if (!handle) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
  if (SDL_SetRenderTarget(renderer_, handle) != 0) return false;
  targets_.push_back(previous);
  return true;
}

void Graphics::PopTarget() {
  if (targets_.empty()) return;
  SDL_SetRenderTarget(renderer_, targets_.back());
  targets_.pop_back();
}

void Graphics::Clear(Color c, const SDL_Rect* rect) {
  SDL_SetRenderDrawColor(renderer_, c.R8(), c.G8(), c.B8(), c.A8());
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  if (rect) SDL_RenderFillRect(renderer_, rect);
  else SDL_RenderClear(renderer_);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

const Texture* Graphics::ScratchTarget(int w, int h) {
  if (w <= 0 || h <= 0 || w > 8192 || h > 8192) return nullptr;
  if (scratch_ && scratch_->Handle() && scratch_->Width() >= w && scratch_->Height() >= h) return scratch_.get();
  // Never the current target: SDL would keep drawing into a freed texture.
  if (scratch_ && scratch_->Handle() && SDL_GetRenderTarget(renderer_) == scratch_->Handle()) return nullptr;
  auto grown = [](int need, int have) { int s = std::max(have, 64); while (s < need) s *= 2; return s; };
  const int gw = grown(w, scratch_ ? scratch_->Width() : 0), gh = grown(h, scratch_ ? scratch_->Height() : 0);
  scratch_.reset();
  scratch_ = CreateTarget(gw, gh, "scratch target");
  return scratch_.get();
}

Composite Graphics::MakeComposite(const uint32_t* argb, int w, int h, int stride, Vec2 anchor,
                                  std::string source) {
  Composite c;
  c.anchor = anchor;
  c.width = w;
  c.height = h;
  if (!argb || w <= 0 || h <= 0 || stride < w) return c;
  if (!surface_ || !directBlits_) {
    c.texture = CreateTexture(argb, w, h, stride, std::move(source));
    return c;
  }
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) {
    Log::Error("render", source + ": cannot create a surface: " + SDL_GetError());
    return c;
  }
  for (int y = 0; y < h; ++y)
    std::copy_n(argb + size_t(y) * stride, w, reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + y * s->pitch));
  SDL_SetSurfaceBlendMode(s, SDL_BLENDMODE_BLEND);
  SDL_SetSurfaceRLE(s, 1);  // encoded on its first blit, for this target's format
  c.surface = std::shared_ptr<SDL_Surface>(s, SDL_FreeSurface);
  return c;
}

bool Graphics::DrawComposite(const Composite& c, SDL_Point at, Color tint) {
  const SDL_Point topLeft{at.x - int(c.anchor.x), at.y - int(c.anchor.y)};
  if (c.texture) {
    SpriteDraw d;
    d.space = Space::Screen;
    d.pivot = {0, 1};
    d.position = {float(topLeft.x), float(topLeft.y)};
    d.size = {float(c.width), float(c.height)};
    d.tint = tint;
    DrawSprite(*c.texture, d);
    return true;
  }
  // A colour or alpha modulation would undo the encoding (SDL cannot modulate encoded runs).
  if (!c.surface || !surface_ || !targets_.empty() || SDL_RenderIsClipEnabled(renderer_)) return false;
  if (tint.R8() != 255 || tint.G8() != 255 || tint.B8() != 255 || tint.A8() != 255) return false;
  SDL_Rect viewport;
  SDL_RenderGetViewport(renderer_, &viewport);
  float scaleX = 1, scaleY = 1;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  if (viewport.x != 0 || viewport.y != 0 || scaleX != 1 || scaleY != 1) return false;
  SDL_RenderFlush(renderer_);  // what was drawn before lies under it
  SDL_Rect dst{topLeft.x, topLeft.y, c.width, c.height};
  SDL_BlitSurface(c.surface.get(), nullptr, surface_, &dst);
  tally_.Note({nullptr, c.surface, {float(topLeft.x), float(topLeft.y), float(c.width), float(c.height)}});
  return true;
}

std::unique_ptr<Texture> Graphics::CreateTexture(const uint32_t* argb, int w, int h, int stride, std::string source) {
  auto t = Texture::FromPixels(renderer_, argb, w, h, stride, std::move(source), alive_);
  if (!t) Log::Error("render", std::string("cannot create a texture: ") + SDL_GetError());
  return t;
}

bool Graphics::ReadPixels(const SDL_Rect& rect, std::vector<uint32_t>& out) {
  int w = 0, h = 0;
  if (SDL_Texture* target = SDL_GetRenderTarget(renderer_)) SDL_QueryTexture(target, nullptr, nullptr, &w, &h);
  else { w = width_; h = height_; }
  if (rect.x < 0 || rect.y < 0 || rect.w <= 0 || rect.h <= 0 || rect.x + rect.w > w || rect.y + rect.h > h)
    return false;
  out.resize(size_t(rect.w) * size_t(rect.h));
  SDL_Rect at = rect;
  if (!SDL_GetRenderTarget(renderer_)) {
    at.x += column_.x;  // the frame's column, in the window's pixels
    at.y += column_.y;
  }
  return SDL_RenderReadPixels(renderer_, &at, SDL_PIXELFORMAT_ARGB8888, out.data(), rect.w * 4) == 0;
}

std::vector<Vec2>& Graphics::ScreenPoints(std::span<const Vec2> points, Space space) {
  points_.clear();
  points_.reserve(points.size());
  for (Vec2 p : points) points_.push_back(ToScreen(p, space));
  return points_;
}

void Graphics::Submit() {
  if (ClippedAway()) vertices_.clear();
  if (!vertices_.empty()) {
    SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), nullptr, 0);
    ++fills_;
  }
  vertices_.clear();
}

void Graphics::DrawLine(std::span<const Vec2> points, const LineStyle& style) {
  if (ClippedAway()) return;
  ScreenPoints(points, style.space);
  const float widthPx = ToPixels(style.width, style.space);
  const Color colours[2] = {style.startColor, style.endColor};
  const bool opaque = style.startColor.a >= 1 && style.endColor.a >= 1;
  if (FromShapeCache(opaque && points_.size() >= 2, style.closed ? 'C' : 'L', colours, widthPx)) return;
  vertices_.clear();
  ShapeBuilder::Polyline(points_, widthPx, style.startColor, style.endColor, style.closed, vertices_);
  SubmitShape();
}

void Graphics::FillPolygon(std::span<const Vec2> points, Color color, Space space) {
  ShapeBuilder::Polygon(ScreenPoints(points, space), color, vertices_);
  Submit();
}

void Graphics::DrawPolygonOutline(std::span<const Vec2> points, float width, Color color, Space space) {
  ShapeBuilder::Polyline(ScreenPoints(points, space), ToPixels(width, space), color, color, true, vertices_);
  Submit();
}

void Graphics::DrawShape(std::span<const Vec2> points, Color fill, Color edge, float edgeWidth, Space space) {
  if (ClippedAway()) return;
  ScreenPoints(points, space);
  const float edgePx = edgeWidth > 0 && edge.a > 0 ? ToPixels(edgeWidth, space) : 0;
  if (fill.a <= 0 && edgePx <= 0) return;
  const bool opaque = (fill.a <= 0 || fill.a >= 1) && (edgePx <= 0 || edge.a >= 1);
  const Color colours[2] = {fill.a > 0 ? fill : Color::Clear(), edgePx > 0 ? edge : Color::Clear()};
  if (FromShapeCache(opaque && points_.size() >= 3, 'S', colours, edgePx)) return;
  vertices_.clear();
  if (fill.a > 0) ShapeBuilder::Polygon(points_, fill, vertices_);
  if (edgePx > 0) ShapeBuilder::Polyline(points_, edgePx, edge, edge, true, vertices_);
  SubmitShape();
}

bool Graphics::FromShapeCache(bool exact, char kind, std::span<const Color> colours, float widthPx) {
  shapeCacheable_ = drawCaching_ && exact && targets_.empty() && !points_.empty();
  if (!shapeCacheable_) return false;
  // The key: everything the pixels depend on.
  shapeKey_.clear();
  const auto pack = [this](const void* bytes, size_t n) { shapeKey_.append(static_cast<const char*>(bytes), n); };
  shapeKey_ += kind;
  for (Color c : colours) {
    const SDL_Color sdl = ShapeBuilder::ToSdl(c);
    pack(&sdl, sizeof sdl);
  }
  pack(&widthPx, sizeof widthPx);
  pack(points_.data(), points_.size() * sizeof(Vec2));
  const Composite* c = shapes_->Find(shapeKey_);
  if (!c || !DrawComposite(*c, {0, 0}, Color::White())) return false;
  ++shapesCached_;
  return true;
}

void Graphics::SubmitShape() {
  // Copied from the cache from now on when it was asked for last frame too (a shape that moves
  // is not worth rasterizing twice), else filled as it is.
  if (shapeCacheable_) {
    if (AskedLastFrame() && DrawShapeCached()) {
      vertices_.clear();
      ++shapesCached_;
      return;
    }
  }
  Submit();
}

bool Graphics::DrawShapeCached() {
  if (vertices_.empty()) return false;
  // 1. The pixels the triangles can touch, within the frame. The origin moves by whole pixels
  // only where every coordinate stays positive, so that SDL rounds each vertex as in the frame.
  float minX = vertices_[0].position.x, maxX = minX, minY = vertices_[0].position.y, maxY = minY;
  for (const SDL_Vertex& v : vertices_) {
    minX = std::min(minX, v.position.x), maxX = std::max(maxX, v.position.x);
    minY = std::min(minY, v.position.y), maxY = std::max(maxY, v.position.y);
  }
  if (!std::isfinite(minX + maxX + minY + maxY)) return false;
  const int x0 = std::clamp(int(std::floor(minX)), 0, width_), y0 = std::clamp(int(std::floor(minY)), 0, height_);
  const int x1 = std::clamp(int(std::ceil(maxX)) + 1, x0, width_), y1 = std::clamp(int(std::ceil(maxY)) + 1, y0, height_);
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return false;
  // 2. Rasterized into a transparent target as the frame would be, read back.
  const Texture* target = ScratchTarget(w, h);
  if (!target || !PushTarget(*target)) return false;
  const SDL_Rect box{0, 0, w, h};
  Clear(Color::Clear(), &box);
  for (SDL_Vertex& v : vertices_) v.position.x -= float(x0), v.position.y -= float(y0);
  SDL_RenderGeometry(renderer_, nullptr, vertices_.data(), int(vertices_.size()), nullptr, 0);
  for (SDL_Vertex& v : vertices_) v.position.x += float(x0), v.position.y += float(y0);
  const bool read = ReadPixels(box, shapePixels_);
  PopTarget();
  if (!read) return false;
  // 3. Kept cropped to its ink, placed by its anchor: drawn at the frame's origin.
  const auto [cx0, cy0, cx1, cy1] = InkBox(shapePixels_, w, h);
  if (cx1 < 0) return false;
  const Composite* c = shapes_->Insert(
      shapeKey_, MakeComposite(&shapePixels_[size_t(cy0) * w + cx0], cx1 - cx0 + 1, cy1 - cy0 + 1, w,
                               {-float(x0 + cx0), -float(y0 + cy0)}, "shape"));
  return c && DrawComposite(*c, {0, 0}, Color::White());
}

bool Graphics::Covers(std::span<const Vec2> points, float grow, Space space) const {
  if (points.size() < 3) return false;
  // Convex, either winding: every turn the same way.
  const size_t n = points.size();
  float area2 = 0;
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = ToScreen(points[i], space), b = ToScreen(points[(i + 1) % n], space);
    area2 += a.x * b.y - b.x * a.y;
  }
  if (!(std::fabs(area2) > 0)) return false;
  const float winding = area2 > 0 ? 1.0f : -1.0f;
  const Vec2 corners[4] = {{-1, -1}, {float(width_) + 1, -1}, {float(width_) + 1, float(height_) + 1},
                           {-1, float(height_) + 1}};
  for (size_t i = 0; i < n; ++i) {
    const Vec2 a = ToScreen(points[i], space), b = ToScreen(points[(i + 1) % n], space),
               c = ToScreen(points[(i + 2) % n], space);
    const Vec2 e = b - a;
    const float len = e.Length();
    if (len <= 1e-6f) continue;
    if (winding * ((b.x - a.x) * (c.y - b.y) - (b.y - a.y) * (c.x - b.x)) < -1e-3f * len) return false;
    // Every corner on the inner side of this edge, or within `grow` outside it.
    for (Vec2 p : corners) {
      const float inside = winding * (e.x * (p.y - a.y) - e.y * (p.x - a.x)) / len;
      if (inside < -grow) return false;
    }
  }
  return true;
}

void Graphics::FillCircle(Vec2 center, float radius, Color color, Space space) {
  ShapeBuilder::Circle(ToScreen(center, space), ToPixels(radius, space), color, 0, vertices_);
  Submit();
}

void Graphics::FillRect(const Rect& r, Color color, Space space) {
  const Vec2 corners[4] = {{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}};
  FillPolygon(corners, color, space);
}

void Graphics::DrawText(const RichText& text, const TextStyle& style, Vec2 position, Space space) {
  if (ClippedAway()) return;
  DrawLayout(text_->Layout(text, style), style, position, space);
}

TextLayout Graphics::LayoutText(std::string_view markup, const TextStyle& style) {
  return text_->Layout(RichText::Parse(markup), style);
}

void Graphics::DrawLayout(const TextLayout& layout, const TextStyle& style, Vec2 position, Space space) {
  if (ClippedAway()) return;
  Vec2 anchor = ToScreen(position, space);
  float align = style.align == TextAlign::Center ? 0.5f : style.align == TextAlign::Right ? 1.0f : 0.0f;
  text_->Draw(layout, style, {anchor.x - layout.boxWidth * align, anchor.y});
}

void Graphics::DrawText(std::string_view markup, const TextStyle& style, Vec2 position, Space space) {
  DrawText(RichText::Parse(markup), style, position, space);
}

Vec2 Graphics::MeasureText(const RichText& text, const TextStyle& style) {
  return text_->Layout(text, style).size;
}

Vec2 Graphics::MeasureText(std::string_view markup, const TextStyle& style) {
  return MeasureText(RichText::Parse(markup), style);
}

}  // namespace tk
