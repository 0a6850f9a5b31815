/*
 * Turns a level number into a row of done, current and locked stops plus a bar fill. Refresh reads
 * the level and its kind from the game controller and hands them to SetUp, which finds the child
 * objects while they are unset and dresses the icons through MissionIcon::Set. The other stops get
 * a random kind on each layout, so their pictures say nothing about the real levels.
 */
#include "meta/rewards/MissionProgressPanel.h"

#include <algorithm>

#include "flow/GameController.h"
#include "mechanics/levels/LevelMap.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"

TK_REGISTER_COMPONENT(MissionProgressPanel) {
  t.Field("icons", &MissionProgressPanel::icons).Field("iconSprites", &MissionProgressPanel::iconSprites);
  t.Field("disableIconSprites", &MissionProgressPanel::disableIconSprites).Field("current", &MissionProgressPanel::current);
  t.Op("SetUp", &MissionProgressPanel::SetUp).Op("Refresh", &MissionProgressPanel::Refresh);
  t.Runtime({"current"});
}

void MissionProgressPanel::Awake() {
  if (!Instance) Instance = this;
}

void MissionProgressPanel::OnEnable() { Refresh(); }

void MissionProgressPanel::Refresh() {
  GameController* gc = GameController::Instance;
  const LevelMap* map = gc ? gc->SelectedMap() : nullptr;
  // A map flagged both princess and monster counts as princess; without a controller or map the
  // kind is 0.
  const int kind = map && map->isPrincess ? 2 : map && map->isMonster ? 1 : 0;
  SetUp(gc ? std::max(1, gc->currentLevel) : 1, kind);
}

void MissionProgressPanel::SetUp(int level, int kind) {
  if (icons.empty())
    for (int i = 0; i < kStops; ++i)
      if (tk::GameObject* o = gameObject()->Find("Icon" + std::to_string(i)))
        icons.emplace_back(o->GetComponent<MissionIcon>());
  if (!progressBarImg)
    if (tk::GameObject* o = gameObject()->Find("Bar/Fill")) progressBarImg = tk::Ref<tk::Image>(o->GetComponent<tk::Image>());
  // Level 7 gives (7 - 1) % 5 = 1: stop 0 is done, stops 2 to 4 are locked and the bar shows 0.2.
  // Level 6 wraps to stop 0 with an empty bar.
  current = (std::max(1, level) - 1) % kStops;
  tk::Random& random = tk::Random::Global();
  // Clamping lets a list shorter than three repeat its last picture instead of being read past its
  // end.
  auto pick = [&](const std::vector<std::string>& list, int i) {
    return list.empty() ? std::string() : list[size_t(std::clamp(i, 0, int(list.size()) - 1))];
  };
  for (int i = 0; i < int(icons.size()); ++i) {
    MissionIcon* icon = icons[size_t(i)].get();
    if (!icon) continue;
    icon->gameObject()->SetActive(i < kStops);
    if (i == current) icon->Set(icon->currentSprite, pick(iconSprites, kind));
    else if (i < current) icon->Set(icon->unlockSprite, pick(iconSprites, random.Range(0, 3)));
    else icon->Set(icon->lockSprite, pick(disableIconSprites, random.Range(0, 3)));
  }
  if (progressBarImg) progressBarImg->fillAmount = float(current) / kStops;
}
