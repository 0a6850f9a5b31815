/*
 * Runs the screen between levels: it shows progress, starts levels and opens the other menus.
 * Requests arrive as flow signals or direct calls; SetUp refreshes the contents from saved
 * progress and Active then makes the screen visible. The `isStarted` latch ties the buttons
 * together: PlayNow and ActiveBuildMode take it before they act, and SetUp, Active, Deactive or
 * the busy signal release it. RefreshRandomState prepares the flag that PlayNow later reads, so
 * SetUp has to run before random play can start. Update is independent of this and only drives the
 * hero.
 */
#include "ui/home/Home.h"

#include <algorithm>

#include "flow/Controller.h"
#include "flow/FlowScreens.h"
#include "flow/GameController.h"
#include "flow/MenuText.h"
#include "meta/achievements/AchievementPanel.h"
#include "meta/selection/SelectLevelPanel.h"
#include "meta/shop/ShopPanel.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"
#include "presentation/background/BackGroundManager.h"
#include "presentation/sound/SoundManager.h"
#include "state/GameSettings.h"
#include "state/PrefInfo.h"
#include "meta/build/BuildModeController.h"
#include "ui/MessagePanel.h"
#include "ui/SettingPanel.h"
#include "ui/framework/ScreenBinding.h"

TK_REGISTER_COMPONENT(Home) {
  t.Field("levelText", &Home::levelText).Field("iqPanel", &Home::iqPanel).Field("modePanel", &Home::modePanel);
  t.Field("anim", &Home::anim).Field("heroAnim", &Home::heroAnim).Field("castleNoticeObj", &Home::castleNoticeObj);
  t.Field("castleImg", &Home::castleImg).Field("castleLockSprite", &Home::castleLockSprite);
  t.Field("castleUnlockSprite", &Home::castleUnlockSprite).Field("ps", &Home::ps);
  t.Field("isStarted", &Home::isStarted).Field("isQuitActive", &Home::isQuitActive).Field("idleTimer", &Home::idleTimer);
  t.Op("SetUp", &Home::SetUp).Op("Active", &Home::Active).Op("Show", &Home::Show).Op("Hide", &Home::Hide);
  t.Op("Deactive", &Home::Deactive).Op("OnLanguageChanged", &Home::OnLanguageChanged);
  t.Op("RefreshRandomState", &Home::RefreshRandomState).Op("SetSkin", &Home::SetSkin);
  t.Op("ShowPS", &Home::ShowPS).Op("StopPS", &Home::StopPS).Op("PlayNow", &Home::PlayNow);
  t.Op("PlayChallenge", &Home::PlayChallenge).Op("PlayIQMode", &Home::PlayIQMode);
  t.Op("ShowComingSoonIQ", &Home::ShowComingSoonIQ).Op("ActiveBuildMode", &Home::ActiveBuildMode);
  t.Op("ClearALl", &Home::ClearALl).Op("OpenLevels", &Home::OpenLevels).Op("OpenShop", &Home::OpenShop);
  t.Op("OpenAchievements", &Home::OpenAchievements).Op("OpenSettings", &Home::OpenSettings);
  t.StaticOp("NextNormalLevel", &Home::NextNormalLevel).StaticOp("ProgressLine", &Home::ProgressLine);
  t.StaticOp("AllLevelsWon", &Home::AllLevelsWon);
  t.Runtime({"isStarted", "isQuitActive", "idleTimer"});
}

void Home::Awake() {
  if (!Instance) Instance = this;  // PostInit confirms it; a home screen without its owner still answers
  AnswerFlow();
}

void Home::OnDestroy() {
  if (Instance == this) Instance = nullptr;
  // The handlers capture `this`, so they are cut here before a signal could reach a destroyed
  // screen.
  for (tk::Connection& c : flowConnections_) c.Disconnect();
}

// Each handler checks Instance when its signal fires, not when it connects, so with several home
// screens loaded only the current one reacts. Opening and keeping both run SetUp before Active, so
// the screen is filled in before it is shown.
void Home::AnswerFlow() {
  flowConnections_[0] = FlowScreens::homeOpened.Connect([this] {
    if (Instance != this) return;
    SetUp();
    Active();
  });
  flowConnections_[1] = FlowScreens::homeKept.Connect([this] {
    if (Instance != this) return;
    SetUp();
    Active();
    isStarted = false;
  });
  flowConnections_[2] = FlowScreens::homeBusy.Connect([this](bool busy) {
    if (Instance == this) isStarted = busy;
  });
  flowConnections_[3] = FlowScreens::homeClosed.Connect([this] {
    if (Instance == this) Hide();
  });
  flowConnections_[4] = FlowScreens::homeShowing.Connect([this](bool& showing) {
    // The answer is combined with what is already there, so a hidden home screen cannot turn an
    // earlier true into false.
    if (Instance == this) showing = showing || gameObject()->activeInHierarchy();
  });
}

