/*
 * Moves a crowd that ends its move on one teleporter to the partner, once. The end of a move
 * triggers OnFinish, which hands a crowd in reach to Transport; DoSend then shrinks its figures
 * one after another and passes the crowd to the partner's OnReceived. DoReceive places and regrows
 * them there. The two sequences share the manager's `byPassRecheck` flag: the sender raises it,
 * and the receiver drops it just before asking for the re-check. Both ends finish as used.
 */
#include "mechanics/hazards/TeleportPlatform.h"

#include <cmath>

#include "battle/BattleFx.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/LevelContext.h"
#include "mechanics/hazards/PlatformOccupant.h"
#include "mechanics/platforms/Platform.h"
#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(TeleportPlatform) {
  t.Field("other", &TeleportPlatform::other).Field("effectPS", &TeleportPlatform::effectPS);
  t.Field("groundPS", &TeleportPlatform::groundPS).Field("effect2PS", &TeleportPlatform::effect2PS);
  t.Field("currentPlatform", &TeleportPlatform::currentPlatform).Field("main", &TeleportPlatform::main);
  t.Field("main2", &TeleportPlatform::main2).Field("active1", &TeleportPlatform::active1);
  t.Field("active2", &TeleportPlatform::active2).Field("deactive1", &TeleportPlatform::deactive1);
  t.Field("deactive2", &TeleportPlatform::deactive2).Field("clip", &TeleportPlatform::clip);
  t.Field("isUsed", &TeleportPlatform::isUsed).Field("isSending", &TeleportPlatform::isSending);
  t.Op("OnFinish", &TeleportPlatform::OnFinish);
}

namespace {
// Share of the remaining scale covered per frame. A figure at width 1 needs nine frames to fall to
// 0.05 or less (0.7^9 is about 0.04), and one at 0 needs nine to reach 0.95.
constexpr float kFrameLerp = 0.3f;
}

// The link must be mutual and not to itself: if A names B but B names C, A is not paired.
bool TeleportPlatform::IsPaired() const { return other && other.get() != this && other->other.get() == this; }

void TeleportPlatform::Start() { StartSequence(DoSetUp()); }

tk::Sequence TeleportPlatform::DoSetUp() {
  co_await tk::NextFrame();
  co_await tk::NextFrame();
  // Kept for later: sending and receiving both clear the occupant of this platform.
  currentPlatform = PlatformOccupant::Occupy(*this);
  if (!IsPaired()) {
    tk::Log::Error("hazards", "teleporter " + gameObject()->Path() + " has no partner that names it back; it sends nobody");
    // Without a subscription OnFinish is not called at the end of a move, so an unpaired
    // teleporter stays inert but still holds its platform.
    co_return;
  }
  if (GroupManager* groups = LevelContext::Of(*this).Groups()) connection_ = groups->onFinished.Connect([this] { OnFinish(); });
}

void TeleportPlatform::OnDisable() {
  // The connected lambda holds `this`, so the link is cut on disable.
  connection_.Disconnect();
}

void TeleportPlatform::OnFinish() {
  // A transfer in progress or an end already used ignores later moves.
  if (isSending || isUsed) return;
  GroupManager* groups = LevelContext::Of(*this).Groups();
  if (!groups) return;
  const tk::Vec2 here = transform().position();
  // Measured from the leader alone; where the followers stand does not matter.
  for (auto& g : groups->groups)
    if (g && !g->isDead && g->GetLeader() && (g->LeaderPosition() - here).Length() <= kReach) Transport(g.get());
}

void TeleportPlatform::Transport(CharacterGroup* group) {
  if (!group || !IsPaired()) return;
  if (currentPlatform) {
    currentPlatform->travelCount = 0;
    // The platform stops listing the teleporter as its occupant before the transfer starts.
    currentPlatform->otherObj = nullptr;
  }
  isSending = true;
  StartSequence(DoSend(tk::Ref<CharacterGroup>(group)));
}

