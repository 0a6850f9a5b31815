// SpinPanel: the prize wheel. One free spin every 24 hours (the first at once), more spins for a
// completed rewarded ad. Eight slices hold the prizes of `dataPath` in a new random order at
// every spin; the wheel speeds up, cruises, eases out and creeps to a stop in about four
// seconds, and the slice under the pointer is paid (a skin the player owns pays 1000 coins).
// After a prize other than a skin the player may double it with an ad, or decline.
// A clock set back to before the last free spin restarts the 24 hours from now (never longer).
//
// Lifetime: a panel under the registry (assets/screens/SpinPanel.json), single Instance from
// PostInit. Opened from the home screen's wheel button and the shop's wheel skin; it holds the
// home screen's busy latch while open; closing is refused while the wheel turns.
#pragma once
#include <string>
#include <vector>

#include "meta/gifts/RewardData.h"
#include "platform/core/DateTime.h"
#include "platform/core/Ref.h"
#include "platform/core/Sequence.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "ui/DialogPanel.h"

class SpinPanel : public DialogPanel {
  TK_COMPONENT(SpinPanel, DialogPanel)
 public:
  static inline SpinPanel* Instance = nullptr;
  ~SpinPanel() override { if (Instance == this) Instance = nullptr; }
  static constexpr int kSlots = 8;
  static constexpr int64_t kFreeSpinSeconds = 24 * 3600;
  static constexpr float kTopSpeed = 13;  // degrees per frame

  std::string dataPath = "data/SpinRewards.json";
  std::vector<RewardData> rewardDatas;     // the prizes, in the order of the slices after a deal
  std::vector<tk::Ref<tk::GameObject>> lanes;  // "Box/Wheel/Slot<i>" (Icon, Text, Glow)
  tk::Ref<tk::GameObject> wheelTransform;  // "Box/Wheel"
  tk::Ref<tk::GameObject> arrow;           // "Box/Pointer"
  tk::Ref<tk::GameObject> freeSpinBtn, adSpinBtn, x2RewardBtn, noThankBtn;  // "Box/FreeSpin", ...
  tk::Ref<tk::Text> timeText;              // "Box/Time"
  std::string coinSprite = "art/ui/coin.svg";
  float slotRadius = 250;  // canvas units from the wheel's centre to a slot

  bool canSpin = true;          // no spin under way
  bool isSpinning = false;      // the wheel is moving
  bool spinStarted = false;     // a spin has started since the panel opened
  bool isWaitingFreeSpin = false;
  bool isAdSpin = false;
  int phase = 0;                // 0 up, 1 cruise, 2 slowing, 3 creeping
  float speed = 0, acceleration = 0, cruiseTime = 0, rate = 1, x = 1;
  int currentSlot = -1;         // the slice under the pointer
  int spins = 0;                // spins since start-up
  RewardData reward;            // the last prize

  tk::Status PostInit() override;
  void Update() override;

  // The home screen's wheel button: nothing while the home screen is busy.
  void SetUp();
  void Spin();     // the free spin (only while canSpin and the free spin is due)
  void AdSpin();   // a rewarded ad, then a spin
  void X2Reward(); // a rewarded ad, then the same prize again
  void ChooseNo();
  void Close() override;  // refused while the wheel turns
  void Deactive() override;

  // The slice under the pointer at a wheel angle (degrees).
  static int SlotAt(float angle, int slots = kSlots);
  // Seconds since the last free spin; a clock set back restarts the wait from now.
  static int64_t SinceFreeSpin();
  static bool FreeSpinDue() { return SinceFreeSpin() >= kFreeSpinSeconds; }
  // Lays the prizes on the slices (a new random order, owned skins as coins).
  void PrepareSlots();
  // Places the slots round the wheel turned to `angle` (they stay upright).
  void LayOut(float angle);
  // "Free Spin in\nhh:mm:ss", or "" once due.
  static std::string FreeSpinText();

 private:
  void StartSpin(bool ad);
  void Highlight(int slot);
  void Stop();
  void ShowButtons(bool free, bool ad, bool x2);
  tk::Sequence DoSpin();
  tk::Sequence DoPress();
  float idle_ = 0, clock_ = 0, lastRoll_ = -1;
};
