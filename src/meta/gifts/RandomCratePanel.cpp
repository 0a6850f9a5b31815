/*
 * Runs the crate room: shuffled prizes are dealt into the crates, each key opens one, and a
 * rewarded ad refills the keys until no crate is left. OnEnable resets the state for each visit,
 * OpenCrate spends keys and chooses which buttons follow, and SelectMore brings the room back into
 * play. afterLevel remembers who opened the room, so that Deactive goes on to the result panel or
 * frees the home screen.
 */
#include "meta/gifts/RandomCratePanel.h"

#include <algorithm>

#include "flow/GameController.h"
#include "ui/home/Home.h"
#include "meta/rewards/RewardEffect.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "presentation/sound/SoundManager.h"
#include "services/AnalyticsManager.h"
#include "services/MasterControl.h"
#include "state/PrefInfo.h"
#include "state/Wallet.h"
#include "ui/ResultPanel.h"

TK_REGISTER_COMPONENT(RandomCratePanel) {
  t.Field("dataPath", &RandomCratePanel::dataPath).Field("keys", &RandomCratePanel::keys);
  t.Field("opened", &RandomCratePanel::opened);
  t.Op("SetUp", &RandomCratePanel::SetUp).Op("OpenFromHome", &RandomCratePanel::OpenFromHome);
  t.Op("SelectMore", &RandomCratePanel::SelectMore);
  t.Runtime({"keys", "opened"});
}

namespace {
constexpr std::string_view kLog = "crates";
void Shown(tk::Ref<tk::GameObject>& o, bool on) {
  if (o) o->SetActive(on);
}
}  // namespace

tk::Status RandomCratePanel::PostInit() {
  Instance = this;
  tk::Status status;
  if (prizeInfos.empty()) {
    auto table = PrizeInfo::Load(dataPath);
    if (table) prizeInfos = std::move(*table);
    else status = table.error();
  }
  // Pads or cuts to one prize a crate, and keeps the list from being empty after a failed load,
  // which Deal relies on when it divides by the deck size.
  prizeInfos.resize(kCrates, PrizeInfo{PrizeType::Cash, 50, "art/ui/coin.svg"});
  crates.clear();
  keyImgs.clear();
  for (int i = 0; i < kCrates; ++i) {
    tk::Ref<RandomCrateButton> crate;
    // Keeps the first error and still adds the empty reference, so later loops test each crate
    // before using it.
    if (auto s = Bind("Box/Crates/Crate" + std::to_string(i), crate); !s && status) status = s;
    crates.push_back(crate);
  }
  for (int i = 0; i < kKeys; ++i) {
    tk::Ref<tk::GameObject> key;
    if (auto s = BindObject("Box/Keys/Key" + std::to_string(i), key); !s && status) status = s;
    keyImgs.push_back(key);
  }
  for (tk::Status s : {BindObject("Box/Keys", keyBar), BindObject("Box/MoreKeys", moreKeysBtn),
                       BindObject("Box/Skip", skipBtn), BindObject("Box/Close", closeBtn), Bind("Box/Best/Value", bestText)})
    if (!s && status) status = s;
  return status;
}

void RandomCratePanel::SetUp(bool fromLevel) {
  // Only a visit from the home screen touches its latch; after a level the room opens regardless.
  if (!fromLevel && Home::Instance) {
    if (Home::Instance->isStarted) return;
    Home::Instance->isStarted = true;
  }
  afterLevel = fromLevel;
  Show();
}

bool RandomCratePanel::OfferedAfter(int level, GameMode mode, bool firstWin) {
  // The level > 0 test matters because 0 is a multiple of any number and would otherwise qualify.
  return firstWin && mode == GameMode::Block && level > 0 && level % kLevelsPerRoom == 0;
}

void RandomCratePanel::OnEnable() {
  // The room starts over every time it opens.
  PrefInfo::SetKey(0);
  keys = kKeys;
  opened = 0;
  openCount = 0;
  Shown(keyBar, true);
  Shown(moreKeysBtn, false);
  Shown(skipBtn, false);
  Shown(closeBtn, false);
  // Shows the last entry of the table as the best prize, so the file has to end with it. Deal
  // shuffles a copy, which keeps this true on later visits.
  if (bestText && !prizeInfos.empty()) bestText->SetText(std::to_string(prizeInfos.back().id) + "<sprite=0>");
  Deal();
  ShowKeys();
  StartSequence(DoKeys());
}

void RandomCratePanel::Deal() {
  std::vector<PrizeInfo> deck = prizeInfos;
  tk::Random& random = tk::Random::Global();
  // Fisher-Yates shuffle: from the last place down, each prize swaps with one at or below its own
  // place. This needs the upper bound of Range to be exclusive.
  for (int i = int(deck.size()) - 1; i > 0; --i) std::swap(deck[size_t(i)], deck[size_t(random.Range(0, i + 1))]);
  for (int i = 0; i < int(crates.size()); ++i)
    if (crates[size_t(i)]) crates[size_t(i)]->SetUp(deck[size_t(i) % deck.size()]);
}

