/*
 * Keeps an authored map switched off and plays copies of it. Attach goes through MakeLiveCopy,
 * which finds the authored map on first use, copies it, puts a level context on the copy and only
 * then activates it. The contents of a play reach the level through that context, with this object
 * as host. Questions about progress go to the current LevelControl, with fixed answers when there
 * is none. One context at a time is held in context_: ProvideContext retires the last before
 * preparing the next.
 */
#include "mechanics/levels/LevelMap.h"

#include "battle/ArrowPool.h"
#include "battle/Character.h"
#include "battle/Spawner.h"
#include "mechanics/hints/HintManager.h"
#include "mechanics/levels/LevelControl.h"
#include "mechanics/levels/LevelScreens.h"
#include "mechanics/pins/PinLevelKind.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

TK_REGISTER_COMPONENT(LevelMap) {
  t.Field("level", &LevelMap::level)
      .Field("content", &LevelMap::content)
      .Field("tempMap", &LevelMap::tempMap)
      .Field("dynamicObj", &LevelMap::dynamicObj)
      .Field("dynamicContent", &LevelMap::dynamicContent)
      .Field("isAttached", &LevelMap::isAttached)
      .Field("hero", &LevelMap::hero)
      .Field("isBossLevel", &LevelMap::isBossLevel)
      .Field("isDragonLevel", &LevelMap::isDragonLevel)
      .Field("isChestLevel", &LevelMap::isChestLevel)
      .Field("isPrincess", &LevelMap::isPrincess)
      .Field("isMonster", &LevelMap::isMonster)
      .Field("isHintShown", &LevelMap::isHintShown)
      .Field("t", &LevelMap::t)
      .Field("isInit", &LevelMap::isInit)
      .Field("isFinished", &LevelMap::isFinished);
  t.Op("OnDrag", &LevelMap::OnDrag).Op("ShowHint", &LevelMap::ShowHint).Op("Init", &LevelMap::Init);
  t.Op("Check", &LevelMap::Check).Op("Finish", &LevelMap::Finish).Op("Lose", &LevelMap::Lose);
  t.Op("SetUp", &LevelMap::SetUp).Op("Show", &LevelMap::Show).Op("Deactive", &LevelMap::Deactive);
  t.Op("Active", &LevelMap::Active);
  // Each name here repeats a Field registered above, so renaming a field means changing both
  // places.
  t.Runtime({"level", "content", "tempMap", "dynamicObj", "dynamicContent", "isAttached", "isHintShown",
             "t", "isInit", "isFinished"});
}

bool LevelMap::IsFigure(const tk::GameObject& object) { return object.GetComponent<Character>() != nullptr; }

const LevelKind& LevelMap::Kind() const { return PinLevelKind::Get(); }

int LevelMap::CurrentLevel() const {
  return LevelControl::Current() ? LevelControl::Current()->PlayingLevel() : level;
}

bool LevelMap::IsLevelDone() const { return LevelControl::Current() && LevelControl::Current()->IsLevelDone(); }

void LevelMap::SetCanDrawPin(bool value) {
  if (LevelControl* control = LevelControl::Current()) control->SetCanDrawPin(value);
}

// With no controller the map counts as being in block mode, whereas IsLevelDone then answers
// false.
bool LevelMap::IsBlockMode() const {
  return !LevelControl::Current() || LevelControl::Current()->PlayingMode() == GameMode::Block;
}

LevelContext* LevelMap::ProvideContext(tk::GameObject* play) {
  // `play` may be the very object that carries the running context, so retiring comes before Renew
  // on the same component; the other order would retire the context just prepared.
  RetireContext();
  auto* ctx = play->GetComponent<LevelContext>();
  if (!ctx) ctx = play->AddComponent<LevelContext>();
  ctx->Renew();
  ctx->SetHost(this, this);
  // Raised once the host is set but before this play's arrows, hint steps and routes are, so a
  // subscriber cannot count on those yet.
  LevelScreens::contextMade.Raise(*ctx);  // the heads-up panel joins
  // The arrows of volleys: the main scene's spawner pool (type 0); where a play runs without it
  // (tools, the level player), a pool of the map's own that stays with it across plays.
  if (Spawner* spawner = Spawner::Instance; spawner && spawner->HasArrows()) {
    ctx->SetArrows(spawner, spawner);
  } else {
    auto* arrows = GetComponent<ArrowPool>();
    if (!arrows) arrows = gameObject()->AddComponent<ArrowPool>();
    arrows->ReturnAll();
    ctx->SetArrows(arrows, arrows);
  }
  if (HintManager* hints = HintManager::Instance) ctx->SetHintSteps(hints, hints);
  // Routes that woke before the context was there (a copy of an active tree) join it now.
  for (auto* routes : play->GetComponentsInChildren<LevelContext::Routes>(true))
    if (auto* owner = dynamic_cast<tk::Component*>(routes)) ctx->SetRoutes(routes, owner);
  // RetireContext cleared this, so Context() is null up to here; a contextMade subscriber has to
  // use the reference it is handed.
  context_ = ctx;
  return ctx;
}