// Only labels binding errors; nothing is loaded from this path here.
constexpr std::string_view kScreen = "screens/Home.json";

tk::Status Home::PostInit() {
  Instance = this;
  AnswerFlow();  // a home screen initialised hidden has not woken yet
  tk::GameObject* root = gameObject();
  // The list is built in full before the loop looks at it, so all the binds run even when one
  // fails. The first error in list order is the one returned, and the particles and the language
  // subscription below are then skipped.
  for (tk::Status s : {ScreenBinding::Bind(*root, levelText, "PlayButton/LevelText", kScreen),
                       ScreenBinding::BindObject(*root, iqPanel, "IQPanel", kScreen),
                       ScreenBinding::BindObject(*root, modePanel, "ModePanel", kScreen),
                       ScreenBinding::Bind(*root, anim, "Logo", kScreen),
                       ScreenBinding::Bind(*root, heroAnim, "Hero", kScreen),
                       ScreenBinding::Bind(*root, castleImg, "CastleButton", kScreen),
                       ScreenBinding::BindObject(*root, castleNoticeObj, "CastleButton/Notice", kScreen)})
    if (!s) return s;
  if (!ps)
    if (tk::GameObject* p = root->Find("Particles")) ps = p->GetComponent<tk::ParticleSystem>();
  // The Connected test keeps a repeated PostInit from subscribing twice.
  if (tk::Localization* texts = tk::Localization::Instance(); texts && !languageChanged_.Connected())
    languageChanged_ = texts->Connect([this] { OnLanguageChanged(); });
  return {};
}

int Home::NextNormalLevel() { return Controller::CurrentLevelOf(GameMode::Block); }

bool Home::AllLevelsWon() {
  // Uses the uncapped next level. With 50 levels all won, NextLevelToPlay gives 51 and 50 < 51
  // holds, while NextNormalLevel stays at 50 and could not tell "on the last level" from
  // "finished".
  return Controller::GetTotalLevel(GameMode::Block) < Controller::NextLevelToPlay(GameMode::Block);
}

std::string Home::ProgressLine() {
  return MenuText::Localized("/Common/LevelText") + " " + std::to_string(NextNormalLevel()) + " / " +
         std::to_string(Controller::GetTotalLevel(GameMode::Block));
}

void Home::SetUp() {
  // 1. Block background, menu music, no ambience.
  if (BackGroundManager::Instance) BackGroundManager::Instance->Set(0);
  if (SoundManager::Instance) {
    SoundManager::Instance->PlayMusic(SFX::menutheme, 1);
    SoundManager::Instance->StopAmbience();
  }
  const int u = NextNormalLevel();
  // 2. Build-mode button: the notice only on the first set-up that finds it open. Hidden (and its
  // notice kept for later) while build mode cannot be entered.
  tk::PreferenceStore* store = tk::PreferenceStore::Current();
  const bool buildMode = BuildModeController::CanOpen();
  if (castleImg) castleImg->gameObject()->SetActive(buildMode);
  if (!buildMode) {
    if (castleNoticeObj) castleNoticeObj->SetActive(false);
  } else if (u > kBuildModeUnlock) {
    // The flag lives in the preference store, so the notice shows once across runs. At u = 7 the
    // first set-up reads 0, writes 1 and shows the notice; the next reads 1 and hides it. Without
    // a store the notice stays hidden.
    const bool first = store && store->GetInt(PrefInfo::kCastleNoti, 0) == 0;
    if (first) store->SetInt(PrefInfo::kCastleNoti, 1);
    if (castleNoticeObj) castleNoticeObj->SetActive(first);
    if (castleImg) castleImg->SetSprite(castleUnlockSprite);
  } else {
    if (castleNoticeObj) castleNoticeObj->SetActive(false);
    if (castleImg) castleImg->SetSprite(castleLockSprite);
  }
  // 3. Mode entries.
  if (iqPanel) iqPanel->SetActive(false);
  // Strictly greater: at u = 9 the entry is still hidden, at u = 10 it shows.
  if (modePanel) modePanel->SetActive(u > kModePanelUnlock);
  // 4. Progress line.
  RefreshRandomState();
  // 5.
  isStarted = false;
}

void Home::RefreshRandomState() {
  const bool allWon = AllLevelsWon();
  if (GameSettings::IsRandomLevelOn() && allWon) {
    // PlayNow picks a random level only when this flag is set, so the text and the play button
    // change together.
    if (GameController::Instance) GameController::Instance->isPlayRandom = true;
    if (levelText) levelText->SetText(MenuText::Localized("/Common/RandomLevelText2"));
    return;
  }
  // Every level won and no random play: say so (play opens the end-of-content dialog).
  if (levelText) levelText->SetText(allWon ? MenuText::Localized("/Home/AllLevelsDoneText") : ProgressLine());
}

