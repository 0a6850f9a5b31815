// A UI text lays itself out once and draws the kept layout while nothing it depends on changes:
// after any change (the text, its size, colour, outline, weight, alignment, wrapping, the
// element's size) the frame shows exactly what a fresh text with the new values draws.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tests/platform/render/RenderTestSupport.h"

namespace {

struct Label {
  tk::Scene scene;
  tk::Text* text = nullptr;
  tk::RectTransform* rect = nullptr;
  Label() {
    scene.MakeCurrent();
    tk::GameObject* canvas = scene.CreateObject("Canvas");
    auto* c = canvas->AddComponent<tk::Canvas>();
    c->referenceWidth = 300;
    c->referenceHeight = 200;
    auto* crt = canvas->AddComponent<tk::RectTransform>();
    crt->anchorMin = {0, 0};
    crt->anchorMax = {1, 1};
    crt->sizeDelta = {0, 0};
    tk::GameObject* label = scene.CreateObject("Label", canvas);
    rect = label->AddComponent<tk::RectTransform>();
    rect->sizeDelta = {260, 150};
    text = label->AddComponent<tk::Text>();
    text->text = "Coins <sprite=0> 120";
    text->fontSize = 40;
    text->color = tk::Color::White();
  }
  std::vector<uint32_t> Draw(tk::Graphics& g) {
    scene.MakeCurrent();
    g.BeginFrame(tk::Color::FromRGBA8(0, 0, 0));
    tk::UiSystem ui;
    ui.Draw(scene, g);
    g.EndFrame();
    std::vector<uint32_t> px;
    EXPECT_TRUE(g.ReadPixels({0, 0, 300, 200}, px));
    return px;
  }
};

}  // namespace

TEST(TextKeptLayout, AnyChangeDrawsWhatAFreshTextDraws) {
  auto g = tk::test::MakeHeadless(300, 200);
  ASSERT_TRUE(g);
  struct Case {
    const char* what;
    std::function<void(Label&)> change;
  };
  const Case cases[] = {
      {"text", [](Label& l) { l.text->text = "Gems <sprite=3> 7"; }},
      {"font size", [](Label& l) { l.text->fontSize = 56; }},
      {"colour", [](Label& l) { l.text->color = tk::Color::FromRGBA8(255, 200, 61); }},
      {"outline", [](Label& l) { l.text->outline = 4; }},
      {"bold", [](Label& l) { l.text->bold = true; }},
      {"alignment", [](Label& l) { l.text->alignment = tk::TextAlign::Left; }},
      {"no wrap, shrinks", [](Label& l) {
         l.text->text = "a long line that cannot fit the element";
         l.text->wrap = false;
         l.text->minFontSize = 20;
       }},
      {"element narrower", [](Label& l) { l.rect->sizeDelta = {120, 150}; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Label kept;
    const std::vector<uint32_t> before = kept.Draw(*g);
    kept.Draw(*g);  // drawn from the kept layout
    c.change(kept);
    Label fresh;
    c.change(fresh);
    const std::vector<uint32_t> after = kept.Draw(*g);
    EXPECT_NE(after, before);
    EXPECT_EQ(after, fresh.Draw(*g));
  }
}
