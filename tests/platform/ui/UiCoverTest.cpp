// A screen whose plain opaque backdrop fills the whole target (alone, or with a strip drawn
// later, as the banner's) hides what was drawn before it: the UI leaves those elements out (and
// tells that the world is hidden), with the same pixels as when everything is drawn. A backdrop
// that lets anything through (translucent, faded by a group, rounded, narrower than the target,
// inside a mask, short of the bottom with nothing there) hides nothing.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

struct Screens {
  tk::Scene scene;
  tk::GameObject* canvas = nullptr;
  tk::GameObject* backdropObject = nullptr;
  tk::Image* backdrop = nullptr;
  Screens() {
    scene.MakeCurrent();
    canvas = scene.CreateObject("Canvas");
    auto* c = canvas->AddComponent<tk::Canvas>();
    c->referenceWidth = 100;
    c->referenceHeight = 100;
    Stretch(canvas);
    // The screen underneath: a panel and an icon.
    tk::GameObject* under = scene.CreateObject("Under", canvas);
    under->AddComponent<tk::RectTransform>()->sizeDelta = {60, 40};
    under->AddComponent<tk::Image>()->color = tk::Color::FromRGBA8(255, 0, 0);
    tk::GameObject* icon = scene.CreateObject("Icon", under);
    icon->AddComponent<tk::RectTransform>()->sizeDelta = {20, 20};
    icon->AddComponent<tk::Image>()->sprite = "art/ui/coin.svg";
    // The screen above: its backdrop and a button on it.
    tk::GameObject* above = scene.CreateObject("Above", canvas);
    Stretch(above);
    backdropObject = scene.CreateObject("Backdrop", above);
    Stretch(backdropObject);
    backdrop = backdropObject->AddComponent<tk::Image>();
    backdrop->color = tk::Color::FromRGBA8(27, 36, 72);
    tk::GameObject* button = scene.CreateObject("Button", above);
    button->AddComponent<tk::RectTransform>()->sizeDelta = {30, 30};
    button->AddComponent<tk::Image>()->color = tk::Color::FromRGBA8(70, 195, 90);
  }
  static tk::RectTransform* Stretch(tk::GameObject* o) {
    auto* rt = o->AddComponent<tk::RectTransform>();
    rt->anchorMin = {0, 0};
    rt->anchorMax = {1, 1};
    rt->sizeDelta = {0, 0};
    return rt;
  }
  struct Frame {
    std::vector<uint32_t> pixels;
    int drawn = 0;  // copies and fills
    bool hidesWorld = false;
  };
  Frame Draw(tk::Graphics& g, bool skip) {
    g.SetSkipCovered(skip);
    g.SetDrawCaching(false);
    tk::UiSystem ui;
    Frame f;
    f.hidesWorld = ui.HidesWorld(scene, g);
    g.BeginFrame(tk::Color::FromRGBA8(0, 0, 0));
    ui.Draw(scene, g);
    g.EndFrame();
    f.drawn = g.Stats().copies + g.Stats().fills;
    EXPECT_TRUE(g.ReadPixels({0, 0, 100, 100}, f.pixels));
    return f;
  }
};

}  // namespace

TEST(UiCover, AnOpaqueFullScreenBackdropHidesWhatIsUnderIt) {
  auto g = tk::test::MakeHeadless(100, 100);
  ASSERT_TRUE(g);
  struct Case {
    const char* what;
    std::function<void(Screens&)> change;
    bool hides;
  };
  const Case cases[] = {
      {"opaque plain backdrop", [](Screens&) {}, true},
      {"translucent", [](Screens& s) { s.backdrop->color.a = 0.9f; }, false},
      {"faded by its group", [](Screens& s) { s.backdropObject->AddComponent<tk::CanvasGroup>()->alpha = 0.5f; }, false},
      {"rounded corners", [](Screens& s) { s.backdrop->cornerRadius = 10; }, false},
      {"a pixel short", [](Screens& s) { s.backdropObject->GetComponent<tk::RectTransform>()->sizeDelta = {-1, 0}; }, false},
      {"inside a mask", [](Screens& s) { s.backdropObject->parent()->AddComponent<tk::Mask>(); }, false},
      {"short of the bottom", [](Screens& s) { s.backdropObject->GetComponent<tk::RectTransform>()->anchorMin = {0, 0.2f}; }, false},
      {"short of the bottom, a strip there",
       [](Screens& s) {
         s.backdropObject->GetComponent<tk::RectTransform>()->anchorMin = {0, 0.2f};
         tk::GameObject* strip = s.scene.CreateObject("Strip", s.canvas);
         auto* rt = Screens::Stretch(strip);
         rt->anchorMax = {1, 0.2f};
         strip->AddComponent<tk::Image>()->color = tk::Color::FromRGBA8(36, 48, 94);
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Screens s;
    c.change(s);
    const Screens::Frame all = s.Draw(*g, false);
    const Screens::Frame skipped = s.Draw(*g, true);
    EXPECT_EQ(skipped.pixels, all.pixels);
    EXPECT_FALSE(all.hidesWorld);
    EXPECT_EQ(skipped.hidesWorld, c.hides);
    EXPECT_EQ(skipped.drawn, c.hides ? all.drawn - 2 : all.drawn);  // the panel and its icon
  }
}
