// AchievementPanel: the achievements list opened from the home screen: one card per achievement
// (AchievementRow) in a scrolling list, each with its tier's progress and claim button. It also
// announces a newly reached tier, with the small notice, whenever a counter is written.
//
// Lifetime: a panel under the registry (assets/screens/AchievementPanel.json). PostInit loads the
// table, binds the cards, becomes Instance and hooks PrefInfo's counter writes to Check; the
// destructor undoes both. The back key and the close button close it; closing frees the home
// screen's busy latch and refreshes the home screen's claimable marker.
#pragma once
#include <string>
#include <vector>

#include "meta/achievements/AchievementDataScripableObject.h"
#include "meta/achievements/AchievementRow.h"
#include "platform/core/Ref.h"
#include "ui/DialogPanel.h"

class AchievementPanel : public DialogPanel {
  TK_COMPONENT(AchievementPanel, DialogPanel)
 public:
  static inline AchievementPanel* Instance = nullptr;

  std::vector<tk::Ref<AchievementRow>> rows;  // in id order; found as Box/List/Content/Row<i> when unset
  std::string dataPath = std::string(AchievementDataScripableObject::kDefaultPath);
  AchievementDataScripableObject data;

  tk::Status PostInit() override;
  // Clears Instance and the counter hook (also for a panel never switched on).
  ~AchievementPanel() override;

  // The home screen's achievements button: nothing while the home screen is busy; otherwise
  // marks it busy, opens, and sets every card up from the saved state.
  void SetUp();
  // The close animation's end: the base's, then frees the home screen.
  void Deactive() override;
  // After counter `id` was written: announces the highest reached tier not yet announced (at
  // most one per call; a lower one waits for the next write). Callable at any time.
  void Check(int id);
};
