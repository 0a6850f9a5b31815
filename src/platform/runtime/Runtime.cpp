#include "platform/runtime/Runtime.h"

#include "platform/runtime/FieldOverlay.h"
#include "platform/runtime/WebPage.h"

#include <SDL.h>

#include <climits>
#include <filesystem>
#include <cstdio>

#include "platform/app/AppInfo.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Assets.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/input/Input.h"
#include "platform/input/PointerSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/physics/PhysicsSystem.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/Renderer.h"
#include "platform/save/BrowserSaves.h"
#include "platform/save/PreferenceStore.h"
#include "platform/text/Localization.h"
#include "platform/ui/UiSystem.h"

namespace tk {
namespace {
Runtime* g_runtime = nullptr;
constexpr std::string_view kLog = "runtime";

// The sorting order an object is seen at: its own renderer's, else its nearest ancestor's.
int SortingOrderOf(GameObject* o) {
  for (GameObject* p = o; p; p = p->parent())
    if (auto* r = p->GetComponent<Renderer>()) return r->sortingOrder;
  return INT_MIN;
}

// Whether the machine has a graphics device a GL driver would draw on (Linux: a render node or
// the NVIDIA driver's device); elsewhere a GPU is assumed.
bool HasGpuDevice() {
#ifdef __linux__
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidia0", ec)) return true;
  for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", ec))
    if (entry.path().filename().string().rfind("renderD", 0) == 0) return true;
  return false;
#else
  return true;
#endif
}

bool SoftwareWindow(RuntimeOptions::WindowRenderer choice) {
  if (choice != RuntimeOptions::WindowRenderer::Auto) return choice == RuntimeOptions::WindowRenderer::Software;
  const char* asked = SDL_getenv("SDL_RENDER_DRIVER");
  return !(asked && *asked) && !HasGpuDevice();
}

// Composed drawings kept in a window, where every frame is drawn (figure poses: about 200 of a
// crowd's size fit; a headless run draws only its screenshots).
constexpr size_t kWindowComposites = size_t(8) << 20;

GameObject* TopmostCollider(Scene&, Vec2 world) {
  GameObject* best = nullptr;
  int bestOrder = INT_MIN;
  uint64_t bestId = 0;
  for (Collider2D* c : Physics2D::OverlapPointAll(world)) {
    GameObject* o = c->gameObject();
    int order = SortingOrderOf(o);
    if (!best || order > bestOrder || (order == bestOrder && o->InstanceId() > bestId)) {
      best = o;
      bestOrder = order;
      bestId = o->InstanceId();
    }
  }
  return best;
}
}  // namespace

Runtime* Runtime::Current() { return g_runtime; }

Result<std::unique_ptr<Runtime>> Runtime::Create(const RuntimeOptions& options) {
  if (g_runtime) return Error{"", "", "a runtime is already running"};
  std::unique_ptr<Runtime> rt(new Runtime());
  g_runtime = rt.get();
  if (auto s = rt->Open(options); !s) return s.error();
  return rt;
}

Status Runtime::Open(const RuntimeOptions& options) {
  options_ = options;
  // 1. Where things are, and the deterministic parts of headless runs.
  if (!options.assetsDir.empty()) Assets::SetRoot(options.assetsDir);
  std::error_code ec;
  if (!std::filesystem::is_directory(Assets::Root(), ec))
    return Error{Assets::Root().string(), "", "the assets folder does not exist"};
  AppInfo::SetHeadless(options.headless);
  AppInfo::WatchStopSignals();
  if (options.now) Clock::Set(*options.now);
  if (options.seed || options.headless) Random::Global().Seed(options.seed.value_or(1));

  // 2. The saves: the game does not start without a store it can write. A damaged one is kept
  // aside and a fresh one started (the home screen tells the player).
  std::filesystem::path dir = options.dataDir.empty() ? PreferenceStore::DefaultFolder() : options.dataDir;
  auto store = PreferenceStore::OpenOrSetAside(dir / PreferenceStore::kFileName);
  if (!store) return Error{store.error().file, "", "cannot keep saves here: " + store.error().message};
  prefs_ = std::move(*store);
  PreferenceStore::SetCurrent(prefs_.get());
  // In a browser: the writes that may not have reached its storage before the last reload, and
  // a word in the log when the browser keeps nothing (the page tells the player).
  BrowserSaves::Replay(*prefs_);
  if (!BrowserSaves::Durable())
    Log::Warn(kLog, "this browser keeps no saves for the page: progress lasts until the page closes");

  // 3. Drawing target and sound.
  if (options.headless) {
    auto g = Graphics::CreateHeadless(options.width, options.height);
    if (!g) return g.error();
    graphics_ = std::move(*g);
  } else {
    auto g = Graphics::CreateWindow(options.title, options.width, options.height, true, options.fitDisplay,
                                    SoftwareWindow(options.renderer));
    if (!g) return g.error();
    graphics_ = std::move(*g);
    graphics_->Composites().SetMaxBytes(kWindowComposites);
    sdlVideo_ = true;
    Log::Info(kLog, "window drawn by SDL's " + graphics_->RendererName() + " renderer");
  }
  if (auto a = AudioSystem::Open(options.headless)) audio_ = std::move(*a);
  else Log::Warn(kLog, a.error().ToString());

  // 4. Texts in the saved language (the language dialog makes the first choice).
  texts_ = std::make_unique<Localization>();
  if (auto s = texts_->LoadAll(); !s) Log::Warn(kLog, s.error().ToString());
  const std::string lang = prefs_->GetString("Language", "en");
  if (auto s = texts_->SetLanguage(lang); !s) Log::Warn(kLog, "saved language \"" + lang + "\" unknown; using English");

  // 5. The scene and its systems.
  scene_ = std::make_unique<Scene>();
  scene_->MakeCurrent();
  physics_ = std::make_unique<PhysicsSystem>(*scene_);
  pointer_ = std::make_unique<PointerSystem>();
  render_ = std::make_unique<RenderSystem>();
  ui_ = std::make_unique<UiSystem>();
  fieldOverlay_ = std::make_unique<FieldOverlay>();
  pointer_->uiHitTest = [this](Scene& s, Vec2 p) { return ui_->HitTest(s, p); };
  pointer_->worldHitTest = TopmostCollider;
  scene_->AddSystem(pointer_.get());
  Input::Reset();
  Input::screenToWorld = [this](Vec2 px) { return graphics_->ScreenToWorld(px); };
  SceneLoader::layerByName = [](std::string_view n) { return Physics2D::Layers().IndexOf(n); };
  return {};
}

Runtime::~Runtime() {
  // The scene's objects go first (their components still talk to physics, sound and saves), then
  // the systems, then the empty scene.
  if (scene_) scene_->DestroyAll();
  if (scene_ && pointer_) scene_->RemoveSystem(pointer_.get());
  physics_.reset();
  scene_.reset();
  Input::screenToWorld = nullptr;
  texts_.reset();
  audio_.reset();
  graphics_.reset();
  if (prefs_ && PreferenceStore::Current() == prefs_.get()) PreferenceStore::SetCurrent(nullptr);
  prefs_.reset();
  if (g_runtime == this) g_runtime = nullptr;
}

void Runtime::Frame(float dt, bool draw) {
  SyncCamera();  // pointer positions go through this frame's camera
  Input::BeginFrame();
  ui_->Fit(*scene_, graphics_->Width(), graphics_->Height());
  scene_->Tick(dt);
  if (draw) {
    Draw();
    graphics_->EndFrame();
  }
}

void Runtime::Draw() {
  render_->DrawWorld(*scene_, *graphics_, ui_->HidesWorld(*scene_, *graphics_));
  ui_->Draw(*scene_, *graphics_);
  if (fieldOverlay_->visible) {
    const Vec2 p = Input::mousePosition();
    GameObject* o = ui_->HitTest(*scene_, p);
    if (!o) o = TopmostCollider(*scene_, graphics_->ScreenToWorld(p));
    fieldOverlay_->Inspect(o);
    fieldOverlay_->Draw(*graphics_);
  }
}

bool Runtime::PumpEvents() {
  SDL_Event e;
  bool open = true;
  while (SDL_PollEvent(&e)) {
    switch (e.type) {
      case SDL_QUIT: open = false; break;
      case SDL_KEYDOWN:
        if (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_AC_BACK) Input::QueueBack();
        if (e.key.keysym.sym == SDLK_F1) fieldOverlay_->Toggle();
        break;
      // Pointer positions from the window into the play column (a click on a bar lands outside);
      // the mouse events SDL makes from touches are dropped (the finger is the pointer).
      case SDL_MOUSEBUTTONDOWN:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::QueuePointer(PointerPhase::Down, graphics_->WindowToColumn({float(e.button.x), float(e.button.y)}));
        break;
      case SDL_MOUSEBUTTONUP:
        if (e.button.which == SDL_TOUCH_MOUSEID) break;
        if (e.button.button == SDL_BUTTON_LEFT)
          Input::QueuePointer(PointerPhase::Up, graphics_->WindowToColumn({float(e.button.x), float(e.button.y)}));
        break;
      case SDL_MOUSEMOTION:
        if (e.motion.which != SDL_TOUCH_MOUSEID)
          Input::QueuePointer(PointerPhase::Move, graphics_->WindowToColumn({float(e.motion.x), float(e.motion.y)}));
        break;
      case SDL_FINGERDOWN:
      case SDL_FINGERMOTION:
      case SDL_FINGERUP: OnFinger(e.tfinger, e.type); break;
      case SDL_MOUSEWHEEL: Input::QueueWheel(float(e.wheel.y)); break;
      case SDL_WINDOWEVENT:
        switch (e.window.event) {
          case SDL_WINDOWEVENT_SIZE_CHANGED: graphics_->OnResize(); break;
          case SDL_WINDOWEVENT_MINIMIZED:
          case SDL_WINDOWEVENT_HIDDEN: SetHidden(true); break;
          case SDL_WINDOWEVENT_RESTORED:
          case SDL_WINDOWEVENT_MAXIMIZED:
          case SDL_WINDOWEVENT_SHOWN:
          case SDL_WINDOWEVENT_EXPOSED: SetHidden(false); break;
          default: break;
        }
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) AppInfo::SetBackground(true);
        if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED && !hidden_) AppInfo::SetBackground(false);
        break;
      default: break;
    }
  }
  return open;
}