tk::Sequence TeleportPlatform::DoSend(tk::Ref<CharacterGroup> group) {
  co_await tk::NextFrame();
  if (currentPlatform) currentPlatform->CheckHint();
  LevelContext& level = LevelContext::Of(*this);
  // Stays raised beyond this sequence; the partner's DoReceive lowers it once the figures have
  // arrived.
  if (GroupManager* groups = level.Groups()) groups->byPassRecheck = true;
  level.PlatformSetCanMove(false);
  level.PlatformSetIgnoreLose(true);
  if (groundPS) groundPS->Stop();
  if (effectPS) effectPS->Play();
  co_await tk::Wait(0.4f);
  BattleFx::PlayClip(clip, 1);
  if (!group) co_return;
  // Indexed, with the size read on each pass, because the list may change while the sequence is
  // suspended; iterators would not survive that.
  for (size_t i = 0; i < group->characters.size(); ++i) {
    tk::Ref<Character> c = group->characters[i];
    if (!c || c->isDead) continue;
    c->turnAroundTimer = 6;
    // The reference is tested every frame, since a figure can vanish between two of them. Only the
    // width goes to 0, which looks like a turn edge-on; the height eases to 1.
    while (c && std::fabs(c->transform().localScale().x) > 0.05f) {
      const tk::Vec2 s = c->transform().localScale();
      c->transform().SetLocalScale(s + (tk::Vec2{0, 1} - s) * kFrameLerp);
      co_await tk::NextFrame();
    }
    if (c) c->transform().SetLocalScale({0, 1});
  }
  co_await tk::Wait(0.2f);
  // Starts the partner's sequence, which then runs alongside the rest of this one.
  if (other && group) other->OnReceived(group.get());
  co_await tk::Wait(0.3f);
  ShowUsed();
  level.PlatformSetIgnoreLose(false);
  isSending = false;
}

void TeleportPlatform::OnReceived(CharacterGroup* group) {
  if (group) StartSequence(DoReceive(tk::Ref<CharacterGroup>(group)));
}

tk::Sequence TeleportPlatform::DoReceive(tk::Ref<CharacterGroup> group) {
  // Runs on the receiving teleporter, so `other` is the sender here.
  if (effect2PS) effect2PS->Play();
  if (groundPS) groundPS->Stop();
  BattleFx::PlayEffect(4, transform().position());
  co_await tk::Wait(0.4f);
  BattleFx::PlayClip(clip, 1);
  if (!group || !other) co_return;
  const tk::Vec2 sender = other->transform().position();
  const tk::Vec2 here = transform().position();
  for (size_t i = 0; i < group->characters.size(); ++i) {
    tk::Ref<Character> c = group->characters[i];
    if (!c || c->isDead) continue;
    // Keeps each figure's offset from the teleporter, so the formation survives. With the sender
    // at (0, 0) and this end at (5, 2), a figure at (0.3, -0.1) lands at (5.3, 1.9).
    c->transform().SetPosition(here + (c->transform().position() - sender));
    // Mirror of the shrink in DoSend: figures arrive with width 0 and grow one after another
    // before the route is checked again.
    while (c && c->transform().localScale().x < 0.95f) {
      const tk::Vec2 s = c->transform().localScale();
      c->transform().SetLocalScale(s + (tk::Vec2{1, 1} - s) * kFrameLerp);
      co_await tk::NextFrame();
    }
    if (c) c->transform().SetLocalScale({1, 1});
  }
  LevelContext& level = LevelContext::Of(*this);
  // Lowered before the re-check below, which is what the flag holds back during the transfer.
  if (GroupManager* groups = level.Groups()) groups->byPassRecheck = false;
  // The re-check opens the route input itself once the links are offered; opening it here
  // first would let a tap in before the offers, and the re-check's late opening would then land
  // in the middle of that move.
  level.PlatformRecheckHero();
  if (currentPlatform) currentPlatform->otherObj = nullptr;
  co_await tk::Wait(0.45f);
  ShowUsed();
}

void TeleportPlatform::ShowUsed() {
  // Each end marks itself, so the pair carries one crowd in one direction and OnFinish then
  // returns early on both.
  isUsed = true;
  if (main && !deactive1.empty()) main->SetSprite(deactive1);
  if (main2 && !deactive2.empty()) main2->SetSprite(deactive2);
}
