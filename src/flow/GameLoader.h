// GameLoader: the loader scene. It shows the logo ("logo2" once, then "logo_idle" looping), a
// progress bar and the "LOADING" text with its dots, while it builds the main scene's tree in
// stages: first every prefab and screen the main scene file names (one file a frame; the bar
// shows files loaded / files to load), then the main scene itself. It then adopts the main tree
// into the running scene and destroys the loader's own objects (this one included).
// Scene object at the root of the loader scene; lives until the main scene is adopted.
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
  float progress = 0;  // 0..1, files loaded / files to load
  bool done = false;   // the main scene has been adopted

  void Start() override;

  // The prefab and screen paths a scene file names, in file order, each once.
  static std::vector<std::string> PrefabsOf(const std::string& sceneText);
  // The loading text at step i of the dot cycle: no dot, one, two, three, two, one.
  static std::string LoadingLine(const std::string& word, int step);

 private:
  tk::Sequence DoLoading();
  tk::Sequence DoLoadingText();
  void SetBar(float value);
};