void Runtime::OnFinger(const SDL_TouchFingerEvent& f, uint32_t type) {
  // Finger positions are fractions of the window.
  const Vec2 at = graphics_->WindowFractionToColumn({f.x, f.y});
  if (type == SDL_FINGERDOWN) {
    if (finger_) return;  // a second finger does not move the pointer
    finger_ = f.fingerId;
    Input::QueuePointer(PointerPhase::Down, at);
  } else if (finger_ && *finger_ == f.fingerId) {
    Input::QueuePointer(type == SDL_FINGERUP ? PointerPhase::Up : PointerPhase::Move, at);
    if (type == SDL_FINGERUP) finger_.reset();
  }
}

bool Runtime::WindowFrame() {
  if (!PumpEvents() || AppInfo::QuitRequested()) return false;
  const uint64_t now = SDL_GetPerformanceCounter();
  const float dt = float(double(now - lastFrame_) / double(SDL_GetPerformanceFrequency()));
  lastFrame_ = now;
  if (hidden_) return true;  // nothing drawn and no time passing for the game
  Frame(std::min(dt, 0.1f), true);
  ++loopCounts_.frames;
  return true;
}

void Runtime::SetHidden(bool hidden) {
  if (hidden == hidden_) return;
  EndStretch();
  hidden_ = hidden;
  // The desktop's convention: what is not seen is not heard either.
  if (audio_) audio_->SetDevicePaused(hidden);
  AppInfo::SetBackground(hidden);
}