void RandomCratePanel::ShowKeys() {
  // Keys are used up from the right: with two left, only keys 0 and 1 show.
  for (int i = 0; i < int(keyImgs.size()); ++i) Shown(keyImgs[size_t(i)], i < keys);
}

tk::Sequence RandomCratePanel::DoKeys() {
  // All start at zero size, so each stays unseen until its turn to drop in. ShowKeys handles
  // visibility separately, and a key can be spent while this still plays.
  for (auto& key : keyImgs)
    if (key) key->transform().SetLocalScale({0, 0});
  for (int i = 0; i < int(keyImgs.size()); ++i) {
    co_await tk::WaitRealtime(i == 0 ? 0.f : 1 / 2.3f);
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::switchpad, 1);
    if (!keyImgs[size_t(i)]) continue;
    float s = 3;
    while (s > 1) {
      // Shrinks from 3 to 1 in seven frames: 2.7, 2.4 and so on to 1.2, where the max stops the
      // last step at 1 instead of 0.9.
      s = std::max(1.f, s - 0.3f);
      keyImgs[size_t(i)]->transform().SetLocalScale({s, s});
      co_await tk::NextFrame();
    }
  }
}

void RandomCratePanel::OpenCrate(RandomCrateButton& crate) {
  // Refuses a crate already open and a press without keys, so keys never falls below zero and a
  // prize is not paid twice.
  if (!IsOpen() || crate.isOpen || keys <= 0) return;
  --keys;
  ++opened;
  // opened counts the whole visit and decides when the room is finished; openCount restarts with
  // each set of keys and only alternates the sounds.
  ++openCount;
  ShowKeys();
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(openCount % 2 ? SFX::bodydropchest : SFX::drop, 1);
  crate.Open();
  if (crate.prize.type == PrizeType::Cash && crate.prize.id > 0)
    StartSequence(DoPay(crate.prize.id, tk::Ref<tk::GameObject>(crate.gameObject())));
  if (keys > 0) return;
  // With every crate open there is nothing left to buy keys for, so only the close button is
  // offered.
  if (opened >= kCrates) {
    Shown(closeBtn, true);
    return;
  }
  Shown(keyBar, false);
  Shown(moreKeysBtn, true);
  Shown(skipBtn, true);
  for (auto& c : crates)
    if (c) c->SetLock(true);
}

tk::Sequence RandomCratePanel::DoPay(int coins, tk::Ref<tk::GameObject> from) {
  // Paid at once (closing the room never loses it); the coins fly once the prize has risen.
  Wallet::AddCoins(coins);
  co_await tk::WaitRealtime(1);
  if (RewardEffect::Instance) RewardEffect::Instance->SetUp(15, from, true, 4, 0, 0);
}

void RandomCratePanel::SelectMore() {
  if (!IsOpen() || keys > 0 || opened >= kCrates) return;
  if (!MasterControl::Instance) {
    tk::Log::Warn(kLog, "no ad service: no more keys");
    return;
  }
  // The ad can outlast the panel, so the callback holds a reference it can test instead of a bare
  // this.
  tk::Ref<RandomCratePanel> self(this);
  MasterControl::Instance->ShowRewardedAd([self](bool ok) {
    RandomCratePanel* room = self.get();
    // Checked again on return: if two ads were started, the second finds the keys refilled and
    // adds nothing. A failed ad leaves the offer on screen.
    if (!ok || !room || room->keys > 0) return;
    // A full set replaces the empty one, while opened is kept, so the crates already taken still
    // count towards the end.
    room->keys = kKeys;
    room->openCount = 0;
    room->ShowKeys();
    Shown(room->keyBar, true);
    Shown(room->moreKeysBtn, false);
    Shown(room->skipBtn, false);
    Shown(room->closeBtn, false);
    for (auto& c : room->crates)
      if (c) c->SetLock(false);
    if (AnalyticsManager::Instance) AnalyticsManager::Instance->LogEvent("REWARDAD_MOREKEY");
  });
}

void RandomCratePanel::Deactive() {
  DialogPanel::Deactive();
  // The flag is cleared before moving on, so it does not carry over to a later close. The home
  // latch is left alone here because SetUp did not take it.
  if (afterLevel) {
    afterLevel = false;
    GameController* gc = GameController::Instance;
    if (ResultPanel::Instance && gc)
      ResultPanel::Instance->SetUp(gc->currentLevel, gc->currentEarnedCoin, gc->currentEarnedGem);
    return;
  }
  // Gives back the latch taken in SetUp, so the home screen's buttons work again.
  if (Home::Instance) Home::Instance->isStarted = false;
}
