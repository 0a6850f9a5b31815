// TouchPin: holding, releasing, sliding out, jamming and wiggling a pin; see TouchPin.h.
#include "mechanics/pins/TouchPin.h"

#include <cmath>
#include <numbers>

#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "mechanics/levels/LevelControl.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/pins/Pin.h"
#include "mechanics/pins/TouchHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/Collider2D.h"
#include "presentation/sound/SoundManager.h"
#include "ui/framework/InputHolds.h"

TK_REGISTER_COMPONENT(TouchPin) {
  t.Field("box", &TouchPin::box).Field("from", &TouchPin::from).Field("to", &TouchPin::to);
  t.Field("pin", &TouchPin::pin).Field("pinTransform", &TouchPin::pinTransform);
  t.Field("matFriction", &TouchPin::matFriction).Field("matBounciness", &TouchPin::matBounciness);
  t.Field("sr", &TouchPin::sr).Field("isJam", &TouchPin::isJam).Field("isMoving", &TouchPin::isMoving);
  t.Field("isDone", &TouchPin::isDone).Field("touchPos", &TouchPin::touchPos);
  t.Field("isHolding", &TouchPin::isHolding).Field("a", &TouchPin::a);
  t.Field("scaleVt", &TouchPin::scaleVt).Field("vt", &TouchPin::vt);
  t.Op("Jam", &TouchPin::Jam).Op("IsPassed", &TouchPin::IsPassed).Op("GetPos", &TouchPin::GetPos);
  t.Runtime({"isJam", "isMoving", "isDone", "isHolding"});
}

namespace {
// One full pulse is 2 pi, so it takes 44 updates.
constexpr float kPulseStep = 0.14279968f;   // pi / 22
// Ten steps make one swing of 2 pi; kWiggleEnd allows two swings, about 20 physics steps.
constexpr float kWiggleStep = 0.62831855f;  // pi / 5
constexpr float kWiggleEnd = 12.566371f;    // 4 pi

void PlaySfx(SFX name) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(name);
}
}  // namespace

tk::Vec2 TouchPin::GetPos() const { return transform().localPosition(); }

// Rotates (0, 1) by the root's rotation, converted from degrees: 0 gives (0, 1), 90 gives (-1, 0).
tk::Vec2 TouchPin::PullDirection() const {
  const float r = transform().rotation() * std::numbers::pi_v<float> / 180.f;
  return {-std::sin(r), std::cos(r)};
}

GroupManager* TouchPin::Registry() const {
  LevelContext* level = LevelContext::Find(*this);
  return level ? level->FindGroups() : nullptr;
}

// A missing registry or controller counts as an open gate; when both exist, both must allow input.
bool TouchPin::InputOpen() const {
  const GroupManager* gm = Registry();
  const bool drag = !gm || gm->canDrag;
  const bool draw = !LevelControl::Current() || LevelControl::Current()->CanDrawPin();
  return drag && draw;
}

// The gates are shared, so closing them for one slide also refuses touches on other pins that read
// them.
void TouchPin::SetInputOpen(bool open) {
  if (GroupManager* gm = Registry()) gm->canDrag = open;
  if (LevelControl* control = LevelControl::Current()) control->SetCanDrawPin(open);
}

tk::Vec2 TouchPin::BodyPos() const { return box ? box->transform().position() : transform().position(); }

void TouchPin::SetBodyPos(tk::Vec2 p) {
  if (box) box->transform().SetPosition(p);
}

// scaleVt keeps the authored scale as the base of the pulse; TouchUp restores it after a hold.
void TouchPin::Start() {
  if (pinTransform) scaleVt = pinTransform->transform().localScale();
  if (box) box->transform().SetLocalPosition({0, 0});
}

void TouchPin::Update() {
  if (tk::Input::GetMouseButtonDown()) {
    const tk::Vec2 p = TouchHandler::GetMousePosition();
    for (tk::Collider2D* c : gameObject()->GetComponents<tk::Collider2D>())
      if (c->enabled() && c->OverlapPoint(p)) {
        TouchDown(p);
        break;
      }
  }
  if (tk::Input::GetMouseButtonUp() && isHolding) TouchUp(TouchHandler::GetMousePosition());
  if (!isHolding || !pinTransform) return;
  // Swings by at most 1/40 around scaleVt: a scale of 1 moves between 0.975 and 1.025. The phase
  // advances per frame, not per second.
  const float s = std::sin(a) / 40.f;
  pinTransform->transform().SetLocalScale({scaleVt.x + s, scaleVt.y + s});
  a += kPulseStep;
}

void TouchPin::TouchDown(tk::Vec2 world) {
  if (!InputOpen() || isDone) return;
  isHolding = true;
  touchPos = world;
}

