/*
 * Shows a crowd's number on a badge that trails one of its figures. Register ties the badge to a
 * crowd and its leader, sets layers and offset, and places it; from then on Update eases it after
 * the target on each frame. Update never reads the amount, so Refresh has to be called whenever
 * the number changes. Preview fills in text and place from authored data without tying the badge
 * to the crowd. The pop-up sequences all work on the scale of the same text.
 */
#include "battle/NumberInfo.h"

#include <cmath>
#include <numbers>

#include "battle/LevelContext.h"
#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/DamagePopUpText.h"
#include "battle/ParticlePuff.h"
#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(NumberInfo) {
  t.Field("numberText", &NumberInfo::numberText).Field("_transform", &NumberInfo::_transform);
  t.Field("group", &NumberInfo::group).Field("offset", &NumberInfo::offset);
  t.Field("floatVector", &NumberInfo::floatVector).Field("sr", &NumberInfo::sr);
  t.Field("normalSprite", &NumberInfo::normalSprite).Field("bossSprite", &NumberInfo::bossSprite);
  t.Field("target", &NumberInfo::target).Field("current", &NumberInfo::current);
  t.Field("damagePopUp", &NumberInfo::damagePopUp).Field("ps", &NumberInfo::ps).Field("a", &NumberInfo::a);
  t.Op("Refresh", &NumberInfo::Refresh).Op("Show", &NumberInfo::Show).Op("Hide", &NumberInfo::Hide);
  t.Op("FindTarget", &NumberInfo::FindTarget);
}

namespace {
constexpr float kPi = std::numbers::pi_v<float>;
}

std::string NumberInfo::TextFor(const CharacterGroup& g) {
  // The dragon sign wins over the captive one. An amount of 12 reads "-12" for a dragon crowd,
  // "+12" for a tied ally and "12" otherwise.
  const char* prefix = g.isDragon ? "-" : (g.isAlly && g.isTied ? "+" : "");
  return prefix + std::to_string(g.amount);
}

void NumberInfo::Register(CharacterGroup* g) {
  _transform = gameObject();
  Character* leader = g ? g->GetLeader() : nullptr;
  if (!leader) {
    // With no leader there is nothing to follow, so the badge hides itself and returns before
    // group and target are set.
    gameObject()->SetActive(false);
    return;
  }
  group = g;
  target = leader->gameObject();
  // 1. Bosses and dragons sit higher and farther out; castle levels move every badge.
  if (leader->isBoss) {
    if (ps) ps->Play();
    offset = {0.6f, 1.0f};
  } else if (leader->isDragon || g->isDragon) {
    offset = {0.6f, 1.0f};
  }
  const LevelKind* kind = LevelContext::KindOf(*this);
  const bool castle = kind && kind->Badges() == LevelKind::BadgeLook::Castle;
  const int base = castle ? 400 : 0;
  // 2. Hero badges above enemy badges, all above the figures of their band.
  const int back = base + (g->IsHeroGroup() ? 84 : 82);
  // In a plain level heroes get 84 with text at 85, and enemies 82 with text at 83, so an enemy's
  // text stays below a hero's background. A castle level adds 400, giving 484 and 485 for heroes.
  if (sr) sr->SetSortingOrder(back);
  if (numberText) numberText->SetSortingOrder(back + 1);
  if (damagePopUp && damagePopUp->text) damagePopUp->text->SetSortingOrder(back + 1);
  // This comes after the boss and dragon case on purpose: in a castle level it replaces their
  // offset too.
  if (castle) offset = {1.0f, 0.6f};
  castleBand_ = castle;
  // 3. The background of the kind.
  const std::string& sprite = !g->isAlly && leader->isBoss ? bossSprite : normalSprite;
  if (sr && !sprite.empty()) sr->sprite = sprite;
  // 4. In place at once.
  transform().SetLocalPosition(target->transform().localPosition() + offset);
  current = g->amount;
  // A delta of 0 sets the text and starts the pulse without a damage pop-up.
  Refresh(0, 0);
}

void NumberInfo::Preview(const CharacterGroup& g) {
  const Character* leader = g.GetLeader();
  if (!leader) return;
  const FigureKind kind = leader->AuthoredKind();  // the preview may come before the figures wake
  if (IsPickup(kind) || kind == FigureKind::Princess) {
    gameObject()->SetActive(false);
    return;
  }
  const bool dragon = kind == FigureKind::Dragon;
  const bool captive = kind == FigureKind::Hero && leader->isTied;
  if (numberText) numberText->SetText((dragon ? "-" : captive ? "+" : "") + std::to_string(g.amount));
  transform().SetLocalPosition(leader->transform().localPosition() +
                               (leader->isBoss || dragon ? tk::Vec2{0.6f, 1.0f} : offset));
}

