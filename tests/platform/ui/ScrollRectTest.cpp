// Scroll areas on a canvas of 540 × 960 pixels (half a pixel per canvas unit): paging with its
// snap and page-change notification, elastic edges, inertia, and drags started by the pointer
// on a button inside the area.
#include <gtest/gtest.h>

#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/input/PointerSystem.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/UiSystem.h"

namespace {

const tk::Vec2 kCentre{270, 480};  // the viewport's centre in screen pixels

class ScrollArea : public ::testing::Test {
 protected:
  // A 1000 × 600 viewport with a content of `contentSize` resting on its left (horizontal) or
  // top (vertical) edge.
  void Build(bool horizontal, tk::Vec2 contentSize, bool paging) {
    scene.MakeCurrent();
    // Input is static and shared by all tests in the process, so pointer or wheel state from an
    // earlier test would otherwise carry over.
    tk::Input::Reset();
    tk::GameObject* canvas = scene.CreateObject("Canvas");
    canvas->AddComponent<tk::Canvas>();
    auto* crt = canvas->AddComponent<tk::RectTransform>();
    crt->anchorMin = {0, 0};
    crt->anchorMax = {1, 1};
    crt->sizeDelta = {0, 0};
    viewport = scene.CreateObject("Viewport", canvas);
    viewport->AddComponent<tk::RectTransform>()->sizeDelta = {1000, 600};
    viewport->AddComponent<tk::Image>();
    viewport->AddComponent<tk::Mask>();
    tk::GameObject* c = scene.CreateObject("Content", viewport);
    content = c->AddComponent<tk::RectTransform>();
    // Anchors and pivot share one point on the starting edge, so an anchoredPosition of zero is
    // the resting place. Page p then lies at x = -1000 * p, and a vertical content scrolls towards
    // positive y.
    content->anchorMin = content->anchorMax = content->pivot = horizontal ? tk::Vec2{0, 0.5f} : tk::Vec2{0.5f, 1};
    content->sizeDelta = contentSize;
    scroll = viewport->AddComponent<tk::ScrollRect>();
    scroll->content = content;
    scroll->horizontal = horizontal;
    scroll->vertical = !horizontal;
    scroll->paging = paging;
    pagesSeen = scroll->pageChanged.Connect([this](int p) { pages.push_back(p); });
    scroll->onPageChanged.AddListener([this] { ++events; });
    ui.Fit(scene, 540, 960);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      // Input is advanced before the scene ticks, so events queued before a call to Frames reach
      // the components in its first frame.
      tk::Input::BeginFrame();
      scene.Tick(1 / 60.f);
    }
  }
  // A drag of `units` canvas units along the scroll axis, in one step.
  void DragBy(float units) {
    // Half a pixel per unit turns 600 units into 300 pixels. The vertical sign is flipped because
    // screen y grows downwards and canvas y upwards, so a negative value pulls the content down.
    // No frame passes between the three calls.
    const tk::Vec2 d = scroll->horizontal ? tk::Vec2{units * 0.5f, 0} : tk::Vec2{0, -units * 0.5f};
    scroll->BeginDrag(kCentre);
    scroll->Drag(kCentre + d);
    scroll->EndDrag(kCentre + d);
  }
  tk::Scene scene;
  tk::UiSystem ui;
  tk::GameObject* viewport = nullptr;
  tk::RectTransform* content = nullptr;
  tk::ScrollRect* scroll = nullptr;
  std::vector<int> pages;
  tk::Connection pagesSeen;
  int events = 0;
};

