// TopHook: picking up, dragging and dropping a rope end; see TopHook.h.
#include "mechanics/connect/TopHook.h"

#include <cmath>

#include "battle/FigureKind.h"
#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "mechanics/connect/ConnectNode.h"
#include "mechanics/connect/Liner.h"
#include "mechanics/connect/LinerManager.h"
#include "mechanics/hints/HintManager.h"
#include "mechanics/pins/TouchHandler.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics2D.h"
#include "presentation/sound/SoundManager.h"

TK_REGISTER_COMPONENT(TopHook) {
  t.Field("liner", &TopHook::liner).Field("id", &TopHook::id).Field("mask", &TopHook::mask);
  t.Field("defaultPos", &TopHook::defaultPos).Field("connectNode", &TopHook::connectNode);
  t.Field("offset", &TopHook::offset).Field("strapSFX", &TopHook::strapSFX).Field("unstrapSFX", &TopHook::unstrapSFX);
  t.Field("isDown", &TopHook::isDown).Field("checkTimer", &TopHook::checkTimer).Field("nodeMask", &TopHook::nodeMask);
  t.Field("currentTouchNode", &TopHook::currentTouchNode).Field("isHint", &TopHook::isHint);
  t.Runtime({"defaultPos", "connectNode", "isDown", "checkTimer", "currentTouchNode", "isHint"});
}

namespace {
void PlaySfx(SFX name) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(name, 1, 0);
}

// Gives null for a collider that is not tagged as an anchor, so the searches below move on to the
// next hit.
ConnectNode* NodeOf(tk::Collider2D* c) {
  if (!c || c->gameObject()->tag != Tags::kNode) return nullptr;
  return c->gameObject()->GetComponent<ConnectNode>();
}
}  // namespace

void TopHook::Awake() {
  // From here on the drawn position is the rope's point plus offset; SetPos adds it and TouchUp
  // takes it off again.
  transform().SetPosition(transform().position() + offset);
  liner = gameObject()->GetComponentInParent<Liner>();
}

// Relies on node->pos, which the anchor reads in its Awake. With a null node the end has no anchor
// and stays where it is.
void TopHook::SetUp(ConnectNode* node) {
  connectNode = node;
  if (!node) return;
  defaultPos = node->pos;
  node->SetState(NodeState::Unavailable);
  SetPos(defaultPos);
}

void TopHook::SetPos(tk::Vec2 pos) {
  transform().SetPosition(pos + offset);
  if (liner) liner->SetPoint(id, pos);
}

// An ended level refuses the pick-up. Without a level or a crowd registry nothing forbids it.
bool TopHook::InputOpen() const {
  LevelContext* level = LevelContext::Find(*this);
  if (level && level->LevelEnded()) return false;
  const GroupManager* gm = level ? level->FindGroups() : nullptr;
  return !gm || gm->canDrag;
}

void TopHook::Update() {
  LinerManager& ropes = LinerManager::GetInstance();
  // `dragged` is shared by all rope ends: the first one to accept a press claims it, so
  // overlapping ends are not picked up together.
  if (tk::Input::GetMouseButtonDown() && !isDown && !ropes.dragged) {
    const tk::Vec2 p = TouchHandler::GetMousePosition();
    for (tk::Collider2D* c : gameObject()->GetComponents<tk::Collider2D>())
      if (c->enabled() && c->OverlapPoint(p)) {
        TouchDown();
        break;
      }
  }
  if (isDown) {
    Drag(TouchHandler::GetMousePosition(), scene()->time().deltaTime);
    // The release comes after Drag, so the drop is judged at the pointer's position in this last
    // frame.
    if (!tk::Input::GetMouseButton()) TouchUp();
  }
  if (isHint) {
    // The size swings between 0.88 and 1.12, one pulse in about 52 frames.
    const float s = 1.f + 0.12f * std::sin(pulse_);
    transform().SetLocalScale({s, s});
    pulse_ += 0.12f;
  }
}

