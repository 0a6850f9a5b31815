// HanTutLevel1: the first-time tutorial hand of level 1; see HanTutLevel1.h.
#include "mechanics/pins/HanTutLevel1.h"

#include <algorithm>

#include "battle/BattleContext.h"
#include "flow/NormalLevelMap.h"
#include "platform/app/AppInfo.h"
#include "platform/core/GameObject.h"
#include "platform/save/PreferenceStore.h"
#include "services/AnalyticsManager.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(HanTutLevel1) {}

namespace {
// The path of `o` below `top` ("A/B"); empty when `o` is not below `top`.
std::string PathBelow(const tk::GameObject* o, const tk::GameObject* top) {
  std::string path;
  for (; o && o != top; o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
  return o == top ? path : std::string();
}
}  // namespace

void HanTutLevel1::Awake() {
  // The level file names the hand of the authored map; the play shows and hides this copy.
  for (tk::GameObject* p = gameObject()->parent(); p; p = p->parent()) {
    auto* map = p->GetComponent<NormalLevelMap>();
    if (!map) continue;
    tk::GameObject* authored = map->tutObj.get();
    tk::GameObject* copyRoot = gameObject();
    while (copyRoot->parent() && copyRoot->parent() != p) copyRoot = copyRoot->parent();
    if (authored && map->tempMap && copyRoot != map->tempMap.get() &&
        PathBelow(authored, map->tempMap.get()) == PathBelow(gameObject(), copyRoot))
      map->tutObj = gameObject();
    return;
  }
}

std::string HanTutLevel1::EventName(std::string_view version) {
  std::string v(version);
  std::replace(v.begin(), v.end(), '.', '_');
  return "Tut_Level1_Version_" + v;
}

void HanTutLevel1::Start() {
  if (BattleContext::CurrentLevel() != 1) return;
  tk::PreferenceStore* prefs = tk::PreferenceStore::Current();
  if (!prefs) return;
  if (prefs->GetInt(PrefInfo::kFirstTutHand, 0) != 0) {
    gameObject()->SetActive(false);
    return;
  }
  prefs->SetInt(PrefInfo::kFirstTutHand, 1);
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(EventName(tk::AppInfo::Version()));
}
