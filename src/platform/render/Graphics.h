// The drawing target: an SDL window with its renderer, or (headless) an ARGB8888 surface with
// SDL's software renderer and no video driver at all. Draws sprites, lines, filled shapes and
// rich text in world space (through the camera, y up) or in pixel space (UI, y down).
// One Graphics per target; textures and fonts it hands out are valid while it lives.
// All calls are for the thread that created it; drawing happens between BeginFrame/EndFrame.
#pragma once
#include <SDL.h>

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Result.h"
#include "platform/render/Camera2D.h"
#include "platform/render/CompositeCache.h"
#include "platform/render/FontSet.h"
#include "platform/render/RichText.h"
#include "platform/render/SpriteCopy.h"
#include "platform/render/TextRenderer.h"
#include "platform/render/TextStyle.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureCache.h"

namespace tk {

// World: units through the camera, y up, rotation counter-clockwise. Screen: pixels from the
// top-left, y down (rotation is still counter-clockwise as seen).
enum class Space { World, Screen };

struct SpriteDraw {
  Vec2 position;            // where the pivot lands
  Vec2 size{1, 1};          // world units or pixels; a 0 side follows the image's aspect, both 0 = image pixels
  float rotation = 0;       // degrees, counter-clockwise, about the pivot
  Vec2 pivot{0.5f, 0.5f};   // (0, 0) the image's lower-left corner, (1, 1) its upper-right
  Color tint = Color::White();
  bool flipX = false, flipY = false;
  Space space = Space::World;
};

struct LineStyle {
  float width = 0.05f;      // world units or pixels (at least one pixel is drawn)
  Color startColor = Color::White();
  Color endColor = Color::White();  // the colour runs from start to end along the length
  bool closed = false;      // also join the last point to the first
  Space space = Space::World;
};

class Graphics {
 public:
  // A window with a renderer (accelerated when possible, else software): w × h pixels, or with
  // fitDisplay the largest portrait window of the play aspect that fits the usable display, at
  // most w × h (WindowFit). In a window the game draws into the play column (WindowFit::Column),
  // with bars around it: Width, Height and every Screen-space position are the column's.
  // `software` draws with SDL's software renderer straight into the window's pixels (for a
  // machine without a GPU, where a GL driver would only draw on the CPU at many times the memory).
  static Result<std::unique_ptr<Graphics>> CreateWindow(const std::string& title, int w, int h,
                                                        bool resizable, bool fitDisplay = false,
                                                        bool software = false);
  // An off-screen w × h target drawn by the software renderer; needs no display.
  static Result<std::unique_ptr<Graphics>> CreateHeadless(int w, int h);
  ~Graphics();
  Graphics(const Graphics&) = delete;
  Graphics& operator=(const Graphics&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  bool IsHeadless() const { return window_ == nullptr; }
  // The SDL renderer's name ("opengl", "software"...), for the log.
  std::string RendererName() const {
    SDL_RendererInfo info{};
    return renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && info.name ? info.name : "?";
  }
  // Reads the window's new pixel size and places the play column in it; call on a resize event
  // (no effect headless, where the whole target is the column).
  void OnResize();
  // The play column in the window's output pixels (headless: the whole target).
  const SDL_Rect& Column() const { return column_; }
  // A point in window coordinates (as SDL's mouse events give them) to column pixels.
  Vec2 WindowToColumn(Vec2 window) const;
  // A point given as fractions of the window (as SDL's touch events give them) to column pixels;
  // headless, fractions of the target.
  Vec2 WindowFractionToColumn(Vec2 fraction) const;

  // Clears the target; starts a frame.
  void BeginFrame(Color clear);
  // Finishes the frame: presents it when windowed, completes the drawing when headless.
  void EndFrame();
  // Writes what has been drawn so far as a PNG file.
  Status SavePng(const std::string& path);
  // The colour of one pixel drawn so far (Clear outside the target). For tests and checks.
  Color ReadPixel(int x, int y);

  void SetCamera(const Camera2D& camera) { camera_ = camera; }
  const Camera2D& Camera() const { return camera_; }
  Vec2 WorldToScreen(Vec2 world) const { return camera_.WorldToScreen(world, width_, height_); }
  Vec2 ScreenToWorld(Vec2 px) const { return camera_.ScreenToWorld(px, width_, height_); }
  float PixelsPerUnit() const { return camera_.PixelsPerUnit(height_); }

  // Draws a texture (from Textures() or the text renderer of this Graphics).
  void DrawSprite(const Texture& texture, const SpriteDraw& draw);
  // Draws an image by resource path, rasterized for its on-screen size; a bad path draws the
  // magenta placeholder (logged once).
  void DrawSprite(std::string_view path, const SpriteDraw& draw);
  // A polyline drawn as quads, so widths over a pixel are real.
  void DrawLine(std::span<const Vec2> points, const LineStyle& style);
  // A filled simple polygon, convex or concave.
  void FillPolygon(std::span<const Vec2> points, Color color, Space space = Space::World);
  // A filled polygon with its closed outline (`edgeWidth` 0: none) over it: ground, walls,
  // panels. When shape caching is on and every colour drawn is opaque, a shape asked for at the
  // same pixels two frames running is rasterized once into the shape cache and copied from
  // then on; the pixels are those of FillPolygon and DrawPolygonOutline.
  void DrawShape(std::span<const Vec2> points, Color fill, Color edge, float edgeWidth,
                 Space space = Space::World);
  // Whether a convex polygon, grown by `grow` pixels (half an opaque edge), covers the centre of
  // every pixel of the target with a pixel to spare: an opaque fill of it hides all under it.
  bool Covers(std::span<const Vec2> points, float grow, Space space = Space::World) const;
  // The renderer lost its textures (a device reset): drops every cached drawing.
  void OnRendererReset();
  // A polygon's closed outline of the given width.
  void DrawPolygonOutline(std::span<const Vec2> points, float width, Color color,
                          Space space = Space::World);
  void FillCircle(Vec2 center, float radius, Color color, Space space = Space::World);
  // A rectangle (x, y: lower-left in world space, top-left in screen space).
  void FillRect(const Rect& rect, Color color, Space space = Space::Screen);

  // Draws rich text; the position is the top of the block, at its left edge, centre or right
  // edge as the style aligns. In world space only the position goes through the camera.
  void DrawText(const RichText& text, const TextStyle& style, Vec2 position, Space space = Space::Screen);
  // Parses markup (tags as RichText understands them) and draws it.
  void DrawText(std::string_view markup, const TextStyle& style, Vec2 position, Space space = Space::Screen);
  // Lays markup out once, to be drawn again each frame with DrawLayout while nothing it depends
  // on changes (the text, the style, FontSerial()).
  TextLayout LayoutText(std::string_view markup, const TextStyle& style);
  void DrawLayout(const TextLayout& layout, const TextStyle& style, Vec2 position, Space space = Space::Screen);
  // Names the fonts in use, unique across every Graphics of the process; changes whenever the
  // fonts do (SetFonts): layouts made under another serial are stale.
  int FontSerial() const { return fontSerial_; }
  // The size in pixels the text takes (widest line, total height).
  Vec2 MeasureText(const RichText& text, const TextStyle& style);
  Vec2 MeasureText(std::string_view markup, const TextStyle& style);

  // Clipping (UI masks): draws are confined to the screen-pixel rectangle, intersected with the
  // clip already in force, until the matching PopClip. Calls must balance within a frame;
  // BeginFrame drops any clip left over.
  void PushClip(const Rect& screenRect);
  void PopClip();
  // The clip in force (screen pixels), if any.
  std::optional<Rect> CurrentClip() const;

  // Render targets. CreateTarget makes a transparent w × h texture (null when SDL refuses);
  // PushTarget sends drawing to it until the matching PopTarget, which restores whatever was
  // drawn into before (the frame, or an outer target). The caller keeps the texture alive
  // until then. Inside a target, Screen space is its pixels; World space still maps to the frame.
  std::unique_ptr<Texture> CreateTarget(int w, int h, std::string source);
  bool PushTarget(const Texture& target);
  void PopTarget();
  // Sets the pixels of the current target (frame or texture) to `color`, without blending:
  // all of them, or those of `rect` (target pixels).
  void Clear(Color color, const SDL_Rect* rect = nullptr);
  // A target of at least w × h pixels kept by this Graphics for composing (contents undefined);
  // grows as asked, valid until the next call. Null when SDL refuses.
  const Texture* ScratchTarget(int w, int h);
  // A texture from ARGB8888 rows (straight alpha, `stride` pixels apart); null when refused.
  std::unique_ptr<Texture> CreateTexture(const uint32_t* argb, int w, int h, int stride, std::string source);
  // Copies a rectangle of the current target as ARGB8888 rows into `out` (resized); false when
  // the rectangle leaves the target or SDL refuses.
  bool ReadPixels(const SDL_Rect& rect, std::vector<uint32_t>& out);

  // A composite of ARGB8888 rows (straight alpha, `stride` pixels apart) in the form this
  // Graphics draws fastest: a surface for the headless software target, else a texture.
  // Empty (no image) when SDL refuses.
  Composite MakeComposite(const uint32_t* argb, int w, int h, int stride, Vec2 anchor, std::string source);
  // Draws a composite unrotated at its own size, its anchor at the pixel `at` (screen), tinted.
  // False when it cannot be drawn here (a surface with a tint, into a pushed target or a
  // clipped frame): the caller draws the same picture another way.
  bool DrawComposite(const Composite& composite, SDL_Point at, Color tint);
  // Off: composites made from now on are textures even headless, as with a window (for tests
  // and comparisons). On by default.
  void SetDirectBlits(bool on) { directBlits_ = on; }

  // The shape cache (DrawShape, DrawLine) and the scaled images (ScaledImages); on by default.
  // Off fills every shape and lets SDL scale every image, as a reference for the cached look.
  void SetDrawCaching(bool on) { drawCaching_ = on; }
  bool DrawCaching() const { return drawCaching_; }
  // Whether the world and the UI skip what a full-screen opaque layer above covers (read by
  // RenderSystem and UiSystem); on by default. Off draws every layer.
  void SetSkipCovered(bool on) { skipCovered_ = on; }
  bool SkipCovered() const { return skipCovered_; }
  // Rasterized shapes of this Graphics, keyed by their screen points and colours; bounded
  // (kShapeCacheBytes by default, least recently used first out).
  CompositeCache& Shapes() { return *shapes_; }
  static constexpr size_t kShapeCacheBytes = size_t(16) << 20;
  // Images by path drawn on a software target scaled across an edge of it, or turned or
  // flipped, kept as drawn (what SDL would otherwise scale and turn through fresh surfaces on
  // every draw), and on the headless target every upright, untinted image by path at the size
  // it is drawn at, kept as runs (DrawRuns); bounded like the shapes (kScaledCacheBytes), least
  // recently used first out. Keyed by the drawn size: an image drawn at a new size is kept anew.
  CompositeCache& ScaledImages() { return *scaled_; }
  static constexpr size_t kScaledCacheBytes = size_t(16) << 20;

  // While set, every image copy (sprites, text runs, composites) is appended to `log`; null
  // stops. For the reference benchmark and checks; the log must outlive the recording.
  void RecordCopies(std::vector<SpriteCopy>* log);
  // What the frame drew so far (reset by BeginFrame).
  struct FrameStats {
    int copies = 0;        // image copies (sprites, text runs, composites, cached shapes)
    int fills = 0;         // polygon and line geometry submitted
    int shapesCached = 0;  // shapes drawn from the shape cache
  };
  FrameStats Stats() const { return {tally_.copies, fills_, shapesCached_}; }
  // The SDL renderer, for the reference benchmark that draws straight through it.
  SDL_Renderer* SdlRenderer() const { return renderer_; }

  TextureCache& Textures() { return *textures_; }
  // Composed drawings (figure poses) of this Graphics; see CompositeCache.
  CompositeCache& Composites() { return *composites_; }
  TextRenderer& Text() { return *text_; }
  // Replaces the fonts (null turns text off); text textures are dropped.
  void SetFonts(std::unique_ptr<FontSet> fonts);
  FontSet* Fonts() const { return fonts_.get(); }

 private:
  Graphics() = default;
  Status Init();  // caches, fonts, blend mode: after the renderer exists
  static int NextFontSerial();
  Vec2 ToScreen(Vec2 p, Space space) const { return space == Space::World ? WorldToScreen(p) : p; }
  float ToPixels(float v, Space space) const { return space == Space::World ? v * PixelsPerUnit() : v; }
  std::vector<Vec2>& ScreenPoints(std::span<const Vec2> points, Space space);
  void Submit();
  void DrawTexture(const Texture& texture, const SpriteDraw& draw, std::string_view path);
  // On the headless target: the image of `path`, upright and untinted, in the whole-pixel
  // rectangle SDL makes of `dst`, copied straight onto the target through the runs of its
  // pixels at that size, to the bit as SDL would copy it (BlitRuns). False when it is not kept
  // (yet) or SDL's copy is not one of those BlitRuns stands in for: the caller lets SDL draw it.
  bool DrawRuns(const Texture& texture, std::string_view path, const SDL_FRect& dst);
  // Whether a straight copy onto surface_ lands where SDL's would (no target pushed, no
  // viewport offset, no render scale).
  bool StraightBlits() const;
  // The entry DrawRuns copies: the image of `path` (in `format`) at `size`, stored under shapeKey_.
  const Composite* KeepRuns(const Texture& texture, std::string_view path, SDL_Point size, uint32_t format);
  // The image of `path` scaled to `size` as SDL's software renderer scales one that crosses the
  // edge of its target; null when it is not kept (yet).
  const Texture* ScaledCopy(const Texture& texture, std::string_view path, SDL_Point size);
  // The image of `path` drawn in the whole-pixel rectangle `r` turned by `angle` (SDL's sense)
  // about `pivot` and flipped, as SDL's software renderer draws it, cropped; its anchor is the
  // rectangle's top-left within it. Null when it is not kept (yet).
  const Composite* TurnedCopy(const Texture& texture, std::string_view path, const SDL_Rect& r, double angle,
                              SDL_FPoint pivot, int flip);
  void Copy(SDL_Texture* texture, const SDL_FRect& dst, double angle, const SDL_FPoint* center, int flip,
            SDL_Color tint);
  // The shape cache's two steps around building a shape's vertices from points_: the copy
  // when the shape is there (true: drawn), then the fill or the rasterized copy.
  bool FromShapeCache(bool exact, char kind, std::span<const Color> colours, float widthPx);
  void SubmitShape();
  bool DrawShapeCached();

  SDL_Window* window_ = nullptr;
  SDL_Surface* surface_ = nullptr;  // headless target
  SDL_Renderer* renderer_ = nullptr;
  int width_ = 0, height_ = 0;  // the play column's
  SDL_Rect column_{0, 0, 0, 0};
  Camera2D camera_;
  std::shared_ptr<void> alive_;  // expires just before the renderer goes
  std::unique_ptr<TextureCache> textures_;
  std::unique_ptr<CompositeCache> composites_;
  std::unique_ptr<CompositeCache> shapes_, scaled_;
  std::string shapeKey_;
  bool shapeCacheable_ = false;
  std::vector<uint64_t> shapesSeen_, shapesSeenBefore_;  // key hashes asked for this and last frame
  // Notes shapeKey_ as asked for this frame; whether it was asked for last frame too (a drawing
  // that changes every frame is not worth keeping).
  bool AskedLastFrame();
  std::vector<uint32_t> shapePixels_;
  CopyTally tally_;
  int fills_ = 0, shapesCached_ = 0;
  bool drawCaching_ = true;
  bool skipCovered_ = true;
  bool software_ = false;  // SDL's software renderer draws the frame
  int fontSerial_ = 0;     // unique among every Graphics's fonts (see FontSerial)
  std::vector<SDL_Texture*> targets_;  // what PopTarget goes back to
  std::unique_ptr<Texture> scratch_;
  std::unique_ptr<FontSet> fonts_;
  std::unique_ptr<TextRenderer> text_;
  std::vector<Vec2> points_;
  std::vector<SDL_Vertex> vertices_;
  std::vector<SDL_Rect> clips_;  // the intersected clip of each PushClip level
  void ApplyClip();
  bool ClippedAway() const;  // an empty clip is in force: nothing is drawn
  bool videoStarted_ = false;
  bool directBlits_ = true;
};

}  // namespace tk
