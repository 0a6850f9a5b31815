/*
 * Builds a list of names for what is on screen by probing the scene, a few singletons and the
 * panel registry in a fixed order. Shown finds the running scene and passes it to ShownIn, which
 * caches nothing, so the list holds only for the moment of the call. IsPressable works apart from
 * that and judges one world object.
 */
#include "ui/ScreenQuery.h"

#include "flow/Controller.h"
#include "flow/GameLoader.h"
#include "ui/home/Home.h"
#include "flow/LevelManager.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/castles/Floor.h"
#include "mechanics/pins/Button2D.h"
#include "mechanics/pins/SelectionHandler.h"
#include "mechanics/platforms/DirectionArrow.h"
#include "mechanics/platforms/PlatformSelector.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeBuilder.h"
#include "platform/runtime/Runtime.h"
#include "services/LocalAdsController.h"
#include "ui/GameUI.h"
#include "ui/framework/PanelManager.h"

namespace {
// gameObject() is reached only after the null and destroyed tests pass, so callers can hand in an
// Instance that is not set.
bool Showing(const tk::Component* c) { return c && !c->IsDestroyed() && c->gameObject()->activeInHierarchy(); }
bool Showing(const tk::GameObject* o) { return o && !o->IsDestroyed() && o->activeInHierarchy(); }
}  // namespace

TK_REGISTER_STATICS(ScreenQuery) { s.Op("Shown", &ScreenQuery::Shown); }

std::vector<std::string> ScreenQuery::ShownIn(tk::Scene& scene) {
  std::vector<std::string> shown;
  if (Showing(scene.FindFirst<GameLoader>())) shown.push_back("Loader");
  if (Controller::Instance && Showing(Controller::Instance->loadingObj.get())) shown.push_back("Loading");
  if (Showing(Home::Instance)) shown.push_back("Home");
  const bool hud = Showing(GameUI::Instance);
  const LevelMap* map = LevelManager::Instance ? LevelManager::Instance->selectedLevelMap.get() : nullptr;
  // Kept apart from hud because the panel loop needs it too: with both true the list gets "Level"
  // once, and the loop skips the heads-up panel.
  const bool inPlay = Showing(map);
  if (hud && inPlay) shown.push_back("Level");
  if (auto* ads = scene.FindFirst<LocalAdsController>(); ads && !ads->IsDestroyed()) {
    if (ads->IsShowingRewarded()) shown.push_back("RewardedAd");
    if (ads->IsShowingInterstitial()) shown.push_back("InterstitialAd");
  }
  if (PanelManager::Instance)
    for (const auto& p : PanelManager::Instance->panels) {
      if (!Showing(p.get())) continue;
      if (p.get() == GameUI::Instance && inPlay) continue;  // folded into "Level"
      shown.push_back(p->gameObject()->name);
    }
  return shown;
}

std::vector<std::string> ScreenQuery::Shown() {
  tk::Runtime* rt = tk::Runtime::Current();
  return rt ? ShownIn(rt->scene()) : std::vector<std::string>{};
}

bool ScreenQuery::IsPressable(const tk::GameObject& o) {
  // The tag test starts at the object itself and climbs to the root, so pressing a child of a pin
  // counts as pressing the pin.
  for (const tk::GameObject* p = &o; p; p = p->parent())
    if (p->tag == "Pin") return true;
  // Unlike the tag, these components count only on the object itself, not on its parents.
  for (const auto& c : o.components()) {
    const tk::Component* k = c.get();
    if (dynamic_cast<const PlatformSelector*>(k) || dynamic_cast<const DirectionArrow*>(k) ||
        dynamic_cast<const Button2D*>(k) || dynamic_cast<const Button2D2*>(k) || dynamic_cast<const SpriteButton*>(k) ||
        dynamic_cast<const SelectionHandler*>(k) || dynamic_cast<const Floor*>(k))
      return true;
  }
  return false;
}