void NumberInfo::Refresh(int delta, int multiply) {
  if (!group) return;
  // The old pulse is stopped first, otherwise two sequences would write the text scale in the same
  // frames.
  StopSequence(pulse_);
  if (numberText) numberText->SetText(TextFor(*group));
  current = group->amount;
  // The pulse is started only on a badge that is active in the scene; a hidden one still gets its
  // new text.
  if (gameObject()->activeInHierarchy()) pulse_ = StartSequence(DoPopUp());
  if (delta != 0 && damagePopUp) damagePopUp->SetUp(delta, multiply);
}

void NumberInfo::SetTextScale(float s) {
  if (numberText) numberText->transform().SetLocalScale({s, s});
}

tk::Sequence NumberInfo::DoPopUp() {
  // Two swells of ±12.5 % over 48 frames; the last scale set stays until the next pulse.
  float p = 0, f = 1;
  while (p < 4 * kPi) {
    SetTextScale(f);
    f = 1 + std::sin(p) * 0.125f;
    p += kPi / 12;
    co_await tk::NextFrame();
  }
}

// Shrinks the text away, swaps in the change, grows it back, swells twice, then repeats the shrink
// and growth to bring back the amount. Each Lerp step covers 30 % of what is left, so going from 1
// to below 0.02 takes 11 frames. The limits 0.02 and 0.98 are needed because such steps only creep
// towards 0 and 1.
tk::Sequence NumberInfo::DoPopUp2(int delta) {
  float s = 1;
  while (s > 0.02f) {
    s = tk::Lerp(s, 0.0f, 0.3f);
    SetTextScale(s);
    co_await tk::NextFrame();
  }
  // Only gains need a sign added, since to_string already writes the minus: 5 gives "+5" and -5
  // gives "-5".
  if (numberText) numberText->SetText(delta >= 1 ? "+" + std::to_string(delta) : std::to_string(delta));
  while (s < 0.98f) {
    s = tk::Lerp(s, 1.0f, 0.3f);
    SetTextScale(s);
    co_await tk::NextFrame();
  }
  for (float q = 0; q < 4 * kPi; q += 0.13659099f) {
    SetTextScale(1 + std::sin(q) * 0.125f);
    co_await tk::NextFrame();
  }
  while (s > 0.02f) {
    s = tk::Lerp(s, 0.0f, 0.3f);
    SetTextScale(s);
    co_await tk::NextFrame();
  }
  if (numberText && group) numberText->SetText(std::to_string(group->amount));
  while (s < 0.98f) {
    s = tk::Lerp(s, 1.0f, 0.3f);
    SetTextScale(s);
    co_await tk::NextFrame();
  }
  // The last growth stops just short of 1, so the scale is set exactly here.
  SetTextScale(1);
}

void NumberInfo::Show() { gameObject()->SetActive(true); }

void NumberInfo::Hide() { gameObject()->SetActive(false); }

// Moves the badge to the living figure farthest right. On equal x the earlier one in the list
// stays, and when nobody is alive the old target is kept.
void NumberInfo::FindTarget() {
  if (!group) return;
  Character* best = nullptr;
  for (auto& c : group->characters)
    if (c && !c->isDead && (!best || c->transform().localPosition().x > best->transform().localPosition().x))
      best = c.get();
  if (best) target = best->gameObject();
}

namespace {
constexpr float kCastleBadgeEdge = 2.1f;  // world x a badge's centre stays left of
}  // namespace

void NumberInfo::Update() {
  if (target) {
    // The edge is tested with the world position, while the goal below is in local coordinates.
    // With the castle offset of 1.0, a target at world x 1.5 would put the badge at 2.5, beyond
    // 2.1, so side.x becomes -1.0; a target at 1.0 keeps it on the right.
    tk::Vec2 side = offset;
    // A castle crowd near the right edge (the heroes' castle) wears its badge on its left.
    if (castleBand_ && target->transform().position().x + offset.x > kCastleBadgeEdge) side.x = -offset.x;
    tk::Vec2 goal = target->transform().localPosition() + side + floatVector;
    // Covers 12 % of the remaining way per frame, so a gap of 1 shrinks to 0.88 and then to about
    // 0.77. The badge lags softly behind a moving figure instead of being fixed to it.
    transform().SetLocalPosition(tk::Vec2::Lerp(transform().localPosition(), goal, 0.12f));
  }
  // The bob is worked out even without a target and is used by the next frame's goal. The angle
  // grows by two degrees a frame, so one rise and fall of 0.0625 either way takes 180 frames.
  floatVector.y = std::sin(a) * 0.0625f;
  a += 0.034906585f;
}
