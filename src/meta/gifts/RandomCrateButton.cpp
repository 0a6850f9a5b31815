/*
 * Draws one crate and plays its opening, but leaves the decision to the room: Press only asks, and
 * the room calls Open once it has taken a key. SetUp returns the crate to its closed state for
 * each new deal.
 */
#include "meta/gifts/RandomCrateButton.h"

#include "meta/gifts/RandomCratePanel.h"
#include "platform/core/GameObject.h"

TK_REGISTER_COMPONENT(RandomCrateButton) {
  t.Field("closedSprite", &RandomCrateButton::closedSprite).Field("openSprite", &RandomCrateButton::openSprite);
  t.Field("isOpen", &RandomCrateButton::isOpen);
  t.Op("Press", &RandomCrateButton::Press);
  t.Runtime({"isOpen"});
}

void RandomCrateButton::BindChildren() {
  tk::GameObject* o = gameObject();
  // Each lookup runs only while its reference is empty, so the public methods can call this freely
  // and in whatever order the room uses them.
  if (!crateImg) crateImg = tk::Ref<tk::Image>(o->GetComponent<tk::Image>());
  if (!lock) lock = o->Find("Lock");
  if (!iconImg)
    if (tk::GameObject* p = o->Find("Prize")) iconImg = tk::Ref<tk::Image>(p->GetComponent<tk::Image>());
  if (!prizeText)
    if (tk::GameObject* p = o->Find("Prize/Value")) prizeText = tk::Ref<tk::Text>(p->GetComponent<tk::Text>());
}

void RandomCrateButton::SetUp(const PrizeInfo& p) {
  BindChildren();
  prize = p;
  isOpen = false;
  // An opening still playing from the last visit would go on scaling the crate and prize. The
  // scale is reset next, as the jump may have stopped midway.
  StopAllSequences();
  gameObject()->transform().SetLocalScale({1, 1});
  if (crateImg) crateImg->SetSprite(closedSprite);
  SetLock(false);
  if (iconImg) iconImg->gameObject()->SetActive(false);
}

void RandomCrateButton::SetLock(bool on) {
  BindChildren();
  // An opened crate never takes a lock, so the room can lock all of them in one loop.
  if (lock) lock->SetActive(on && !isOpen);
}

void RandomCrateButton::Press() {
  if (RandomCratePanel::Instance) RandomCratePanel::Instance->OpenCrate(*this);
}

void RandomCrateButton::Open() {
  BindChildren();
  isOpen = true;
  SetLock(false);
  if (crateImg) crateImg->SetSprite(openSprite);
  if (iconImg) {
    if (!prize.icon.empty()) iconImg->SetSprite(prize.icon);
    iconImg->gameObject()->SetActive(true);
    // Active but at zero size, so the prize stays unseen until DoOpen raises it.
    iconImg->gameObject()->transform().SetLocalScale({0, 0});
  }
  if (prizeText) prizeText->SetText(std::to_string(prize.id));
  StartSequence(DoOpen());
}

tk::Sequence RandomCrateButton::DoOpen() {
  // The lid jumps...
  tk::Transform& t = gameObject()->transform();
  // One scale a frame, ending at exactly 1.
  for (float s : {1.12f, 1.2f, 1.12f, 1.04f, 0.96f, 1.f}) {
    t.SetLocalScale({s, s});
    co_await tk::NextFrame();
  }
  // ...and the prize rises out of it.
  co_await tk::WaitRealtime(0.3f);
  if (!iconImg) co_return;
  tk::Transform& icon = iconImg->gameObject()->transform();
  float s = 0;
  while (s < 0.98f) {
    // Closes a fifth of the remaining gap each frame: 0.2, 0.36, 0.488 and so on. It only
    // approaches 1, so the loop stops at 0.98, after 18 frames, and the last step is set by hand.
    s += (1 - s) * 0.2f;
    icon.SetLocalScale({s, s});
    co_await tk::NextFrame();
  }
  icon.SetLocalScale({1, 1});
}
