// The background picture behind the world: by index (the home screen uses 0), by game mode, or
// a sprite given directly; a beach picture also shows `shadow`. Scene object; single instance
// (the first created), registered at Awake and cleared when destroyed.
#pragma once
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/render/SpriteRenderer.h"
#include "state/GameMode.h"

class BackGroundManager : public tk::Component {
  TK_COMPONENT(BackGroundManager, tk::Component)
 public:
  static inline BackGroundManager* Instance = nullptr;
  ~BackGroundManager() override { if (Instance == this) Instance = nullptr; }  // also when never awoken

  tk::Ref<tk::SpriteRenderer> backGroundImg;
  std::vector<std::string> bgSprites;    // art paths by index
  std::vector<std::string> modeSprites;  // art paths by GameMode number ("" = none)
  tk::Ref<tk::GameObject> shadow;

  void Awake() override;
  void OnDestroy() override;

  // Shows bgSprites[id]; an index outside the list is logged and changes nothing.
  void Set(int id);
  // Shows the picture of the mode when it has one.
  void Set(GameMode mode);
  // Shows the sprite; `shadow` only when its name contains "beach".
  void Set(const std::string& sprite);
  void SetMode(GameMode mode) { Set(mode); }
  void SetSprite(std::string sprite) { Set(sprite); }
  const std::string& Current() const;
};
