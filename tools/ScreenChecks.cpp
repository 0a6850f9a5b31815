#include "tools/ScreenChecks.h"

#include <functional>
#include <vector>

#include "ui/home/Home.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "ui/framework/Panel.h"

namespace tktools {
namespace {

// The components that bind a screen by path, and how the game asks each to bind (once, after the
// screen is in the scene). A new kind of binder adds a row.
struct Binder {
  std::function<tk::Component*(tk::GameObject&)> find;
  std::function<tk::Status(tk::Component&)> bind;
};

const std::vector<Binder>& Binders() {
  static const std::vector<Binder> rows = {
      {[](tk::GameObject& o) -> tk::Component* { return o.GetComponent<Panel>(); },
       [](tk::Component& c) { return static_cast<Panel&>(c).Init(); }},
      {[](tk::GameObject& o) -> tk::Component* { return o.GetComponent<Home>(); },
       [](tk::Component& c) { return static_cast<Home&>(c).PostInit(); }},
  };
  return rows;
}

}  // namespace

void CheckScreenTree(const std::string& file, std::unique_ptr<tk::GameObject> tree, AssetReport& report) {
  bool binds = false;
  for (const Binder& b : Binders()) binds = binds || b.find(*tree);
  if (!binds) return;

  tk::Scene* previous = tk::Scene::Current();
  {
    tk::Scene scratch;
    scratch.MakeCurrent();
    tk::GameObject* root = scratch.Adopt(std::move(tree));
    for (const Binder& b : Binders())
      if (tk::Component* c = b.find(*root))
        if (tk::Status s = b.bind(*c); !s) {
          tk::Error e = s.error();
          e.file = file;  // the file checked (a class may name its screen by its usual place)
          report.errors.push_back(e);
        }
  }
  if (previous) previous->MakeCurrent();
}

void CheckScreenBinding(const std::string& file, AssetReport& report) {
  auto tree = tk::SceneLoader::Load(file.substr(0, file.size() - 5));
  if (!tree) return;  // the scene-file check names the loader's error
  CheckScreenTree(file, std::move(*tree), report);
}

}  // namespace tktools
