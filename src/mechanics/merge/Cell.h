// Cell: one tile of the merge board, authored in the board's scene (the board owns it). Set up
// for every level by MergeManager (position, type, start cell, the hero's number and look); it
// takes the finger through its collider: a press on the start cell begins the chain, entering a
// hero cell while a chain is dragged offers it to the board, releasing the start cell commits.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

class MergeManager;

class Cell : public tk::Component {
  TK_COMPONENT(Cell, tk::Component)
 public:
  bool isStart = false;
  bool isDown = false;
  bool isSelected = false;
  int id = -1;
  tk::Ref<tk::SpriteRenderer> groundSR;
  tk::Color activeColor{0x46 / 255.f, 0xC3 / 255.f, 0x5A / 255.f, 1};  // in the chain: green
  tk::Color normalColor{0xF2 / 255.f, 0xE6 / 255.f, 0xC9 / 255.f, 1};  // sand
  tk::Color firstColor{1, 0xC8 / 255.f, 0x3D / 255.f, 1};               // the start cell: gold
  std::vector<tk::Ref<Cell>> connectedCells{4};                         // up, down, right, left
  int type = 0;
  tk::Ref<tk::GameObject> heroObj;
  tk::Ref<tk::GameObject> lvPanel;
  tk::Ref<tk::TextMesh> lvText;
  std::vector<tk::Ref<tk::GameObject>> obstacleObj;
  tk::Ref<tk::SkeletonAnimation> anim;
  tk::Vec2 s{1, 1};
  int heroLevel = 0;
  std::vector<std::string> anims{"idle", "idle_shield1", "idle_shield2", "idle_shield3"};
  tk::Color highLightColor{1, 1, 1, 1};

  // The look level of a hero of `health`: 0 below 6, 1 to 3 by fives up to 20, 0 above.
  static int LevelOf(int health);

  void SetUp(tk::Vec2 pos, bool isStart, int type, float scale, int lv);
  void SetNeighbor(Cell* up, Cell* down, Cell* right, Cell* left);
  bool Contains(const Cell* other) const;
  void Deactive();
  void OnSelected();
  void DeSelect();
  // Starts the hint flash; false (nothing starts) for the start cell or a chained cell.
  bool HighLight();
  void UndoHighLight();

  bool WantsPointer() const override { return true; }
  void OnPointerDown(const tk::PointerEvent& e) override;
  void OnPointerUp(const tk::PointerEvent& e) override;
  void OnPointerEnter(const tk::PointerEvent& e) override;

 private:
  tk::SequenceId flash_{};
  tk::Sequence DoHighLight();
  MergeManager* Board() const;
  void Paint(tk::Color c);
  tk::Color RestColor() const { return isStart ? firstColor : normalColor; }
};