// The same line as SetUp writes: after the last level the level form would name a level that
// does not exist.
void Home::OnLanguageChanged() { RefreshRandomState(); }

void Home::Active() {
  gameObject()->SetActive(true);
  // Back before a closing animation has ended (leaving a level that was just starting beneath
  // the home screen): the screen comes back instead of finishing its close and leaving nothing.
  if (auto* animator = GetComponent<tk::Animator>()) {
    // Covers both stages of a close: a trigger fired but not yet acted on is cleared, and a close
    // state already playing is replaced by the opening one.
    animator->ResetTrigger("Hide");
    if (animator->IsInState("Hide")) animator->Play("Show");
  }
  isStarted = false;
  if (anim) {
    // The title plays once, and the looping idle queued behind it on the same track takes over.
    anim->SetAnimation(0, "logo2", false);
    anim->AddAnimation(0, "logo_idle", true, 0);
  }
  SetSkin();
  // A damaged save was kept aside at start-up and a fresh one begun: said once, here.
  if (tk::PreferenceStore* store = tk::PreferenceStore::Current(); store && !store->TakeSetAsideNotice().empty())
    ShowMessage(MenuText::Localized("/Message/SaveSetAsideText"));
}

void Home::Hide() {
  if (!gameObject()->activeInHierarchy()) return;
  // Only starts the close: the object stays active and `isStarted` keeps its value until the close
  // state calls Deactive.
  if (auto* animator = GetComponent<tk::Animator>()) animator->SetTrigger("Hide");
  else gameObject()->SetActive(false);  // no close animation; the busy latch stays as it is
}

void Home::Deactive() {
  gameObject()->SetActive(false);
  isStarted = false;
}

void Home::SetSkin() {
  // Skins are named by their number as text, so skin 3 is asked for as "3".
  if (heroAnim) heroAnim->SetSkin(std::to_string(PrefInfo::GetCurrentSkin(0)));
}

void Home::ShowPS() {
  if (ps && !GameSettings::IsLowSettings()) ps->Play();
}

void Home::StopPS() {
  if (ps && !GameSettings::IsLowSettings()) ps->Stop();
}

// SetAnimation starts a new sequence on track 0 and AddAnimation queues behind it. Pick 0 thus
// chains attack start, loop, end and idle. `attackPick` matters for pick 4 only: a value of 5
// queues "attack5" between "fight" and "idle". Pick 7 lands in the default case.
void Home::PlayIdle(tk::SkeletonAnimation& hero, int pick, int attackPick) {
  switch (pick) {
    case 0:
      hero.SetAnimation(0, "attack9", false);
      hero.AddAnimation(0, "attack9_loop", false, 0);
      hero.AddAnimation(0, "attack9_end", false, 0);
      hero.AddAnimation(0, "idle", true, 0);
      break;
    case 1: hero.SetAnimation(0, "fly", true); break;
    case 2: hero.SetAnimation(0, "idle2", true); break;
    case 3: hero.SetAnimation(0, "idle", true); break;
    case 4:
      hero.SetAnimation(0, "fight", true);
      hero.AddAnimation(0, "attack" + std::to_string(attackPick), false, 0);
      hero.AddAnimation(0, "idle", true, 0);
      break;
    case 5: hero.SetAnimation(0, "win4", true); break;
    case 6: hero.SetAnimation(0, "win3", true); break;
    default:
      hero.SetAnimation(0, "win2", true);
      hero.AddAnimation(0, "win", true, 0);
      break;
  }
}

void Home::Update() {
  // The frame that takes the timer to zero or below still returns; the pick comes one frame later.
  // With 0.01 left and a 0.016 frame the timer becomes -0.006, and the next Update draws.
  if (idleTimer > 0) {
    idleTimer -= scene()->time().deltaTime;
    return;
  }
  tk::Random& random = tk::Random::Global();
  // A float in [4, 5): the engine's float draw includes both ends.
  idleTimer = std::min(random.Range(4.0f, 5.0f), 4.999f);
  // The upper bounds are excluded, giving picks 0 to 7 and attacks 2 to 7. Both are drawn whatever
  // the pick, so each turn takes the same number of draws from the shared generator.
  const int pick = random.Range(0, 8);
  const int attack = random.Range(2, 8);
  if (heroAnim) PlayIdle(*heroAnim, pick, attack);
}

