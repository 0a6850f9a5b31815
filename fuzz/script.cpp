// The automation script reader: every line is read and run against a small host (an empty scene
// with one object, frames that cost nothing, no files written), so what is fuzzed is the reading,
// the argument checks and the commands' handling of what they are given.
#include <map>
#include <sstream>

#include "fuzz/FuzzSupport.h"
#include "platform/app/AppInfo.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {
class Host : public tk::AutomationHost {
 public:
  Host() { scene_.Adopt(std::make_unique<tk::GameObject>("Main")); }
  tk::Scene& scene() override { return scene_; }
  // A script may wait as long as it likes; the fuzz run stops it after a minute of game time.
  void AdvanceFrame() override {
    scene_.Tick(tk::ScriptRunner::kFrameTime);
    if (++frames_ == 3600) tk::AppInfo::ReportFatal("the fuzz host's frame budget is spent");
  }
  void PointerDown(tk::Vec2) override {}
  void PointerMove(tk::Vec2) override {}
  void PointerUp(tk::Vec2) override {}
  void PressBack() override {}
  void Wheel(float) override {}
  void Draw() override {}
  tk::Vec2 ScreenSize() override { return {540, 960}; }
  tk::Vec2 WorldToScreen(tk::Vec2 w) override { return {270 + w.x * 54, 480 - w.y * 54}; }
  std::optional<tk::Rect> ScreenRectOf(tk::GameObject&) override { return std::nullopt; }
  tk::Status Screenshot(const std::string& file) override { return tk::Error{file, "", "no screen here"}; }
  std::optional<int> PrefInt(const std::string& key) override {
    auto it = ints_.find(key);
    return it == ints_.end() ? std::nullopt : std::optional<int>(it->second);
  }
  std::optional<std::string> PrefString(const std::string& key) override {
    auto it = strings_.find(key);
    return it == strings_.end() ? std::nullopt : std::optional<std::string>(it->second);
  }
  void SetPrefInt(const std::string& key, int value) override { ints_[key] = value; }
  void SetPrefString(const std::string& key, const std::string& value) override { strings_[key] = value; }

 private:
  tk::Scene scene_;
  int frames_ = 0;
  std::map<std::string, int> ints_;
  std::map<std::string, std::string> strings_;
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLog();
  tk::AppInfo::Reset();
  tk::AppInfo::SetHeadless(true);
  Host host;
  std::ostringstream out, err;
  tk::ScriptRunner runner(host, out, err);
  (void)runner.Run(fuzz::Bytes(data, size), "fuzz.txt");
  return 0;
}
