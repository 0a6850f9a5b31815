// The strolling soldier on a small way-point line: a fixed step per frame, never the way point it
// came from as its next goal.
#include <map>

#include "FigureScene.h"
#include "battle/HeroSoldier.h"
#include "battle/IWayPointNetwork.h"

namespace {
// A line of way points A - B - C: next of A is B, of B is A or C, of C is B.
struct Line : IWayPointNetwork {
  std::map<tk::GameObject*, std::vector<tk::GameObject*>> next;
  tk::GameObject* FindNearest(tk::Vec2 pos) override {
    tk::GameObject* best = nullptr;
    for (auto& [wp, _] : next)
      if (!best || tk::Vec2::Distance(wp->transform().localPosition(), pos) <
                       tk::Vec2::Distance(best->transform().localPosition(), pos))
        best = wp;
    return best;
  }
  tk::GameObject* GetNext(tk::GameObject* wp, int) override {
    auto& n = next[wp];
    return n[tk::Random::Global().Range(0, static_cast<int>(n.size()))];
  }
  tk::Vec2 GetPos(tk::GameObject* wp) override { return wp->transform().localPosition(); }
};
}  // namespace

using Soldier = FigureScene;

TEST_F(Soldier, StepsAlongTheLineAndNeverHeadsStraightBack) {
  Line line;
  auto wp = [&](const char* n, float x) {
    auto* o = scene.CreateObject(n);
    o->transform().SetLocalPosition({x, 0});
    return o;
  };
  auto *a = wp("A", -1), *b = wp("B", 0), *c = wp("C", 1);
  line.next = {{a, {b}}, {b, {a, c}}, {c, {b}}};
  IWayPointNetwork::SetCurrent(&line);
  auto tree = tk::SceneLoader::Load("prefabs/figures/HeroSoldier");
  ASSERT_TRUE(tree);
  (*tree)->transform().SetLocalPosition({-0.9f, 0});
  auto* s = scene.Adopt(std::move(*tree))->GetComponent<HeroSoldier>();
  Frames(1);
  EXPECT_EQ(s->current.get(), a);
  EXPECT_EQ(s->transform().localScale().x, -1) << "faces the way point on its left";
  EXPECT_TRUE(s->runSpeed == 0.01f || s->runSpeed == 0.025f);
  std::string walk = s->anim->CurrentAnimationName(0);
  EXPECT_TRUE(walk == "walk" || walk == "run1" || walk == "run2") << walk;

  std::vector<tk::GameObject*> reached;
  for (int i = 0; i < 60 * 60 && reached.size() < 6; ++i) {
    tk::GameObject* before = s->current.get();
    tk::GameObject* cameFrom = s->lastWP.get();
    float x = s->transform().localPosition().x;
    bool idle = s->isIdle;
    Frames(1);
    if (!idle && s->current.get() == before) {
      EXPECT_LE(std::fabs(s->transform().localPosition().x - x), s->runSpeed + 1e-6f) << "a fixed step per frame";
    }
    if (s->current.get() != before) {
      reached.push_back(before);
      EXPECT_EQ(s->lastWP.get(), before);
      // An answer equal to where it came from is replaced by that way point's own next one.
      if (cameFrom) {
        EXPECT_NE(s->current.get(), cameFrom);
      }
    }
  }
  ASSERT_GE(reached.size(), 4u);
  IWayPointNetwork::SetCurrent(nullptr);
}
