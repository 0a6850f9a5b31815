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
  // The real-time loop of the window, until quit is asked. Returns the exit status. In the web
  // build it hands the frames to the browser (WebPage) and does not return: the page lives on.
  int RunWindowed();
  // One frame of the window's loop: events, then a frame of the real time since the last one.
  // False (and no frame) once the window or the game asks to stop.
  bool WindowFrame();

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
  bool PumpEvents();  // windowed: false once the window asks to close
  // A touch as the pointer: the first finger down is the pointer until it lifts; SDL's mouse
  // events made from touches are dropped so a tap is not seen twice.
  void OnFinger(const SDL_TouchFingerEvent& finger, uint32_t type);
  Vec2 Pixels(int x, int y) const;  // a point of the window's events in the target's pixels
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
  uint64_t lastFrame_ = 0;               // the performance counter at the last window frame
  std::optional<int64_t> finger_;        // the finger that is the pointer
};

}  // namespace tk