void TopHook::TouchDown() {
  if (isDown || !InputOpen()) return;
  PlaySfx(unstrapSFX);
  isDown = true;
  LinerManager::GetInstance().dragged = this;
  // The anchor is freed for the length of the drag, so the end can be dropped on it again.
  // connectNode still points to it as the place to return to.
  if (connectNode) connectNode->SetState(NodeState::Available);
}

void TopHook::Drag(tk::Vec2 world, float dt) {
  if (!isDown) return;
  // 1. The end follows the finger.
  SetPos(world);
  // 2. The rope's colour, every 0.3 s.
  checkTimer -= dt;
  // The ray test runs on a timer, not each frame. The timer starts at 0.15, so the first test
  // comes 0.15 s into a drag and later ones 0.3 s apart.
  if (checkTimer <= 0) {
    checkTimer = kCheckInterval;
    if (liner) liner->SetLimit(!liner->CheckCollide());
  }
  // 3. The anchor under the finger glows.
  ConnectNode* touched = nullptr;
  for (tk::Collider2D* c : tk::Physics2D::OverlapCircleAll(world, kTouchRadius, nodeMask))
    if ((touched = NodeOf(c))) break;
  // Acts only when the anchor changes, so SetLimit plays its sound once per arrival. The old
  // anchor is let go before the new one lights up.
  if (touched && touched != currentTouchNode.get()) {
    if (currentTouchNode) currentTouchNode->SetNormal();
    currentTouchNode = touched;
    touched->SetLimit();
  } else if (!touched && currentTouchNode) {
    currentTouchNode->SetNormal();
    currentTouchNode = nullptr;
  }
}

// Looks for an anchor near the drop, tries the rope there, and commits only if that anchor is free
// and the line is clear. Success and failure then share the lines at the end, which rest the end
// on connectNode at defaultPos.
void TopHook::TouchUp() {
  if (!isDown) return;
  isDown = false;
  if (LinerManager::GetInstance().dragged.get() == this) LinerManager::GetInstance().dragged = nullptr;
  // Takes off the drawing offset, so the search is centred on the rope's point and not on the
  // hook's image.
  const tk::Vec2 at = transform().position() - offset;
  ConnectNode* node = nullptr;
  for (tk::Collider2D* c : tk::Physics2D::OverlapCircleAll(at, kDropRadius, mask))
    if ((node = NodeOf(c))) break;
  if (node && !node->isInUse) {
    // The rope is judged where it would hang: from the other end to the anchor itself.
    SetPos(node->pos);
    // CheckCollide reads the points just set by SetPos. If the rope is blocked, connectNode and
    // defaultPos still hold the old anchor, and the end goes back there below.
    if (!liner || !liner->CheckCollide()) {
      connectNode = node;
      node->SetState(NodeState::Unavailable);
      defaultPos = node->pos;
      // The anchor is already marked as taken when its event fires. The crowds are refreshed last,
      // after the event and the hint have been handled.
      node->OnHook();
      LinerManager::GetInstance().OnHooked(*this, *node);
      if (HintManager::Instance) HintManager::Instance->AddStep(LinerManager::StepOf(*this, *node));
      if (LevelContext* level = LevelContext::Find(*this))
        if (GroupManager* gm = level->FindGroups()) gm->OnRefresh();
    }
  }
  // Hooked or not, the end rests on its (new or old) anchor.
  PlaySfx(strapSFX);
  // On a failed drop this takes the old anchor again, which TouchDown had freed; after a hook it
  // repeats the state already set.
  if (connectNode) connectNode->SetState(NodeState::Unavailable);
  SetPos(defaultPos);
  Finish();
}

void TopHook::Finish() {
  // A rope that was red during the drag gets its own colours back, whatever the last test found.
  if (liner) liner->SetLimit(true);
  // Half the usual interval, so the next drag gets its first test sooner.
  checkTimer = 0.15f;
  if (currentTouchNode) currentTouchNode->SetNormal();
  currentTouchNode = nullptr;
}

void TopHook::SetHint(bool on) {
  isHint = on;
  pulse_ = 0;
  // Update stops scaling once isHint is false, so the size must be reset here or the end would
  // stay at whatever size the pulse had reached.
  if (!on) transform().SetLocalScale({1, 1});
}
