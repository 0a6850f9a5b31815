/*
 * Runs the prize wheel from opening to payout. SetUp deals the prizes and picks the button to
 * show; Spin or AdSpin leads to StartSpin, whose DoSpin sequence deals again and sets the motion
 * values. Update then turns the wheel frame by frame until the speed falls below zero and Stop
 * pays the slice in currentSlot. Nothing draws the winner beforehand: it follows from where the
 * wheel comes to rest. canSpin is false from StartSpin to Stop, and isSpinning is true only while
 * Update moves the wheel.
 */
#include "meta/gifts/SpinPanel.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "ui/home/Home.h"
#include "meta/gifts/GiftPayout.h"
#include "meta/gifts/RewardTable.h"
#include "meta/gifts/SpinNoticeCheck.h"
#include "platform/core/Clock.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/sound/SoundManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "state/PrefInfo.h"
#include "ui/Vibration.h"

TK_REGISTER_COMPONENT(SpinPanel) {
  t.Field("dataPath", &SpinPanel::dataPath).Field("coinSprite", &SpinPanel::coinSprite);
  t.Field("canSpin", &SpinPanel::canSpin).Field("isSpinning", &SpinPanel::isSpinning);
  t.Field("isWaitingFreeSpin", &SpinPanel::isWaitingFreeSpin).Field("currentSlot", &SpinPanel::currentSlot);
  t.Field("slotRadius", &SpinPanel::slotRadius).Field("speed", &SpinPanel::speed).Field("spins", &SpinPanel::spins);
  t.Op("SetUp", &SpinPanel::SetUp).Op("Spin", &SpinPanel::Spin).Op("AdSpin", &SpinPanel::AdSpin);
  t.Op("X2Reward", &SpinPanel::X2Reward).Op("ChooseNo", &SpinPanel::ChooseNo);
  t.StaticOp("FreeSpinDue", &SpinPanel::FreeSpinDue);
  t.Runtime({"canSpin", "isSpinning", "isWaitingFreeSpin", "currentSlot", "speed", "spins"});
}

namespace {
constexpr std::string_view kLog = "spin";
constexpr float kPi = std::numbers::pi_v<float>;

std::string Two(int64_t v) { return (v < 10 ? "0" : "") + std::to_string(v); }

void Play(SFX s, float volume = 1) {
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(s, volume);
}

tk::Text* TextOf(tk::GameObject* lane, const char* child) {
  tk::GameObject* o = lane ? lane->Find(child) : nullptr;
  return o ? o->GetComponent<tk::Text>() : nullptr;
}
}  // namespace

tk::Status SpinPanel::PostInit() {
  Instance = this;
  tk::Status status;
  if (rewardDatas.empty()) {
    auto table = RewardTable::Load(dataPath);
    if (table) rewardDatas = std::move(table->rewards);
    else status = table.error();
  }
  // Guarantees at least one prize even when the load failed; Stop indexes rewardDatas and SlotAt
  // divides by its size, so neither can cope with an empty list.
  if (rewardDatas.empty()) rewardDatas.push_back(RewardData{100, Currency::Gold, coinSprite});
  if (int(rewardDatas.size()) > kSlots) rewardDatas.resize(kSlots);
  lanes.clear();
  for (int i = 0; i < kSlots; ++i) {
    tk::Ref<tk::GameObject> lane;
    // Only the first failure is kept as the status, but binding goes on. A lane that isn't found
    // still takes its place in the list, so index i stays slot i.
    if (auto s = BindObject("Box/Wheel/Slot" + std::to_string(i), lane); !s && status) status = s;
    lanes.push_back(lane);
  }
  for (tk::Status s : {BindObject("Box/Wheel", wheelTransform), BindObject("Box/Pointer", arrow),
                       BindObject("Box/FreeSpin", freeSpinBtn), BindObject("Box/AdSpin", adSpinBtn),
                       BindObject("Box/X2", x2RewardBtn), BindObject("Box/NoThanks", noThankBtn),
                       Bind("Box/Time", timeText)})
    if (!s && status) status = s;
  return status;
}

// Folds the angle into 0 to 360 and shifts it by half of a 45 degree slice, so that a slot owns
// the angles on both sides of its centre. With eight slots, 30 gives 52.5 / 45, slot 1, and 350
// gives 372.5 / 45, which is 8 and wraps to slot 0.
int SpinPanel::SlotAt(float angle, int slots) {
  float z = std::fmod(angle, 360.f);
  if (z < 0) z += 360;
  const int k = int((z + 22.5f) / float(360 / slots));
  return k >= slots ? 0 : k;
}

