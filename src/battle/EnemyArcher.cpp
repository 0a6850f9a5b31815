/*
 * Swaps the armour suffix for the archery one, so the clips inherited from Enemy follow it, and
 * separates drawing the bow, with its sounds, from fighting.
 */
#include "battle/EnemyArcher.h"

#include "battle/BattleFx.h"

TK_REGISTER_COMPONENT(EnemyArcher) { t.Field("arrows", &EnemyArcher::arrows).Field("drawBow", &EnemyArcher::drawBow); }

std::string EnemyArcher::Suffix() const { return shieldLevel > 0 ? NameWithNumber("_archery", shieldLevel) : ""; }

void EnemyArcher::Fight() { Play("attack2" + Suffix(), true); }

void EnemyArcher::DrawBow() {
  Play("attack1" + Suffix(), true);
  BattleFx::PlayClip(drawBow, 1);
  if (!arrows.empty()) BattleFx::PlayClip(arrows[Draw(0, static_cast<int>(arrows.size()))], 1);
}
