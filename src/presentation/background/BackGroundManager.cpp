/*
 * Switches the background picture. The index and mode overloads of Set look up a path and pass it
 * to the string overload, which changes the renderer and the shadow together.
 */
#include "presentation/background/BackGroundManager.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(BackGroundManager) {
  t.Field("backGroundImg", &BackGroundManager::backGroundImg).Field("bgSprites", &BackGroundManager::bgSprites);
  t.Field("modeSprites", &BackGroundManager::modeSprites).Field("shadow", &BackGroundManager::shadow);
  // The cast picks the index overload, since the name Set alone is ambiguous.
  t.Op("Set", static_cast<void (BackGroundManager::*)(int)>(&BackGroundManager::Set));
  t.Op("SetMode", &BackGroundManager::SetMode).Op("SetSprite", &BackGroundManager::SetSprite);
  t.Op("Current", &BackGroundManager::Current);
}

void BackGroundManager::Awake() {
  if (!Instance) Instance = this;
}

void BackGroundManager::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void BackGroundManager::Set(int id) {
  if (id < 0 || size_t(id) >= bgSprites.size()) {
    tk::Log::Warn("background", "Set: no background " + std::to_string(id));
    return;
  }
  Set(bgSprites[size_t(id)]);
}

// A mode outside the list or with an empty entry keeps the current picture, without a warning.
void BackGroundManager::Set(GameMode mode) {
  const int i = int(mode);
  if (i >= 0 && size_t(i) < modeSprites.size() && !modeSprites[size_t(i)].empty()) Set(modeSprites[size_t(i)]);
}

void BackGroundManager::Set(const std::string& sprite) {
  if (backGroundImg) backGroundImg->SetSprite(sprite);
  if (shadow) shadow->SetActive(sprite.find("beach") != std::string::npos);
}

// Returns a reference, so the fallback string is static and outlives the call.
const std::string& BackGroundManager::Current() const {
  static const std::string none;
  return backGroundImg ? backGroundImg->sprite : none;
}