// Asking can also write: when the saved time lies in the future it is replaced by now, so even
// FreeSpinDue and the countdown may change the preference.
int64_t SpinPanel::SinceFreeSpin() {
  const tk::DateTime now = tk::Clock::Now();
  const int64_t since = tk::SecondsBetween(PrefInfo::GetLastSpinTime(), now);
  if (since >= 0) return since;
  tk::Log::Warn(kLog, "LastSpinTime lies after now (the clock moved back): the free spin waits 24 hours from now");
  PrefInfo::SetLastSpinTime(now);
  return 0;
}

std::string SpinPanel::FreeSpinText() {
  const int64_t left = kFreeSpinSeconds - SinceFreeSpin();
  if (left <= 0) return "";
  // With 3725 seconds left this shows 01:02:05.
  return Localized("/Common/FreeSpinIn") + "\n" + Two(left / 3600) + ":" + Two(left / 60 % 60) + ":" + Two(left % 60);
}

void SpinPanel::PrepareSlots() {
  tk::Random& random = tk::Random::Global();
  // Shuffles in place from the last prize down, swapping each with a randomly chosen entry.
  for (int i = int(rewardDatas.size()) - 1; i > 0; --i) std::swap(rewardDatas[size_t(i)], rewardDatas[size_t(random.Range(0, i + 1))]);
  const std::string freeHero = Localized("/Common/FreeHeroText");
  for (int i = 0; i < int(lanes.size()); ++i) {
    tk::GameObject* lane = lanes[size_t(i)].get();
    if (!lane) continue;
    lane->SetActive(i < int(rewardDatas.size()));
    if (i >= int(rewardDatas.size())) continue;
    RewardData& r = rewardDatas[size_t(i)];
    // The swap is stored back into the list, so the slice shows exactly what Stop will pay.
    r = r.WithOwnedSkinAsCoins(coinSprite);
    if (tk::Text* text = TextOf(lane, "Text")) text->SetText(r.Label(freeHero));
    if (tk::GameObject* icon = lane->Find("Icon"))
      if (auto* img = icon->GetComponent<tk::Image>(); img && !r.icon.empty()) img->SetSprite(r.icon);
    if (tk::GameObject* glow = lane->Find("Glow")) glow->SetActive(false);
  }
}

void SpinPanel::LayOut(float angle) {
  // Slot i sits i slices clockwise from the pointer when the wheel is at 0.
  const int n = std::max(1, int(rewardDatas.size()));
  for (int i = 0; i < int(lanes.size()); ++i) {
    tk::GameObject* lane = lanes[size_t(i)].get();
    auto* r = lane ? lane->GetComponent<tk::RectTransform>() : nullptr;
    if (!r) continue;
    // Angle 0 points straight up and grows clockwise, hence sine for x and cosine for y. With
    // eight prizes and the wheel at 90, slot 2 gets 90 - 90 = 0 and sits at the top, which agrees
    // with SlotAt(90) = 2.
    const float a = (float(i) * 360.f / float(n) - angle) * kPi / 180;
    r->anchoredPosition = {slotRadius * std::sin(a), slotRadius * std::cos(a)};
  }
}

// A slot of -1 matches no lane and so puts out every glow.
void SpinPanel::Highlight(int slot) {
  for (int i = 0; i < int(lanes.size()); ++i)
    if (tk::GameObject* glow = lanes[size_t(i)] ? lanes[size_t(i)]->Find("Glow") : nullptr) glow->SetActive(i == slot);
}

// The x2 and decline buttons go together, and their visibility doubles as state: Update and
// X2Reward read it to tell whether a doubling offer is open.
void SpinPanel::ShowButtons(bool free, bool ad, bool x2) {
  if (freeSpinBtn) freeSpinBtn->SetActive(free);
  if (adSpinBtn) adSpinBtn->SetActive(ad);
  if (x2RewardBtn) x2RewardBtn->SetActive(x2);
  if (noThankBtn) noThankBtn->SetActive(x2);
}

void SpinPanel::SetUp() {
  if (Home::Instance) {
    if (Home::Instance->isStarted) return;
    // Takes the home screen's latch, which Deactive gives back.
    Home::Instance->isStarted = true;
  }
  PrepareSlots();
  spinStarted = false;
  idle_ = 0;
  // Zero makes the next Update write the countdown at once instead of a second later.
  clock_ = 0;
  if (timeText) timeText->SetText("");
  // The wheel keeps the angle of its last stop, so the slots are placed for that angle rather than
  // for 0.
  LayOut(wheelTransform ? wheelTransform->transform().localRotation() : 0);
  const bool due = FreeSpinDue();
  ShowButtons(due, !due, false);
  isWaitingFreeSpin = !due;
  Show();
}

