#include "flow/GameLoader.h"

#include <algorithm>
#include <functional>

#include "flow/MenuText.h"
#include "platform/app/AppInfo.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"

TK_REGISTER_COMPONENT(GameLoader) {
  t.Field("mainScene", &GameLoader::mainScene).Field("loadingText", &GameLoader::loadingText);
  t.Field("bar", &GameLoader::bar).Field("logo", &GameLoader::logo).Field("loadingKey", &GameLoader::loadingKey);
  t.Field("progress", &GameLoader::progress).Field("done", &GameLoader::done);
  t.Field("startedAt", &GameLoader::startedAt).Field("error", &GameLoader::error);
  t.Runtime({"progress", "done", "startedAt", "error"});
}

std::vector<std::string> GameLoader::PrefabsOf(const std::string& sceneText) {
  std::vector<std::string> out;
  tk::Json doc = tk::Json::parse(sceneText, nullptr, false);
  if (doc.is_discarded()) return out;
  std::function<void(const tk::Json&)> walk = [&](const tk::Json& j) {
    if (j.is_object()) {
      if (auto it = j.find("prefab"); it != j.end() && it->is_string()) {
        const std::string path = it->get<std::string>();
        if (std::find(out.begin(), out.end(), path) == out.end()) out.push_back(path);
      }
      for (const auto& [key, value] : j.items()) walk(value);
    } else if (j.is_array()) {
      for (const auto& value : j) walk(value);
    }
  };
  walk(doc);
  return out;
}

std::string GameLoader::LoadingLine(const std::string& word, int step) {
  static constexpr int kDots[] = {0, 1, 2, 3, 2, 1};
  const int i = ((step % 6) + 6) % 6;
  return word + std::string(size_t(kDots[i]), '.');
}

void GameLoader::SetBar(float value) {
  progress = std::clamp(value, 0.0f, 1.0f);
  if (bar) bar->SetFillAmount(progress);
}

void GameLoader::SetLoaded(float value) {
  loaded_ = std::max(loaded_, value);
  if (barShown_) SetBar(loaded_);
}

void GameLoader::Start() {
  startedAt = scene()->time().time;
  if (logo) {
    logo->SetAnimation(0, "logo2", false);
    logo->AddAnimation(0, "logo_idle", true, 0);
  }
  StartSequence(DoLoadingText());
  StartSequence(DoShowBar());
  StartSequence(DoLoading());
}

void GameLoader::Fail(const tk::Error& e) {
  error = e.ToString();
  tk::Log::Error("loader", error);
  // The bar and its dots stop; the screen tells what broke, in the file's own words.
  if (bar) {
    tk::GameObject* track = bar->gameObject()->parent();
    (track ? track : bar->gameObject())->SetActive(false);
  }
  if (loadingText) {
    loadingText->fontSize *= 0.6f;  // a few lines of a file's words in place of one word
    loadingText->SetText("Cannot load " + e.file + (e.field.empty() ? "" : "\n" + e.field) + "\n" + e.message);
  }
  tk::AppInfo::ReportFatal(error);
}

tk::Sequence GameLoader::DoLoadingText() {
  const std::string word = MenuText::Localized(loadingKey);
  for (int step = 0; loadingText && loadingText->enabled() && error.empty(); ++step) {
    loadingText->SetText(LoadingLine(word, step));
    co_await tk::Wait(kDotSeconds);
  }
}

tk::Sequence GameLoader::DoShowBar() {
  co_await tk::Wait(kStartDelay);
  SetBar(0);
  barShown_ = true;
  co_await tk::NextFrame();
  SetBar(loaded_);
}

tk::Sequence GameLoader::DoLoading() {
  auto text = tk::Assets::ReadText(mainScene + ".json");
  if (!text) {
    Fail(text.error());
    co_return;
  }
  // Stage 1: the files the main scene is made of, one a frame (the loader keeps them parsed).
  const std::vector<std::string> files = PrefabsOf(*text);
  const float total = float(files.size() + 1);
  for (size_t i = 0; i < files.size(); ++i) {
    // A broken part breaks the main scene: it is named itself, not through the file using it.
    if (auto part = tk::SceneLoader::Load(files[i]); !part) {
      Fail(part.error());
      co_return;
    }
    SetLoaded(float(i + 1) / total);
    co_await tk::NextFrame();
  }
  // Stage 2: the main scene's tree, built from the parsed parts.
  auto tree = tk::SceneLoader::Load(mainScene);
  if (!tree) {
    Fail(tree.error());
    co_return;
  }
  SetLoaded(1);
  // The bar shows 0 before it shows anything else, and full before the main scene covers the screen.
  co_await tk::Until([this] { return barShown_ && progress >= 1; });
  co_await tk::NextFrame();
  std::unique_ptr<tk::GameObject> main = std::move(*tree);
  done = true;
  scene()->Adopt(std::move(main));
  // The main scene's own cover says "LOADING" from here; the loader keeps its full bar on top.
  if (loadingText) loadingText->gameObject()->SetActive(false);
  co_await tk::Wait(kEndDelay);
  tk::GameObject* root = gameObject();
  while (root->parent()) root = root->parent();
  tk::Component::Destroy(root);
}