void LevelMap::RetireContext() {
  if (context_) context_->Retire();
  context_ = nullptr;
}

void LevelMap::Attach(tk::GameObject* source) { MakeLiveCopy(source); }

void LevelMap::Init() { isInit = true; }

void LevelMap::Finish() { isFinished = true; }

void LevelMap::Lose() { isFinished = true; }

void LevelMap::SetUp(int newLevel) {
  // Stored before activation, so that whatever wakes with the object already reads the new level.
  level = newLevel;
  gameObject()->SetActive(true);
}

void LevelMap::Show() { gameObject()->SetActive(true); }

void LevelMap::Active() { gameObject()->SetActive(true); }

void LevelMap::Deactive() { gameObject()->SetActive(false); }

bool LevelMap::TakeAuthoredMap() {
  tk::GameObject* first = gameObject()->GetChild(0);
  if (!first) {
    tk::Log::Error("flow", "level map '" + gameObject()->name + "' has no authored map (first child)");
    return false;
  }
  tempMap = first;
  first->SetActive(false);
  for (auto& child : first->children())
    if (child->name == "Dynamic") {
      dynamicObj = child.get();
      break;
    }
  // A map authored without this child gets an empty one, so dynamicObj is set whenever the method
  // returns true.
  if (!dynamicObj) dynamicObj = first->CreateChild("Dynamic");
  dynamicObj->SetActive(false);
  return true;
}

tk::GameObject* LevelMap::MakeLiveCopy(tk::GameObject* source) {
  if (!tempMap && !TakeAuthoredMap()) return nullptr;
  if (!source) source = tempMap.get();
  tk::GameObject* copy = tk::Instantiate(*source, gameObject());
  ProvideContext(copy);  // before the copy wakes: its contents find their level at once
  // The number runs over the life of the map: the first copy is "map0", the next "map1". An
  // earlier copy is not destroyed here; content simply moves on to the new one.
  copy->name = "map" + std::to_string(t);
  ++t;
  content = copy;
  // Taken by position, not by the name "Dynamic". TakeAuthoredMap switches the authored object
  // off, so its copy needs switching on in its own right besides the root.
  dynamicContent = copy->GetChild(0);
  if (dynamicContent) dynamicContent->SetActive(true);
  copy->SetActive(true);
  isAttached = true;
  return copy;
}

tk::GameObject* LevelMap::InLiveCopy(tk::GameObject* authored, const tk::GameObject* source) {
  if (!authored || !source || !content) return authored;
  std::string path;
  const tk::GameObject* o = authored;
  // Climbs from the object to `source`, putting each name in front: for Hero under Dynamic the
  // path is "Hero", then "Dynamic/Hero". The name of `source` is left out because the copy's root
  // has been renamed. Siblings that share a name cannot be told apart by such a path.
  for (; o && o != source; o = o->parent()) path = path.empty() ? o->name : o->name + "/" + path;
  if (o != source) return authored;  // outside the authored map: shared by every play
  if (path.empty()) return content.get();
  tk::GameObject* match = content->Find(path);
  return match ? match : authored;
}

void LevelMap::ScanFigures() {
  // Cleared first because isBossLevel starts out true and an earlier scan may have left others
  // set. isMonster is not touched.
  isPrincess = isChestLevel = isBossLevel = isDragonLevel = false;
  if (!dynamicContent) return;
  std::vector<const tk::GameObject*> stack{dynamicContent.get()};
  while (!stack.empty()) {
    const tk::GameObject* o = stack.back();
    stack.pop_back();
    for (auto& child : o->children()) stack.push_back(child.get());
    if (!IsFigure(*o)) continue;
    const auto* figure = o->GetComponent<Character>();
    // A non-empty kindTag on the Character takes precedence over the object's own tag.
    const std::string tag = figure && !figure->kindTag.empty() ? figure->kindTag : o->tag;
    if (tag == "Princess")
      isPrincess = true;
    else if (tag == "Boss")
      isBossLevel = true;
    else if (tag == "Dragon")
      isDragonLevel = true;
    else if (tag == "Chest")
      isChestLevel = true;
  }
}

tk::Sequence LevelMap::DoLose() {
  co_await tk::Wait(Kind().LoseWait());
  // Looked up after the wait, not before, since the controller may have changed or gone in the
  // meantime.
  LevelControl* control = LevelControl::Current();
  if (!control) co_return;
  // A rewarded skip during the wait turns the loss into a win.
  if (control->IsInstantWin())
    control->FinishLevel();
  else
    control->GameOver();
  // The skip is used up by this loss; left set, it would turn the next one into a win as well.
  control->SetInstantWin(false);
}