void SpinPanel::Update() {
  const float dt = scene() ? scene()->time().unscaledDeltaTime : 1.f / 60;
  if (!isSpinning) {
    // Until the first spin after opening, the glow steps one slice every half second. currentSlot
    // starts at -1, so the first step lights slot 0.
    if (!spinStarted && (idle_ += dt) >= 0.5f) {
      idle_ = 0;
      Highlight((currentSlot + 1) % std::max(1, int(rewardDatas.size())));
      currentSlot = (currentSlot + 1) % std::max(1, int(rewardDatas.size()));
    }
    // Refreshes the countdown once a second, but pauses while the decline button shows, so that a
    // free spin falling due can't replace the doubling offer.
    if (isWaitingFreeSpin && !(noThankBtn && noThankBtn->activeSelf()) && (clock_ -= dt) <= 0) {
      clock_ = 1;
      const std::string text = FreeSpinText();
      if (timeText) timeText->SetText(text);
      if (text.empty()) {
        isWaitingFreeSpin = false;
        if (canSpin && adSpinBtn && adSpinBtn->activeSelf()) ShowButtons(true, false, false);
      }
    }
    return;
  }
  // The wheel's motion, degrees per frame.
  switch (phase) {
    case 0:
      // The acceleration itself grows, so the speed after n frames is 0.03 * n * (n + 1) / 2; it
      // reaches the cap of 13 on about the 29th frame.
      acceleration += 0.03f;
      speed = std::min(kTopSpeed, speed + acceleration);
      if (speed >= kTopSpeed) phase = 1;
      break;
    case 1:
      if ((cruiseTime -= dt) <= 0) phase = 2;
      break;
    case 2:
      // The speed falls along a hyperbola, steeply at first. It drops under 0.9 once x - 1 passes
      // 3.33, which takes about 1.4 to 1.9 seconds at the rates DoSpin draws.
      speed = 3 / (x - 1);
      x += dt * rate;
      if (speed < 0.9f) phase = 3;
      break;
    default:
      // Loses one unit per second, so the creep lasts just under a second. Only this phase can
      // bring the speed below zero and so reach Stop.
      speed -= dt;
      break;
  }
  if (speed < 0) {
    speed = 0;
    Stop();
    return;
  }
  if (wheelTransform) {
    tk::Transform& t = wheelTransform->transform();
    float z = std::fmod(t.localRotation() - speed, 360.f);
    if (z < 0) z += 360;
    t.SetLocalRotation(z);
    LayOut(z);
    const int k = SlotAt(z, int(rewardDatas.size()));
    if (k != currentSlot) {
      currentSlot = k;
      Highlight(k);
      Vibration::Vibrate();
      const float now = scene() ? scene()->time().unscaledTime : 0;
      // At full speed a slice passes every three or four frames, so the click is limited to one
      // per 0.08 seconds; -1 means none has played yet.
      if (lastRoll_ < 0 || now - lastRoll_ >= 0.08f) {
        Play(SFX::clickSFX, 0.4f);
        lastRoll_ = now;
      }
    }
  }
}

void SpinPanel::Spin() {
  if (!IsOpen() || !canSpin || !FreeSpinDue()) return;
  if (freeSpinBtn) freeSpinBtn->SetActive(false);
  StartSpin(false);
  if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent("SpinPanel_FreeSpin");
}

void SpinPanel::AdSpin() {
  if (!IsOpen() || !canSpin) return;
  if (!MasterControl::Instance) {
    tk::Log::Warn(kLog, "no ad service: no extra spin");
    return;
  }
  tk::Ref<SpinPanel> self(this);
  MasterControl::Instance->ShowRewardedAd([self](bool ok) {
    SpinPanel* panel = self.get();
    // Checked again because the panel may have gone, or another spin begun, while the ad ran.
    if (!ok || !panel || !panel->canSpin) return;
    if (panel->adSpinBtn) panel->adSpinBtn->SetActive(false);
    panel->StartSpin(true);
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent("SpinPanel_AdSpin");
  });
}

