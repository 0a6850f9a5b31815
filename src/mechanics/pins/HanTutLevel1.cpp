// HanTutLevel1: the first-time tutorial hand of level 1; see HanTutLevel1.h.
#include "mechanics/pins/HanTutLevel1.h"

#include <algorithm>

#include "battle/LevelContext.h"
#include "platform/app/AppInfo.h"
#include "platform/core/GameObject.h"
#include "platform/save/PreferenceStore.h"
#include "services/AnalyticsManager.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(HanTutLevel1) {}

std::string HanTutLevel1::EventName(std::string_view version) {
  // A copy is needed because a string_view cannot be edited; version 1.2.0 ends as
  // "Tut_Level1_Version_1_2_0".
  std::string v(version);
  std::replace(v.begin(), v.end(), '.', '_');
  return "Tut_Level1_Version_" + v;
}

void HanTutLevel1::Start() {
  const LevelContext* level = LevelContext::Find(*this);
  // Other levels leave before the key is touched, so they cannot use up the first showing.
  if (!level || level->CurrentLevel() != 1) return;
  tk::PreferenceStore* prefs = tk::PreferenceStore::Current();
  if (!prefs) return;
  if (prefs->GetInt(PrefInfo::kFirstTutHand, 0) != 0) {
    gameObject()->SetActive(false);
    return;
  }
  // The key is set whether or not an AnalyticsManager exists, so without one the event is not sent
  // later.
  prefs->SetInt(PrefInfo::kFirstTutHand, 1);
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent(EventName(tk::AppInfo::Version()));
}