void Home::PlayNow() {
  if (isStarted) return;
  // Taken before anything else so that a second tap cannot start another level. It stays taken
  // after a successful request and is given back below only when there is no Controller to start
  // the level.
  isStarted = true;
  // Past the last level this is count + 1: the level start then opens the end-of-content dialog.
  int level = Controller::NextLevelToPlay(GameMode::Block);
  // Both the setting and the flag from RefreshRandomState are needed; with the setting switched
  // off, the next level is played even if the flag is still set.
  if (GameSettings::IsRandomLevelOn() && GameController::Instance && GameController::Instance->isPlayRandom)
    level = Controller::PickRandomLevel(Controller::GetTotalLevel(GameMode::Block));
  if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::clickSFX, 1, 0);
  if (Controller::Instance) Controller::Instance->PlayChallenge(level, GameMode::Block);
  else isStarted = false;
}

void Home::PlayChallenge(GameMode challenge) {
  if (Controller::Instance) Controller::Instance->PlayChallenge(Controller::NextLevelToPlay(challenge), challenge);
  if (SoundManager::Instance) SoundManager::Instance->StopMusic();
}

void Home::PlayIQMode(int pack) {
  // `iqUnlockLevel` has one entry per pack, so its size also bounds the valid pack numbers.
  if (!Controller::Instance || pack < 0 || pack >= int(Controller::Instance->iqUnlockLevel.size())) return;
  const int need = Controller::Instance->iqUnlockLevel[size_t(pack)];
  if (Controller::GetMaxNormalLevel() >= need) {
    const int u = PrefInfo::GetTotalUnlockedLevel(GameMode::IQ);
    const int first = pack * 10;
    // A pack spans ten levels: pack 2 has first = 20 and covers 21 to 30. With u = 25 play resumes
    // at 25; with u = 20 or u = 31, outside the pack, it starts at 21.
    const int level = (first < u && u <= first + 10) ? u : first + 1;
    PrefInfo::SetTotalUnlockedLevel(level, GameMode::IQ);
    Controller::Instance->PlayChallenge(level, GameMode::IQ);
    if (SoundManager::Instance) SoundManager::Instance->StopMusic();
    return;
  }
  // A threshold of 999 gets the coming-soon text, so that number is never shown to the player as a
  // level to reach.
  if (need == 999) ShowMessage(MenuText::Localized("/Message/ComingSoonText"));
  else ShowMessage(MenuText::Format(MenuText::Localized("/Common/ThisModeWillBeUnlockAtText"), {std::to_string(need)}));
}

void Home::ShowComingSoonIQ() { ShowMessage(MenuText::Localized("/Common/AvailableNextUpdateText")); }

void Home::ActiveBuildMode() {
  if (isStarted) return;
  // Every path below that does not open build mode has to release the latch again, or the play
  // button would stay dead.
  isStarted = true;
  // The button is hidden while build mode cannot be entered; pressed anyway (a script), it says so.
  if (!BuildModeController::CanOpen()) {
    isStarted = false;
    ShowMessage(MenuText::Localized("/Message/ComingSoonText"));
    return;
  }
  // The same test as in SetUp, so the button's picture and its effect agree: u = 7 opens, u = 6
  // shows the message.
  if (NextNormalLevel() > kBuildModeUnlock) {
    if (castleNoticeObj) castleNoticeObj->SetActive(false);
    // The loading transition, then the island (it keeps the home screen busy until it returns).
    if (BuildModeController::Instance) BuildModeController::Instance->Open();
    else isStarted = false;
    return;
  }
  isStarted = false;
  ShowMessage(MenuText::Format(MenuText::Localized("/Common/ThisModeWillBeUnlockAtText"),
                               {std::to_string(kBuildModeUnlock)}));
}

void Home::ClearALl() {
  // The castle notice flag goes too, so the notice can show again. What is on screen changes only
  // at the next SetUp.
  if (tk::PreferenceStore* store = tk::PreferenceStore::Current()) store->DeleteAll();
}

void Home::OpenLevels() {
  if (SelectLevelPanel::Instance) SelectLevelPanel::Instance->SetUp();
}

void Home::OpenShop() {
  if (ShopPanel::Instance) ShopPanel::Instance->SetUp();
}

void Home::OpenSettings() {
  if (SettingPanel::Instance) SettingPanel::Instance->SetUp();
}

void Home::OpenAchievements() {
  if (AchievementPanel::Instance) AchievementPanel::Instance->SetUp();
}

void Home::ShowMessage(const std::string& text) {
  // Logged first, so the message leaves a trace even when there is no MessagePanel to show it.
  tk::Log::Info("home", text);
  if (MessagePanel::Instance) MessagePanel::Instance->SetUp(text, MenuText::Localized("/Common/MessageText"), false);
}
