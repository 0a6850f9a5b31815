// Castle level dressing; see Dirt.h.
#include "mechanics/castles/Dirt.h"

#include "battle/LevelContext.h"
#include "mechanics/platforms/GroundManager.h"
#include "platform/core/GameObject.h"
#include "platform/render/SpriteRenderer.h"

TK_REGISTER_COMPONENT(Dirt) { t.Field("colors", &Dirt::colors); }

// Without a level the Block mode path is used. An index outside the list falls back to the first
// colour: theme 4 with three colours gives colors[0]. A negative index becomes huge in the cast
// and falls back too.
tk::Color Dirt::ThemeColor(const tk::Component& asker, const std::vector<tk::Color>& colors) {
  if (colors.empty()) return tk::Color::White();
  const LevelContext* level = LevelContext::Find(asker);
  const bool block = !level || level->IsBlockMode();
  const size_t i = block ? size_t(GroundManager::GetIndex(asker)) : 0;
  return colors[i < colors.size() ? i : 0];
}

void Dirt::Start() {
  if (auto* sr = GetComponent<tk::SpriteRenderer>()) sr->SetColor(ThemeColor(*this, colors));
}
