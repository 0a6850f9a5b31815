// GameLoader: the loader scene. It shows the logo ("logo2" once, then "logo_idle" looping), a
// progress bar and the "LOADING" text with its dots, while it builds the main scene's tree in
// stages from its first frame: first every prefab and screen the main scene file names (one file
// a frame), then the main scene itself. The bar shows from 0.1 s on (files loaded / files to
// load). Once the tree is built and the bar has shown, the main scene is adopted at once, so its
// start-up sequence runs while the loader finishes: the bar stays full on top (the loader's
// canvas sorts above the main scene's) for 0.3 s, then the loader destroys its own objects (this
// one included). The main scene's start-up wait counts from the loader's first frame
// (startedAt). Scene object at the root of the loader scene; lives until then. A main scene that
// cannot be built (a broken screen or scene file) is named on the loader screen instead of the
// bar, and the game stops there (Fail).
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

class GameLoader : public tk::Component {
  TK_COMPONENT(GameLoader, tk::Component)
 public:
  static constexpr float kStartDelay = 0.1f, kEndDelay = 0.3f, kDotSeconds = 0.15f;

  std::string mainScene = "scenes/Main";
  tk::Ref<tk::Text> loadingText;
  tk::Ref<tk::Image> bar;
  tk::Ref<tk::SkeletonAnimation> logo;
  std::string loadingKey = "/Home/LoadingText";  // the word the dots follow
  float progress = 0;  // 0..1, the bar: files loaded / files to load, shown from kStartDelay on
  bool done = false;   // the main scene has been adopted
  double startedAt = 0;  // game time of the loader's first frame: where start-up begins
  std::string error;     // why the main scene could not be built ("" while none): shown in place of the bar

  void Start() override;

  // The prefab and screen paths a scene file names, in file order, each once.
  static std::vector<std::string> PrefabsOf(const std::string& sceneText);
  // The loading text at step i of the dot cycle: no dot, one, two, three, two, one.
  static std::string LoadingLine(const std::string& word, int step);

 private:
  tk::Sequence DoLoading();
  tk::Sequence DoShowBar();
  tk::Sequence DoLoadingText();
  void SetBar(float value);
  // The main scene cannot be built: shows why on the loader screen and reports it
  // (tk::AppInfo::ReportFatal: a headless run stops with status 2).
  void Fail(const tk::Error& e);
  void SetLoaded(float value);  // loading progress; reaches the bar once it shows
  float loaded_ = 0;
  bool barShown_ = false;
};