// A page is as wide as the viewport, 1000 units, so 3000 units make three pages. A drag of 600
// passes the halfway point and 400 does not. From page 1, -1400 would reach -2400, beyond the last
// page, and must settle on page 2. The last two cases pull outwards at either end and must come
// back without a notification.
TEST_F(ScrollArea, PagingSettlesOnTheNextPageOnlyPastHalfAPage) {
  struct Case {
    int startPage;
    float drag;  // canvas units, + moves the content right
    int expectedPage;
  };
  const Case cases[] = {
      {0, -600, 1}, {0, -400, 0}, {1, 600, 0}, {1, -1400, 2}, {2, -600, 2}, {0, 300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("from page " + std::to_string(c.startPage) + ", drag " + std::to_string(c.drag));
    Build(true, {3000, 600}, true);
    ASSERT_EQ(scroll->PageCount(), 3);
    scroll->SetPage(c.startPage);
    Frames(60);
    ASSERT_NEAR(content->anchoredPosition.x, -1000.0f * c.startPage, 0.01f);
    // Whatever was raised on the way to the start page is dropped here, so that the counts below
    // belong to the drag alone.
    pages.clear();
    events = 0;
    DragBy(c.drag);
    Frames(60);
    EXPECT_EQ(scroll->GetPage(), c.expectedPage);
    EXPECT_NEAR(content->anchoredPosition.x, -1000.0f * c.expectedPage, 0.01f) << "settled on the page";
    const bool changed = c.expectedPage != c.startPage;
    EXPECT_EQ(pages, changed ? std::vector<int>{c.expectedPage} : std::vector<int>{}) << "raised once per change";
    EXPECT_EQ(events, changed ? 1 : 0);
  }
}

TEST_F(ScrollArea, WheelOverTheAreaTurnsAPagePerNotch) {
  Build(true, {3000, 600}, true);
  // The viewport covers pixels 20 to 520 across and 330 to 630 down, so this point misses it and
  // the notch must have no effect.
  tk::Input::QueuePointer(tk::PointerPhase::Move, {10, 10});  // outside the viewport
  tk::Input::QueueWheel(-1);
  Frames(1);
  EXPECT_EQ(scroll->GetPage(), 0);
  tk::Input::QueuePointer(tk::PointerPhase::Move, kCentre);
  tk::Input::QueueWheel(-1);
  Frames(60);
  EXPECT_EQ(scroll->GetPage(), 1);
  EXPECT_NEAR(content->anchoredPosition.x, -1000, 0.01f);
  // No new move is needed: the pointer is still over the centre from before. A positive notch
  // turns back a page.
  tk::Input::QueueWheel(1);
  Frames(60);
  EXPECT_EQ(pages, (std::vector<int>{1, 0}));
}

TEST_F(ScrollArea, PullingPastTheLastPageIsResistedAndSpringsBack) {
  Build(true, {3000, 600}, true);
  scroll->SetPage(2);
  Frames(60);
  scroll->BeginDrag(kCentre);
  // Without resistance the content would follow to -2600. The bounds below require it to move
  // beyond its resting place at -2000, yet by less than 400 units.
  scroll->Drag(kCentre + tk::Vec2{-300, 0});  // 600 units past the end
  const float stretched = content->anchoredPosition.x;
  EXPECT_LT(stretched, -2000);
  EXPECT_GT(stretched, -2400) << "the content followed the pointer past its end";
  scroll->EndDrag(kCentre + tk::Vec2{-300, 0});
  Frames(60);
  EXPECT_NEAR(content->anchoredPosition.x, -2000, 0.01f);
}

TEST_F(ScrollArea, ElasticEdgeBringsTheContentBack) {
  Build(false, {1000, 2000}, false);
  DragBy(-300);  // pulls the content down, past its top edge
  EXPECT_LT(content->anchoredPosition.y, 0);
  Frames(60);
  EXPECT_NEAR(content->anchoredPosition.y, 0, 0.5f);
  // The position may be off by half a unit, but the velocity has to be exactly zero: the motion
  // must come to a definite stop and not just fade towards one.
  EXPECT_EQ(scroll->velocity(), tk::Vec2{});
}

TEST_F(ScrollArea, InertiaCarriesAFlickOnAndDiesDown) {
  Build(false, {1000, 4000}, false);
  scroll->BeginDrag(kCentre);
  tk::Vec2 at = kCentre;
  // A frame runs after each step because speed needs time as well as distance: 10 pixels are 20
  // units, and at 60 frames a second that makes 1200 units per second.
  for (int i = 0; i < 6; ++i) {  // 20 units a frame upwards: 1200 units per second
    at.y -= 10;
    scroll->Drag(at);
    Frames(1);
  }
  scroll->EndDrag(at);
  const float released = content->anchoredPosition.y;
  EXPECT_GT(scroll->velocity().y, 500);
  Frames(30);
  const float later = content->anchoredPosition.y;
  EXPECT_GT(later, released + 100) << "no inertia";
  Frames(600);
  EXPECT_EQ(scroll->velocity().y, 0);
  // The far edge is at 4000 - 600 = 3400 units, the content's height less the viewport's. Ten
  // seconds are ample for the motion to end on its own or at that edge.
  EXPECT_LE(content->anchoredPosition.y, 3400 + 0.5f) << "past the far edge";
}

TEST_F(ScrollArea, PressOnAButtonInsideTheAreaDragsIt) {
  Build(true, {3000, 600}, true);
  tk::GameObject* level = scene.CreateObject("Level1", content->gameObject());
  // The button is as large as the whole content, so the screen centre hits it on every page,
  // including page 1 for the tap at the end.
  level->AddComponent<tk::RectTransform>()->sizeDelta = {3000, 600};
  level->AddComponent<tk::Image>();
  int clicks = 0;
  level->AddComponent<tk::Button>()->onClick.AddListener([&] { ++clicks; });
  tk::PointerSystem pointer;
  // The pointer system finds UI elements through this hook, here answered by the fixture's own
  // UiSystem, so presses arrive at the button and not directly at the scroll area around it.
  pointer.uiHitTest = [this](tk::Scene& s, tk::Vec2 p) { return ui.HitTest(s, p); };
  scene.AddSystem(&pointer);
  ASSERT_EQ(ui.HitTest(scene, kCentre), level);

  tk::Input::QueuePointer(tk::PointerPhase::Down, kCentre);
  Frames(1);
  // The area counts as dragged from the press on, before the pointer has moved at all.
  EXPECT_TRUE(scroll->dragging());
  for (int i = 1; i <= 6; ++i) {
    tk::Input::QueuePointer(tk::PointerPhase::Move, kCentre - tk::Vec2{50.0f * i, 0});
    Frames(1);
  }
  // Six moves of 50 pixels add up to 300, or 600 units. The tight tolerance means that no part of
  // the movement may be lost to a drag threshold.
  EXPECT_NEAR(content->anchoredPosition.x, -600, 0.01f);
  tk::Input::QueuePointer(tk::PointerPhase::Up, kCentre - tk::Vec2{300, 0});
  Frames(60);
  EXPECT_FALSE(scroll->dragging());
  EXPECT_EQ(scroll->GetPage(), 1);
  EXPECT_EQ(pages, std::vector<int>{1});
  EXPECT_EQ(clicks, 0) << "a drag that started on the button is not a click";
  // A tap that stays put still clicks.
  tk::Input::QueuePointer(tk::PointerPhase::Down, kCentre);
  Frames(1);
  // A shift of 3 pixels between press and release still has to count as a tap.
  tk::Input::QueuePointer(tk::PointerPhase::Up, kCentre + tk::Vec2{3, 0});
  Frames(1);
  EXPECT_EQ(clicks, 1);
  // The pointer system is a local that is destroyed before the fixture's scene, so it must be
  // taken out first or the scene would keep a dangling pointer.
  scene.RemoveSystem(&pointer);
}

}  // namespace
