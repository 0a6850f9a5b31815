// The running game's engine: the saves, the window (or the headless target), audio, texts, the
// main scene with its physics, pointer and UI systems, and the frame loop. It is also what the
// automation language drives. One Runtime per process; it owns everything it opens.
#pragma once
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "platform/automation/AutomationHost.h"
#include "platform/core/DateTime.h"
#include "platform/core/Result.h"

struct SDL_TouchFingerEvent;

namespace tk {

class AudioSystem;
class Graphics;
class Localization;
class PhysicsSystem;
class PointerSystem;
class PreferenceStore;
class RenderSystem;
class Scene;
class UiSystem;
class FieldOverlay;

struct RuntimeOptions {
  std::filesystem::path dataDir;    // empty: PreferenceStore::DefaultFolder()
  std::filesystem::path assetsDir;  // empty: the built-in assets folder
  std::optional<uint64_t> seed;     // headless runs default to 1
  std::optional<DateTime> now;
  int width = 540, height = 960;
  // A window opens at the largest portrait size of the play aspect that fits the usable display,
  // at most width × height (false: exactly width × height, as --size asks). Headless: no effect.
  bool fitDisplay = true;
  // How a window draws: Auto is the GPU where the machine has one, else SDL's software renderer
  // straight into the window (a virtual display, a machine without a graphics card: a GL driver
  // there draws on the CPU too, at many times the memory). SDL_RENDER_DRIVER, when set, decides.
  enum class WindowRenderer { Auto, Gpu, Software };
  WindowRenderer renderer = WindowRenderer::Auto;
  bool headless = false;
  std::string title = "Tollkeep";
};

class Runtime : public AutomationHost {
 public:
  static constexpr float kFixedFrame = 1.0f / 60.0f;

  // Opens everything. Fails (with the reason) when the data folder cannot be written, the
  // window cannot be made, or the assets folder is missing: the game must not start then.
  static Result<std::unique_ptr<Runtime>> Create(const RuntimeOptions& options);
  ~Runtime() override;

  Scene& scene() override { return *scene_; }
  Graphics& graphics() { return *graphics_; }
  PreferenceStore& prefs() { return *prefs_; }
  Localization& texts() { return *texts_; }
  AudioSystem* audio() { return audio_.get(); }
  UiSystem& ui() { return *ui_; }
  FieldOverlay& fieldOverlay() { return *fieldOverlay_; }
  const RuntimeOptions& options() const { return options_; }
  static Runtime* Current();

  // One frame of dt real seconds: input, the scene's frame, and (when windowed or asked) drawing.
  void Frame(float dt, bool draw);
  // Draws the current state (world, then UI) into the target.
  void Draw() override;
  // The real-time loop of the window, until quit is asked: frames at the target rate while the
  // window shows; while it is minimised or hidden nothing is drawn or played (the scene's clock
  // stands still, the sound device pauses) and the loop sleeps until it shows again.
  // Returns the exit status. In the web build it hands the frames to the browser (WebPage) and
  // does not return: the page lives on.
  int RunWindowed();
  // One frame of the window's loop as the browser asks for it: events, then a frame of the real
  // time since the last one (none while hidden). False once the window or the game asks to stop.
  bool WindowFrame();
  // What the windowed loop did: frames run, and wake-ups while hidden. Each shown or hidden
  // stretch of the window also logs a line with its length and frames (for the figures).
  struct LoopCounts {
    uint64_t frames = 0, hiddenWakes = 0;
  };
  const LoopCounts& loopCounts() const { return loopCounts_; }
  // Takes the window's waiting events (pointer positions into the play column, the back key,
  // resizes, minimising); false once the window asks to close. The windowed loop calls it.
  bool PumpEvents();
  // Whether the window is minimised or hidden (false headless).
  bool WindowHidden() const { return hidden_; }

  // AutomationHost.
  void AdvanceFrame() override { Frame(kFixedFrame, !options_.headless); }
  void PointerDown(Vec2 screen) override;
  void PointerMove(Vec2 screen) override;
  void PointerUp(Vec2 screen) override;
  void PressBack() override;
  void Wheel(float notches) override;
  Vec2 ScreenSize() override;
  Vec2 WorldToScreen(Vec2 world) override;
  std::optional<Rect> ScreenRectOf(GameObject& uiElement) override;
  Status Screenshot(const std::string& file) override;
  std::optional<int> PrefInt(const std::string& key) override;
  std::optional<std::string> PrefString(const std::string& key) override;
  void SetPrefInt(const std::string& key, int value) override;
  void SetPrefString(const std::string& key, const std::string& value) override;

 private:
  Runtime() = default;
  Status Open(const RuntimeOptions& options);
  // A touch as the pointer: the first finger down is the pointer until it lifts; SDL's mouse
  // events made from touches are dropped so a tap is not seen twice.
  void OnFinger(const SDL_TouchFingerEvent& finger, uint32_t type);
  void SetHidden(bool hidden);
  void EndStretch();  // logs the shown or hidden stretch that ends now
  void SyncCamera();

  RuntimeOptions options_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<Graphics> graphics_;
  std::unique_ptr<AudioSystem> audio_;
  std::unique_ptr<Localization> texts_;
  std::unique_ptr<Scene> scene_;
  std::unique_ptr<PhysicsSystem> physics_;
  std::unique_ptr<PointerSystem> pointer_;
  std::unique_ptr<RenderSystem> render_;
  std::unique_ptr<UiSystem> ui_;
  std::unique_ptr<FieldOverlay> fieldOverlay_;
  bool sdlVideo_ = false;
  uint64_t lastFrame_ = 0;         // the performance counter at the last frame the browser asked for
  std::optional<int64_t> finger_;  // the finger that is the pointer
  bool hidden_ = false;
  LoopCounts loopCounts_;
  uint64_t stretchStart_ = 0, stretchFrames_ = 0, stretchWakes_ = 0;
};

}  // namespace tk