void TouchPin::TouchUp(tk::Vec2 world) {
  if (!InputOpen()) return;
  if (InputHolds::Any({InputHolds::Hold::Message})) return;
  if (!isHolding) return;  // the touch-down was refused (or never came)
  isHolding = false;
  if (pinTransform) pinTransform->transform().SetLocalScale(scaleVt);
  a = 0;
  // A jam reopens the gates before the body is back at rest, so a press can land during the slide
  // back; its hold ends above, but it starts no second slide.
  if (isMoving) return;
  const tk::Vec2 v = world - touchPos;
  const tk::Vec2 up = PullDirection();
  // The length test keeps a zero swipe away from Normalized. For an unrotated pin, a swipe of (3,
  // 1) gives a dot of about 0.32 and slides; (1, -0.5) gives a negative dot and is 1.12 long, so
  // it wiggles.
  const bool along = v.Length() > 1e-6f && tk::Vec2::Dot(up, v.Normalized()) > 0.f;  // angle below 90
  const bool tap = tk::Vec2::Distance(world, touchPos) < kTapDistance;
  if (along || tap) {
    SetInputOpen(false);
    if (box)
      for (tk::Collider2D* c : box->gameObject()->GetComponentsInChildren<tk::Collider2D>()) {
        c->friction = matFriction;
        c->bounciness = matBounciness;
      }
    isMoving = true;
    StartSequence(SlideOut());
    if (pin) pin->canDetect = true;
    PlaySfx(SFX::dragpin);
  } else {
    StartSequence(Wiggle());
  }
  if (LevelMap* map = LevelSelection::Map()) map->OnDrag();
}

tk::Sequence TouchPin::SlideOut() {
  const tk::Vec2 target = to ? to->transform().position() : BodyPos() + PullDirection() * 10.f;
  float f = 0.9f;
  // Each step multiplies the remaining distance by f, so the body starts fast and eases in. From 5
  // units with a 0.02 s step it is 4.5, 3.96, then 3.41; f stops falling at 0.82.
  while (tk::Vec2::Distance(BodyPos(), target) > kOutDistance) {
    SetBodyPos(target + (BodyPos() - target) * f);
    f = std::max(0.82f, f - scene()->time().fixedDeltaTime);
    // The wiggle and the slide back overlap: one turns the visual, the other moves the body.
    if (isJam) {
      PlaySfx(SFX::pinBlock);
      SetInputOpen(true);
      co_await tk::NextFrame();
      StartSequence(Wiggle());
      co_await tk::Wait(0.1f);
      StartSequence(SlideBack());
      co_return;
    }
    co_await tk::NextPhysicsStep();
  }
  if (sr) sr->sortingOrder = kOutSortingOrder;
  for (auto* c : gameObject()->GetComponents<tk::BoxCollider2D>()) c->SetEnabled(false);
  if (box)
    for (auto* c : box->gameObject()->GetComponents<tk::BoxCollider2D>()) c->SetEnabled(false);
  isDone = true;
  // Flies on for 0.2 s at up to 0.2 units a step; with 0.02 s steps that is about 2 units.
  const tk::Vec2 aim = BodyPos() + PullDirection() * 10.f;
  for (float timer = 0.2f; timer > 0; timer -= scene()->time().fixedDeltaTime) {
    SetBodyPos(tk::Vec2::MoveTowards(BodyPos(), aim, 0.2f));
    co_await tk::NextPhysicsStep();
  }
  if (GroupManager* gm = Registry()) {
    // Set before OnRefresh, so the flag is already true when the registry refreshes.
    if (CharacterGroup* hero = gm->heroGroup.get()) hero->isPinDraw = true;
    gm->OnRefresh();
  }
  if (box) box->gameObject()->SetActive(false);
}

tk::Sequence TouchPin::SlideBack() {
  // Without `from` the target is the current position, so the loop ends at once and only the state
  // is reset.
  const tk::Vec2 target = from ? from->transform().position() : BodyPos();
  while (tk::Vec2::Distance(BodyPos(), target) > 0.04f) {
    SetBodyPos(tk::Vec2::MoveTowards(BodyPos(), target, 0.05f));
    co_await tk::NextPhysicsStep();
  }
  // A jam left set would stop the next pull on its first step.
  isJam = false;
  isMoving = false;
  if (pin) pin->canDetect = false;
  SetBodyPos(target);
}

tk::Sequence TouchPin::Wiggle() {
  tk::GameObject* visual = pinTransform.get();
  // The angle is applied one step late, so the wiggle starts from 0; it stays within 1.5 either
  // way.
  float angle = 0;
  for (float b = 0; b < kWiggleEnd; b += kWiggleStep) {
    if (pinTransform) visual->transform().SetLocalRotation(angle);
    angle = 1.5f * std::sin(b);
    co_await tk::NextPhysicsStep();
  }
  if (pinTransform) visual->transform().SetLocalRotation(0);
}