void SpinPanel::StartSpin(bool ad) {
  // Cleared at once because isSpinning only turns true after DoSpin's first wait; until then this
  // flag alone blocks a second spin and Close.
  canSpin = false;
  isAdSpin = ad;
  spinStarted = true;
  ++spins;
  ShowButtons(false, false, false);
  StartSequence(DoSpin());
  StartSequence(DoPress());
}

// Half a sine wave in steps of a tenth: the pointer shrinks to 14/15 of its size and grows back.
// The last line sets exactly 1, whatever rounding the steps left.
tk::Sequence SpinPanel::DoPress() {
  for (float t = 0; t <= kPi; t += kPi / 10) {
    if (arrow) arrow->transform().SetLocalScale({1 - std::sin(t) / 15, 1 - std::sin(t) / 15});
    co_await tk::NextFrame();
  }
  if (arrow) arrow->transform().SetLocalScale({1, 1});
}

tk::Sequence SpinPanel::DoSpin() {
  Play(SFX::buttonAppear);
  Highlight(-1);
  // Deals while the wheel still stands, before the wait, so the prizes don't change under a moving
  // wheel.
  PrepareSlots();
  co_await tk::WaitRealtime(0.35f);
  Play(SFX::switchpad);
  tk::Random& random = tk::Random::Global();
  // The cruise and the ease-out are drawn so that a spin lasts about four seconds; the ease-out
  // starts from the cruising speed (3 / (x - 1) = 13), so the wheel never jumps forward.
  cruiseTime = random.Range(0.5f, 1.f);
  rate = random.Range(1.6f, 2.2f);
  speed = 0;
  acceleration = 0;
  x = 1 + 3 / kTopSpeed;
  phase = 0;
  // Hands the wheel to Update, which needs the motion values set above; the rest of this sequence
  // only adds a sound.
  isSpinning = true;
  co_await tk::WaitRealtime(0.2f);
  Play(SFX::buildTheme, 0.3f);
}

void SpinPanel::Stop() {
  isSpinning = false;
  canSpin = true;
  const int slot = std::clamp(currentSlot, 0, int(rewardDatas.size()) - 1);
  reward = rewardDatas[size_t(slot)];
  Play(SFX::win2);
  Play(SFX::correct);
  // A spin earned by an ad leaves the 24 hours running.
  if (!isAdSpin) PrefInfo::SetLastSpinTime(tk::Clock::Now());
  // Set after an ad spin too: the free spin may have fallen due meanwhile, and the next check in
  // Update then swaps the ad button for the free one.
  isWaitingFreeSpin = true;
  clock_ = 0;
  if (EffectManager::Instance) EffectManager::Instance->PlayFireWork2();
  tk::GameObject* lane = lanes[size_t(slot)].get();
  tk::Ref<tk::GameObject> from(lane ? lane->Find("Icon") : nullptr);
  GiftPayout::Pay(reward, from, true);
  const bool skin = reward.currency == Currency::Skin;
  // A skin can't be doubled, so the ad spin is offered straight away; other prizes first get the
  // doubling offer.
  ShowButtons(false, skin, !skin);
}

void SpinPanel::X2Reward() {
  if (!IsOpen() || !x2RewardBtn || !x2RewardBtn->activeSelf() || !MasterControl::Instance) return;
  tk::Ref<SpinPanel> self(this);
  MasterControl::Instance->ShowRewardedAd([self](bool ok) {
    SpinPanel* panel = self.get();
    if (!ok || !panel || !panel->x2RewardBtn || !panel->x2RewardBtn->activeSelf()) return;
    // Hiding the offer before paying makes a second callback fail the test above, so one prize is
    // doubled at most once.
    panel->ShowButtons(false, true, false);
    const int slot = std::clamp(panel->currentSlot, 0, int(panel->lanes.size()) - 1);
    tk::GameObject* lane = panel->lanes[size_t(slot)].get();
    GiftPayout::Pay(panel->reward, tk::Ref<tk::GameObject>(lane ? lane->Find("Icon") : nullptr), true);
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent("SpinPanel_DoubleReward");
  });
}

void SpinPanel::ChooseNo() {
  if (!IsOpen()) return;
  // Hiding the decline button also lets the countdown in Update resume.
  ShowButtons(false, true, false);
}

void SpinPanel::Close() {
  if (!canSpin || isSpinning) return;
  DialogPanel::Close();
}

void SpinPanel::Deactive() {
  DialogPanel::Deactive();
  if (Home::Instance) Home::Instance->isStarted = false;
  // The free spin may have been used while the panel was open, so the badges are brought up to
  // date.
  SpinNoticeCheck::RefreshAll();
}
