/*
 * Runs the plays of a level, each on a fresh live copy of the authored map. SetUp drops the old
 * copy, takes the authored map if that is still to be done, attaches a new copy, dresses its
 * ground and opens the play by clearing isFinished. Check counts kills towards Finish, while
 * Finish and Lose can also be called directly; isFinished lets only the first outcome through. A
 * win then passes through DoWait to LevelControl. The answers of Kind() decide which optional
 * steps a map takes.
 */
#include "mechanics/pins/NormalLevelMap.h"

#include "battle/Character.h"
#include "mechanics/levels/LevelControl.h"
#include "mechanics/levels/LevelScreens.h"
#include "mechanics/hints/HintManager.h"
#include "platform/core/Scene.h"
#include "mechanics/pins/GroundDressing.h"
#include "mechanics/pins/HandTut.h"
#include "platform/core/Log.h"
#include "battle/Spawner.h"
#include "state/HeartManager.h"

TK_REGISTER_COMPONENT(NormalLevelMap) {
  t.Field("enemyCount", &NormalLevelMap::enemyCount)
      .Field("tutObj", &NormalLevelMap::tutObj)
      .Field("totalEnemyKilled", &NormalLevelMap::totalEnemyKilled)
      .Field("groundTheme", &NormalLevelMap::groundTheme);
  t.Runtime({"totalEnemyKilled"});
}

void NormalLevelMap::OnDrag() {
  if (Kind().TakesInput() == LevelKind::Input::Pins && tutObj) tutObj->SetActive(false);
}

void NormalLevelMap::Init() {
  if (!isInit && TakeAuthoredMap()) LevelMap::Init();
}

void NormalLevelMap::Attach(tk::GameObject* source) {
  if (!source) source = tempMap.get();
  if (!MakeLiveCopy(source)) return;
  // A tutorial object authored inside the map: each play shows and hides the one of its copy.
  if (!authoredTut_ && tutObj && InLiveCopy(tutObj.get(), source) != tutObj.get()) authoredTut_ = tutObj;
  // Looked up from the authored object each time, because tutObj itself still points into the
  // previous copy.
  if (authoredTut_) tutObj = InLiveCopy(authoredTut_.get(), source);
  if (Kind().ScansFigures()) ScanFigures();
}

void NormalLevelMap::Check() {
  if (isFinished) return;
  // The equality holds on exactly one kill. With enemyCount 0 it never does, since the first kill
  // already makes the total 1.
  if (++totalEnemyKilled == enemyCount) Finish();
}

void NormalLevelMap::Finish() {
  if (isFinished) return;
  // Set before the sequence starts, so a second report during the wait is dropped.
  isFinished = true;
  StartSequence(DoWait());
}

void NormalLevelMap::Lose() {
  if (isFinished) return;
  isFinished = true;
  if (HeartManager::Instance) HeartManager::Instance->UseHeart();
  StartSequence(DoLose());
}

void NormalLevelMap::SetUp(int newLevel) {
  level = newLevel;
  // 1. A fresh play: the previous live copy goes at the end of this frame.
  RetireContext();  // the old copy's sequences may run to the end of this frame: they report nothing
  if (content) Destroy(content.get());
  if (dynamicContent) Destroy(dynamicContent.get());
  content = nullptr;
  dynamicContent = nullptr;
  isAttached = false;
  totalEnemyKilled = 0;
  if (Kind().UsesSpawner() && Spawner::Instance) Spawner::Instance->ClearAll();
  Init();
  Attach(tempMap.get());
  if (Kind().DressesGround() && content) {
    const int playing = CurrentLevel();
    GroundDressing::Dress(*content, GroundTheme(playing), playing);
  }
  // Cleared only once the new copy stands: after a finished play, reports arriving during the
  // rebuild are still ignored.
  isFinished = false;
  gameObject()->SetActive(true);
  if (HandTut::Instance) HandTut::Instance->Hide();
  LevelScreens::levelShown.Raise();
  if (tutObj) tutObj->SetActive(true);
  if (Kind().RegistersHint() && HintManager::Instance) {
    LevelControl* control = LevelControl::Current();
    HintManager::Instance->RegisterNewHint(control ? control->PlayingLevel() : newLevel);
  }
}

int NormalLevelMap::GroundTheme(int playing) {
  if (groundTheme.empty()) return GroundDressing::ThemeOf(playing);
  const int named = GroundDressing::ThemeNamed(groundTheme);
  if (named >= 0) return named;
  if (!badThemeLogged_)
    tk::Log::Error("flow", gameObject()->name + ": NormalLevelMap.groundTheme: no ground theme \"" + groundTheme +
                               "\" (meadow, desert, snow, cave, lava); the level's own is used");
  badThemeLogged_ = true;
  return GroundDressing::ThemeOf(playing);
}

tk::Sequence NormalLevelMap::DoWait() {
  // A skip granted before the win was reported needs no wait. The flag is cleared here so it does
  // not carry over to the next win.
  if (LevelControl* control = LevelControl::Current(); control && control->IsInstantWin()) {
    control->SetInstantWin(false);
    control->FinishLevel();
    if (Character* figure = hero ? hero->GetComponent<Character>() : nullptr) figure->Joy();
    co_return;
  }
  // Up to one second, looking every frame for a rewarded skip that reports the win at once.
  const double end = scene()->time().time + 1.0;
  co_await tk::Until([this, end] {
    const LevelControl* control = LevelControl::Current();
    return (control && control->IsInstantWin()) || scene()->time().time >= end;
  });
  // Fetched again because the current LevelControl may have changed or gone during the wait.
  if (LevelControl* control = LevelControl::Current()) {
    control->FinishLevel();
    control->SetInstantWin(false);
  }
}

