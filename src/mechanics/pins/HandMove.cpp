// HandMove: the looping drag gesture of a tutorial hand; see HandMove.h.
#include "mechanics/pins/HandMove.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"

TK_REGISTER_COMPONENT(HandMove) {
  t.Field("a", &HandMove::a)
      .Field("b", &HandMove::b)
      .Field("t", &HandMove::t)
      .Field("anim", &HandMove::anim)
      .Field("delay", &HandMove::delay)
      .Field("delay2", &HandMove::delay2)
      .Field("delay3", &HandMove::delay3)
      .Field("isFirst", &HandMove::isFirst)
      .Field("isFirst2", &HandMove::isFirst2);
}

void HandMove::Awake() {
  t = gameObject();
  if (!anim) anim = gameObject()->GetComponentInChildren<tk::SkeletonAnimation>(true);
}

void HandMove::Start() {
  if (!a || !b) {
    tk::Log::Error("pins", "HandMove on '" + gameObject()->Path() + "' needs both marks a and b");
    return;
  }
  t->transform().SetLocalPosition(a->transform().localPosition());
  t->transform().SetLocalScale({0, 0});
}

void HandMove::Play(const char* name) {
  if (anim) anim->SetAnimation(0, name, false);
}

void HandMove::Update() {
  if (!a || !b || !t) return;
  const float dt = scene()->time().deltaTime;
  // While this runs the hand stays at scale 0 on `a`.
  if (delay2 > 0) {
    delay2 -= dt;
    return;
  }
  tk::Transform& tr = t->transform();
  const tk::Vec2 target = b->transform().localPosition();
  // Marks closer together than kArrive skip this branch, so the hand is never scaled up.
  if (tk::Vec2::Distance(tr.localPosition(), target) > kArrive) {
    if (!isFirst) {
      tr.SetLocalScale({1, 1});
      Play("click3");
      isFirst = true;
      // Replaces the field's starting value in the first cycle too, so the 0.2 default is not what
      // is waited.
      delay = 0.5f;
    }
    if (delay > 0) {
      delay -= dt;
      return;
    }
    // MoveTowards stops at the target, so a step larger than kArrive cannot jump past it. A
    // distance of 0.9 takes about ten frames.
    tr.SetLocalPosition(tk::Vec2::MoveTowards(tr.localPosition(), target, kStep));
    return;
  }
  if (!isFirst2) {
    Play("click_loop");
    isFirst2 = true;
  }
  if (delay3 > 0) {
    delay3 -= dt;
    return;
  }
  // Both flags must be cleared along with the jump, or the next cycle would neither show the hand
  // nor play its clips. `delay` is set again when that cycle begins.
  tr.SetLocalPosition(a->transform().localPosition());
  tr.SetLocalScale({0, 0});
  isFirst = false;
  isFirst2 = false;
  delay2 = 0.5f;
  delay3 = 0.8f;
}
