/*
 * Runs one tile of the merge board: its look for a level, its colours and the pointer events that
 * build a chain. An accepted press on the start cell raises isDown on both cell and board. While
 * the board's flag is up, entering a hero cell that passes the board's Check adds it to the chain,
 * and releasing the start cell calls OnAttack. SetUp decides isStart and type, on which these
 * handlers depend.
 */
#include "mechanics/merge/Cell.h"

#include <cmath>
#include <numbers>

#include "mechanics/merge/MergeManager.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"

TK_REGISTER_COMPONENT(Cell) {
  t.Field("isStart", &Cell::isStart).Field("isDown", &Cell::isDown).Field("isSelected", &Cell::isSelected);
  t.Field("id", &Cell::id).Field("groundSR", &Cell::groundSR).Field("activeColor", &Cell::activeColor);
  t.Field("normalColor", &Cell::normalColor).Field("firstColor", &Cell::firstColor);
  t.Field("connectedCells", &Cell::connectedCells).Field("type", &Cell::type).Field("heroObj", &Cell::heroObj);
  t.Field("lvPanel", &Cell::lvPanel).Field("lvText", &Cell::lvText).Field("obstacleObj", &Cell::obstacleObj);
  t.Field("anim", &Cell::anim).Field("s", &Cell::s).Field("heroLevel", &Cell::heroLevel).Field("anims", &Cell::anims);
  t.Field("highLightColor", &Cell::highLightColor);
  t.Op("HighLight", &Cell::HighLight).Op("Contains", &Cell::Contains);
  t.Runtime({"isStart", "isDown", "isSelected", "id", "connectedCells", "type", "heroLevel"});
}

int Cell::LevelOf(int health) {
  if (health < 6 || health > 20) return 0;
  // Taking 1 off keeps a multiple of five in the band it closes: 10 gives 9 / 5 = 1, where 10 / 5
  // would give 2.
  return (health - 1) / 5;  // 6–10 → 1, 11–15 → 2, 16–20 → 3
}

MergeManager* Cell::Board() const {
  if (auto* board = gameObject()->GetComponentInParent<MergeManager>()) return board;
  return MergeManager::Instance;
}

void Cell::Paint(tk::Color c) {
  if (groundSR) groundSR->SetColor(c);
}

void Cell::SetUp(tk::Vec2 pos, bool start, int newType, float scale, int lv) {
  // A flash still running from the previous level would otherwise paint over the new resting
  // colour.
  StopAllSequences();
  transform().SetLocalScale(s * scale);
  type = newType;
  isDown = false;
  isSelected = false;
  // Has to precede the Paint below, because RestColor picks gold or sand from it.
  isStart = start;
  Paint(RestColor());
  transform().SetLocalPosition(pos);
  if (heroObj) heroObj->SetActive(type == 1);
  for (auto& o : obstacleObj)
    if (o) o->SetActive(false);
  // The obstacle's look is drawn at random; types 2 and up are not told apart here.
  if (type >= 2 && !obstacleObj.empty()) {
    auto& look = obstacleObj[size_t(tk::Random::Global().Range(0, int(obstacleObj.size())))];
    if (look) look->SetActive(true);
  }
  if (lvPanel) lvPanel->SetActive(type == 1);
  if (lvText) lvText->SetText(std::to_string(lv));
  gameObject()->SetActive(true);
  if (type == 1) {
    heroLevel = LevelOf(lv);
    if (anim && heroLevel < int(anims.size())) anim->SetAnimation(0, anims[size_t(heroLevel)], true);
  }
}

void Cell::SetNeighbor(Cell* up, Cell* down, Cell* right, Cell* left) {
  connectedCells = {tk::Ref<Cell>(up), tk::Ref<Cell>(down), tk::Ref<Cell>(right), tk::Ref<Cell>(left)};
}

bool Cell::Contains(const Cell* other) const {
  // An empty slot in connectedCells would otherwise match a null `other`.
  if (!other) return false;
  for (const auto& c : connectedCells)
    if (c.get() == other) return true;
  return false;
}

void Cell::Deactive() { gameObject()->SetActive(false); }

void Cell::OnSelected() {
  Paint(activeColor);
  isSelected = true;
}

void Cell::DeSelect() {
  isSelected = false;
  Paint(RestColor());
}

bool Cell::HighLight() {
  if (isSelected || isStart) return false;
  // Ends a flash already under way, so that two never paint the same tile.
  StopSequence(flash_);
  flash_ = StartSequence(DoHighLight());
  return true;
}

void Cell::UndoHighLight() {
  StopSequence(flash_);
  // A stopped flash does not reach its own last repaint, so the resting colour is put back here,
  // unless the chain colour is showing.
  if (!isSelected) Paint(RestColor());
}

tk::Sequence Cell::DoHighLight() {
  // The tile glows toward highLightColor and back over π / (π/50) = 50 frames.
  float alpha = 0, a = 0;
  while (a < std::numbers::pi_v<float>) {
    // A cell chained in mid-flash keeps the green that OnSelected painted.
    if (isSelected) co_return;
    Paint(tk::Color::Lerp(RestColor(), highLightColor, std::min(1.0f, alpha * 2.5f)));
    // The division here and the factor 2.5 in Paint cancel out, so the blend follows sin(a): 0 at
    // the start, 1 at a = π/2, and near 0 again at the end.
    alpha = std::sin(a) / 2.5f;
    a += std::numbers::pi_v<float> / 50;
    co_await tk::NextFrame();
  }
  if (!isSelected) Paint(RestColor());
}

void Cell::OnPointerDown(const tk::PointerEvent&) {
  if (!isStart) return;
  MergeManager* board = Board();
  if (!board || !board->CanTouch()) return;
  isDown = true;
  board->OnSelected(this);
  board->isDown = true;
  OnSelected();
}

void Cell::OnPointerUp(const tk::PointerEvent&) {
  // isDown is set only by an accepted press, so a release without one commits nothing.
  if (!isStart || !isDown) return;
  isDown = false;
  if (MergeManager* board = Board(); board && board->isDown) board->OnAttack();
}

void Cell::OnPointerEnter(const tk::PointerEvent&) {
  MergeManager* board = Board();
  // Check comes last, so the board is asked only about hero cells entered during a drag.
  if (!board || !board->isDown || type != 1 || !board->Check(this)) return;
  board->OnSelected(this);
  OnSelected();
}