void Runtime::EndStretch() {
  // One line for each shown or hidden stretch of the window (half a second or more; the window
  // system flickers between the two while a window opens): what the loop did in it.
  const uint64_t now = SDL_GetPerformanceCounter();
  if (stretchStart_ != 0 && double(now - stretchStart_) >= 0.5 * double(SDL_GetPerformanceFrequency())) {
    const double s = double(now - stretchStart_) / double(SDL_GetPerformanceFrequency());
    char line[160];
    if (hidden_)
      std::snprintf(line, sizeof line, "hidden %.2f s: %llu wake-ups, nothing drawn", s,
                    (unsigned long long)(loopCounts_.hiddenWakes - stretchWakes_));
    else
      std::snprintf(line, sizeof line, "shown %.2f s: %llu frames (%.1f a second)", s,
                    (unsigned long long)(loopCounts_.frames - stretchFrames_),
                    s > 0 ? double(loopCounts_.frames - stretchFrames_) / s : 0.0);
    Log::Info(kLog, line);
  }
  stretchStart_ = now;
  stretchFrames_ = loopCounts_.frames;
  stretchWakes_ = loopCounts_.hiddenWakes;
}

int Runtime::RunWindowed() {
#ifdef __EMSCRIPTEN__
  lastFrame_ = SDL_GetPerformanceCounter();
  WebPage::RunFrames(*this);  // does not return
#endif
  const double freq = double(SDL_GetPerformanceFrequency());
  uint64_t last = SDL_GetPerformanceCounter();
  double deadline = double(last) / freq;  // when the next frame is due, in seconds
  stretchStart_ = 0;
  EndStretch();
  while (PumpEvents() && !AppInfo::QuitRequested()) {
    if (hidden_) {
      // Nothing to draw and no time passing for the game: sleep until an event (the window
      // shown again, a quit), waking now and then for a stop signal.
      SDL_WaitEventTimeout(nullptr, 250);
      ++loopCounts_.hiddenWakes;
      last = SDL_GetPerformanceCounter();
      deadline = double(last) / freq;
      continue;
    }
    const uint64_t now = SDL_GetPerformanceCounter();
    const float dt = float(double(now - last) / freq);
    last = now;
    Frame(std::min(dt, 0.1f), true);
    ++loopCounts_.frames;
    // Frames at the target rate on a steady beat; a late frame starts the beat again.
    const double frame = 1.0 / std::max(1, AppInfo::TargetFrameRate());
    deadline += frame;
    const double t = double(SDL_GetPerformanceCounter()) / freq;
    if (t < deadline) SDL_Delay(uint32_t((deadline - t) * 1000.0));
    else if (t > deadline + frame) deadline = t;
  }
  EndStretch();
  if (AppInfo::StopSignal()) return 128 + AppInfo::StopSignal();
  return AppInfo::FatalMessage().empty() ? 0 : 2;
}

