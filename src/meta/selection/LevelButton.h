// LevelButton: one cell of a level grid (normal or extra mode). The grid gives it a level index
// and a state; pressing it starts the level through its panel, or says to keep playing when it
// is locked. The current level pulses and cycles its frame sprites. Scene object under a grid;
// lives as long as its panel.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "state/GameMode.h"

class LevelButton : public tk::Component {
  TK_COMPONENT(LevelButton, tk::Component)
 public:
  enum class State { Locked, Unlocked, Current };
  static constexpr float kFrameSeconds = 0.08f;

  int level = 0;  // 0-based: the button shows level + 1
  GameMode mode = GameMode::Block;
  tk::Ref<tk::Text> levelText;  // "Number" child when unset
  tk::Ref<tk::Image> panelImg;  // this object's Image when unset
  std::string lockedSprite = "art/ui/home/level_locked.svg";
  std::string unlockedSprite = "art/ui/home/level_passed.svg";
  std::string currentSprite = "art/ui/home/level_current.svg";
  std::vector<std::string> frameSprites;
  tk::Color passedColor = tk::Color::White();
  tk::Color currentColor = tk::Color::White();
  tk::Color lockColor = tk::Color::FromRGBA8(0x9A, 0xA3, 0xC7);
  bool isLocked = true;
  bool isSelected = false;
  float a = 0;  // pulse phase
  int frame = 0;
  float speedTimer = kFrameSeconds;

  // Shows level index `index` in a state; resets the scale to 1. Callable once bound (Awake).
  void SetUp(int index, GameMode buttonMode, State state);
  State state() const { return isSelected ? State::Current : (isLocked ? State::Locked : State::Unlocked); }
  // The button's press: locked → the keep-playing message; else the owning panel's OnSelected.
  void Select();

  void Awake() override;
  void Update() override;

 private:
  void Bind();
};

TK_ENUM(LevelButton::State, "Locked", "Unlocked", "Current")