void Runtime::PointerDown(Vec2 s) { Input::QueuePointer(PointerPhase::Down, s); }
void Runtime::PointerMove(Vec2 s) { Input::QueuePointer(PointerPhase::Move, s); }
void Runtime::PointerUp(Vec2 s) { Input::QueuePointer(PointerPhase::Up, s); }
void Runtime::PressBack() { Input::QueueBack(); }
void Runtime::Wheel(float notches) { Input::QueueWheel(notches); }

Vec2 Runtime::WorldToScreen(Vec2 world) {
  SyncCamera();  // the camera may have moved since the last frame
  return graphics_->WorldToScreen(world);
}

void Runtime::SyncCamera() {
  if (Camera* cam = scene_->FindFirst<Camera>()) graphics_->SetCamera(cam->View());
}

Vec2 Runtime::ScreenSize() { return {float(graphics_->Width()), float(graphics_->Height())}; }

std::optional<Rect> Runtime::ScreenRectOf(GameObject& o) {
  ui_->Fit(*scene_, graphics_->Width(), graphics_->Height());
  return UiSystem::ScreenRectOf(o);
}

Status Runtime::Screenshot(const std::string& file) {
  Draw();
  std::error_code ec;
  std::filesystem::path p(file);
  if (p.has_parent_path()) std::filesystem::create_directories(p.parent_path(), ec);
  return graphics_->SavePng(file);
}

std::optional<int> Runtime::PrefInt(const std::string& key) {
  if (!prefs_->HasKey(key)) return std::nullopt;
  const int a = prefs_->GetInt(key, 0), b = prefs_->GetInt(key, 1);
  if (a != b) return std::nullopt;  // a string is stored under this key
  return a;
}

std::optional<std::string> Runtime::PrefString(const std::string& key) {
  if (!prefs_->HasKey(key)) return std::nullopt;
  const std::string a = prefs_->GetString(key, "\x01"), b = prefs_->GetString(key, "\x02");
  if (a != b) return std::nullopt;
  return a;
}

void Runtime::SetPrefInt(const std::string& key, int v) { prefs_->SetInt(key, v); }
void Runtime::SetPrefString(const std::string& key, const std::string& v) { prefs_->SetString(key, v); }

}  // namespace tk
