// Traps, levers, teleporters, weapons and portals played through the real main scene on small
// route levels (tests/fixtures/hazards, each put in place of Dungeon level 1): the lever whose
// first object is a bridge, metal spikes that rest until the move ends, a teleport and its X mark,
// the big sword's five strikes, the hammer's lightning on every enemy crowd, and a portal that
// feeds its crowd after every move until the heroes break it.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "battle/Character.h"
#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "battle/PortalEnemy.h"
#include "flow/GameController.h"
#include "mechanics/hazards/Bridge.h"
#include "mechanics/hazards/Level.h"
#include "mechanics/hazards/SpikeTrapMetal.h"
#include "mechanics/hazards/TeleportPlatform.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/platforms/Platform.h"
#include "mechanics/platforms/PlatformManager.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "presentation/effects/EffectManager.h"
#include "presentation/effects/LightningEffect.h"
#include "tests/flow/scenarios/MainSceneGame.h"

namespace {
namespace fs = std::filesystem;

// A copy of the game's assets made of links, with fixture levels in place of shipped ones, every
// "PIECE" in a fixture replaced by its piece.
struct Replaced {
  std::string level, fixture, piece;
};
struct FixtureAssets {
  fs::path dir;
  explicit FixtureAssets(const std::vector<Replaced>& replaced) {
    const fs::path real = tk::Assets::Root();
    dir = tktest::FreshFolder("hazards-" + replaced.front().fixture + replaced.front().piece);
    auto isReplaced = [&](const std::string& path) {
      return std::any_of(replaced.begin(), replaced.end(), [&](const Replaced& r) { return r.level == path; });
    };
    for (const auto& e : fs::recursive_directory_iterator(real)) {
      const fs::path to = dir / fs::relative(e.path(), real);
      if (e.is_directory())
        fs::create_directories(to);
      else if (!isReplaced(fs::relative(e.path(), real).string()))
        fs::create_symlink(e.path(), to);
    }
    for (const Replaced& r : replaced) {
      std::ifstream in(fs::path(TK_FIXTURES) / "hazards" / (r.fixture + ".json"));
      std::stringstream text;
      text << in.rdbuf();
      std::string json = text.str();
      for (size_t at; !r.piece.empty() && (at = json.find("PIECE")) != std::string::npos;) json.replace(at, 5, r.piece);
      std::ofstream(dir / r.level) << json;
    }
  }
  ~FixtureAssets() { fs::remove_all(dir); }
};

const std::string kPlay =
    "pref-set-int TotalUnlockedLevel_Block 13\npref-set-int TotalUnlockedLevel_Dungeon 1\n"
    "call @Controller PlayChallenge 1 Dungeon\nwait 2\nuntil get @PlatformManager canMove == true 10\n";
const std::string kNextTurn = "wait 0.5\nuntil get @PlatformManager canMove == true 20\n";

struct HazardGame {
  FixtureAssets assets;
  tktest::MainSceneGame game;
  explicit HazardGame(const std::string& fixture, const std::string& level = "levels/Dungeon/Level 1.json")
      : HazardGame(std::vector<Replaced>{{level, fixture, ""}}) {}
  explicit HazardGame(const std::vector<Replaced>& replaced) : assets(replaced), game("hazards", assets.dir.string()) {}
  int Run(const std::string& script) { return game.Run(script, "hazards"); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) game.rt->AdvanceFrame();
  }
  LevelMap* Map() const { return GameController::Instance ? GameController::Instance->SelectedMap() : nullptr; }
  GroupManager* Groups() const { return Map() && Map()->Context() ? Map()->Context()->FindGroups() : nullptr; }
  CharacterGroup* Crowd(const std::string& name) const {
    if (GroupManager* g = Groups())
      for (auto& c : g->groups)
        if (c && c->gameObject()->name == name) return c.get();
    return nullptr;
  }
  template <class T>
  T* Piece(const std::string& name) const {
    // In the play's live copy, not in the authored map it was copied from.
    if (!Map() || !Map()->Context()) return nullptr;
    tk::GameObject* o = Map()->Context()->gameObject()->FindDeep(name);
    return o ? o->GetComponent<T>() : nullptr;
  }
  Platform* PlatformNamed(const std::string& name) const {
    PlatformManager* routes = Map() && Map()->Context() ? PlatformManager::Of(*Map()->Context()) : nullptr;
    if (!routes) return nullptr;
    for (auto& p : routes->platforms)
      if (p && p->gameObject()->name == name) return p.get();
    return nullptr;
  }
};
}  // namespace

TEST(Hazards, ALeverWhoseFirstObjectIsABridgeShowsTheBridgeAndSwitchesEverything) {
  HazardGame h("Lever");
  ASSERT_TRUE(h.game.error.empty()) << h.game.error;
  ASSERT_EQ(h.Run(kPlay), 0) << h.game.Log();
  Level* lever = h.Piece<Level>("Lever");
  Bridge* bridge = h.Piece<Bridge>("Bridge2");
  SpikeTrapMetal* metal = h.Piece<SpikeTrapMetal>("Metal");
  ASSERT_TRUE(lever && bridge && metal);
  EXPECT_TRUE(lever->ShowsBridge()) << "Bridge2 names a bridge";
  ASSERT_GE(lever->srs.size(), 3u);
  EXPECT_EQ(lever->srs[2]->sprite, lever->activeBridgeSprite);
  EXPECT_TRUE(metal->isActivated);
  // The heroes reach the lever: it flips, the bridge lowers, the spikes sink, the road opens and
  // the heroes cross to win.
  ASSERT_EQ(h.Run("tap -1.2 -0.6\n" + kNextTurn), 0) << h.game.Log();
  EXPECT_TRUE(lever->isActive);
  EXPECT_EQ(lever->srs[2]->sprite, lever->deactiveSprite);
  EXPECT_TRUE(bridge->isOpen);
  EXPECT_FALSE(metal->isActivated);
  EXPECT_FALSE(metal->cc->enabled()) << "lowered spikes take no contact";
  ASSERT_EQ(h.Run("tap 0 1.8\nuntil get @GameController isLevelDone == true 20\n"
                  "expect pref-int TotalUnlockedLevel_Dungeon == 2\n"), 0) << h.game.Log();
}

TEST(Hazards, MetalSpikesStruckDuringAMoveRestUntilItEndsThenStrikeAgain) {
  HazardGame h("Metal");
  ASSERT_TRUE(h.game.error.empty()) << h.game.error;
  ASSERT_EQ(h.Run(kPlay + "tap 0 -0.6\n"), 0) << h.game.Log();
  CharacterGroup* heroes = h.Crowd("Heroes");
  SpikeTrapMetal* metal = h.Piece<SpikeTrapMetal>("Metal");
  ASSERT_TRUE(heroes && metal);
  // Struck once on the way in: harmless from the contact on, while the rest of the crowd walks in
  // and stands in it, until the move has ended.
  bool disarmed = false;
  for (int i = 0; i < 240 && heroes->amount == 20; ++i) {
    h.Frames(1);
    disarmed = disarmed || !metal->isActive;
  }
  ASSERT_EQ(heroes->amount, 15);
  EXPECT_TRUE(disarmed);
  ASSERT_EQ(h.Run(kNextTurn), 0) << h.game.Log();
  EXPECT_EQ(heroes->amount, 15) << "one strike for the whole move";
  EXPECT_TRUE(metal->isActive) << "re-armed once the move ended";
  // Away and back: the next contact strikes again.
  ASSERT_EQ(h.Run("tap 1.5 0.8\n" + kNextTurn + "tap 0 -0.6\n" + kNextTurn), 0) << h.game.Log();
  EXPECT_EQ(heroes->amount, 10);
}

TEST(Hazards, ACrowdStoppingOnATeleporterIsCarriedOverAndTheSenderShowsItsXMark) {
  tktest::MainSceneGame game("teleport");
  ASSERT_TRUE(game.error.empty()) << game.error;
  // Dungeon level 9: the left ring at (-1.5, -0.8), its partner at (-1.5, 1.6).
  ASSERT_EQ(game.Run("pref-set-int TotalUnlockedLevel_Block 13\npref-set-int TotalUnlockedLevel_Dungeon 9\n"
                     "call @Controller PlayChallenge 9 Dungeon\nwait 2\nuntil get @PlatformManager canMove == true 10\n"
                     "tap -1.5 -0.8\n" + kNextTurn + "wait 0.6\n", "teleport"), 0) << game.Log();
  ASSERT_TRUE(GameController::Instance && GameController::Instance->SelectedMap());
  ASSERT_TRUE(GameController::Instance->SelectedMap()->Context());
  tk::GameObject* map = GameController::Instance->SelectedMap()->Context()->gameObject();
  TeleportPlatform* a = map->FindDeep("RingA")->GetComponent<TeleportPlatform>();
  TeleportPlatform* b = map->FindDeep("RingB")->GetComponent<TeleportPlatform>();
  ASSERT_TRUE(a && b && a->currentPlatform);
  GroupManager* groups = GameController::Instance->SelectedMap()->Context()->FindGroups();
  ASSERT_TRUE(groups && groups->heroGroup);
  const tk::Vec2 leader = groups->heroGroup->LeaderPosition();
  EXPECT_LT((leader - b->transform().position()).Length(), 0.5f) << leader.x << ", " << leader.y;
  EXPECT_TRUE(a->currentPlatform->XMarkShown());
  EXPECT_EQ(a->currentPlatform->travelCount, 0);
  EXPECT_TRUE(a->isUsed && b->isUsed) << "both rings take their used look";
  EXPECT_EQ(a->main->sprite, a->deactive1);
}

TEST(Hazards, TheBigSwordStrikesTheBossFiveTimesForTwenty) {
  struct Case { const char* fixture; std::vector<int> amounts; bool dies; };
  const Case cases[] = {
      {"Sword120", {120, 100, 80, 60, 40, 20}, false},
      {"Sword100", {100, 80, 60, 40, 20, 0}, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    HazardGame h(c.fixture);
    ASSERT_TRUE(h.game.error.empty()) << h.game.error;
    ASSERT_EQ(h.Run(kPlay + "tap -1.4 -0.6\n"), 0) << h.game.Log();
    CharacterGroup* boss = h.Crowd("Boss");
    ASSERT_TRUE(boss);
    std::vector<int> seen{boss->amount};
    for (int i = 0; i < 600; ++i) {
      h.Frames(1);
      if (boss->amount != seen.back()) seen.push_back(boss->amount);
    }
    EXPECT_EQ(seen, c.amounts);
    EXPECT_EQ(boss->isDead, c.dies);
    if (c.dies) {
      EXPECT_EQ(h.Run("until get @GameController isLevelDone == true 10\n"), 0) << h.game.Log();
    }
  }
}

TEST(Hazards, TheHammersLightningStrikesEveryEnemyCrowd) {
  HazardGame h("Hammer");
  ASSERT_TRUE(h.game.error.empty()) << h.game.error;
  ASSERT_EQ(h.Run(kPlay + "tap -1.4 -0.6\n"), 0) << h.game.Log();
  CharacterGroup* a = h.Crowd("A");
  CharacterGroup* b = h.Crowd("B");
  ASSERT_TRUE(a && b && EffectManager::Instance);
  // While it strikes, bolts run from the heroes to each crowd.
  size_t mostBolts = 0;
  for (int i = 0; i < 400; ++i) {
    h.Frames(1);
    size_t bolts = 0;
    for (auto* fx : EffectManager::Instance->gameObject()->GetComponentsInChildren<LightningEffect>())
      bolts += fx->IsUsing();
    mostBolts = std::max(mostBolts, bolts);
  }
  EXPECT_GE(mostBolts, 4u) << "two bolts for each of the two crowds";
  EXPECT_EQ(a->amount, -5);
  EXPECT_TRUE(a->isDead) << "5 - 10: beaten";
  EXPECT_EQ(b->amount, 15);
  EXPECT_FALSE(b->isDead);
  EXPECT_EQ(h.Run("until get @PlatformManager canMove == true 10\n"), 0) << "input opens again" << h.game.Log();
}

TEST(Hazards, APortalFeedsItsCrowdAfterEveryMoveUntilTheHeroesBreakIt) {
  HazardGame h("Portal");
  ASSERT_TRUE(h.game.error.empty()) << h.game.error;
  ASSERT_EQ(h.Run(kPlay), 0) << h.game.Log();
  CharacterGroup* fed = h.Crowd("Top");
  PortalEnemy* portal = h.Piece<PortalEnemy>("Portal");
  ASSERT_TRUE(fed && portal);
  EXPECT_EQ(portal->group.get(), fed) << "the nearest crowd";
  const size_t figures = fed->characters.size();
  ASSERT_EQ(h.Run("tap -1.4 -0.8\n" + kNextTurn), 0) << h.game.Log();
  EXPECT_EQ(fed->amount, 18);
  EXPECT_EQ(fed->characters.size(), figures + 1) << "a figure steps out, past the limit of five";
  ASSERT_EQ(h.Run("tap 1.4 0.2\n" + kNextTurn), 0) << h.game.Log();
  EXPECT_EQ(fed->amount, 28);
  ASSERT_EQ(h.Run("tap 0 2.0\nuntil get @GameController isLevelDone == true 20\n"), 0) << h.game.Log();
  EXPECT_FALSE(portal->gameObject()->activeSelf()) << "broken when the heroes arrived";
}

TEST(Hazards, AnEnemyTowerShootsTheHeroesOnceAMoveWithinItsReach) {
  HazardGame h("Tower");
  ASSERT_TRUE(h.game.error.empty()) << h.game.error;
  ASSERT_EQ(h.Run(kPlay + "tap -1.4 -0.6\n" + kNextTurn), 0) << h.game.Log();
  CharacterGroup* heroes = h.Crowd("Heroes");
  ASSERT_TRUE(heroes);
  EXPECT_EQ(heroes->amount, 20) << "one arrow of 20 for the whole crowd walking in";
  ASSERT_EQ(h.Run("tap 1.4 -0.2\nuntil get @GameController isLevelDone == true 20\n"), 0) << h.game.Log();
  EXPECT_EQ(heroes->amount, 25) << "walking out of its reach is not shot at";
}

// Pin levels: the pieces that fit them work there too, with no platform to take.
std::string PlayPin(int level) {
  const std::string n = std::to_string(level);
  return "pref-set-int TotalUnlockedLevel_Block " + n + "\ncall @Controller PlayChallenge " + n + " Block\nwait 2\n"
         "until get @GameController canDrawPin == true 10\n";
}
const std::string kPlayPin = PlayPin(3);
const std::string kLevelBlock3 = "levels/Block/Level 3.json";

TEST(Hazards, OnAPinLevelTheHeroesWalkToTheHammerTakeItAndStrike) {
  HazardGame h("PinHammer", kLevelBlock3);
  ASSERT_TRUE(h.game.error.empty()) << h.game.error;
  ASSERT_EQ(h.Run(kPlayPin), 0) << h.game.Log();
  CharacterGroup* heroes = h.Crowd("Heroes");
  CharacterGroup* a = h.Crowd("A");
  CharacterGroup* b = h.Crowd("B");
  tk::GameObject* hammer = h.Map()->Context()->gameObject()->FindDeep("Hammer");
  ASSERT_TRUE(heroes && a && b && hammer);
  // The lower pin opens the room with nothing but the hammer: the heroes plan their way to it.
  ASSERT_EQ(h.Run("tap 0 -1.356\n"), 0) << h.game.Log();
  for (int i = 0; i < 120 && !heroes->isMoving; ++i) h.Frames(1);
  ASSERT_TRUE(heroes->isMoving);
  ASSERT_EQ(heroes->collectables.size(), 1u) << "the hammer is reachable";
  EXPECT_FALSE(heroes->GetLeader()->isFight) << "a pickup is no fight";
  ASSERT_EQ(h.Run("until get @GameController canDrawPin == true 20\n"), 0) << h.game.Log();
  EXPECT_FALSE(hammer->activeSelf()) << "taken";
  EXPECT_LT((heroes->LeaderPosition() - tk::Vec2{0, -2.5f}).Length(), 0.7f) << "they walked to it";
  EXPECT_TRUE(a->isDead) << "5 - 10";
  EXPECT_EQ(b->amount, 15);
  EXPECT_EQ(heroes->amount, 20) << "collecting is no fight";
  EXPECT_FALSE(h.Groups()->isMoving()) << "the move ended at the pickup";
  // The upper pin: 20 against what is left, 15.
  ASSERT_EQ(h.Run("tap 0 0.756\nuntil get @GameController isLevelDone == true 20\n"
                  "expect pref-int TotalUnlockedLevel_Block == 4\n"), 0) << h.game.Log();
}

TEST(Hazards, OnAPinLevelTheBigSwordTakenOnTheWayStrikesTheBossBehindAPin) {
  HazardGame h("PinSword", kLevelBlock3);
  ASSERT_TRUE(h.game.error.empty()) << h.game.error;
  ASSERT_EQ(h.Run(kPlayPin + "tap 0 -1.356\n"), 0) << h.game.Log();
  CharacterGroup* boss = h.Crowd("Boss");
  ASSERT_TRUE(boss);
  // Five strikes of 20 on the boss of 100, through its closed room: the boss falls and, the last
  // enemy, wins the level.
  ASSERT_EQ(h.Run("until get @GameController isLevelDone == true 20\nexpect pref-int TotalUnlockedLevel_Block == 4\n"), 0)
      << h.game.Log();
  EXPECT_EQ(boss->amount, 0);
  EXPECT_TRUE(boss->isDead);
}

TEST(Hazards, OnAPinLevelSpikesBombsPoisonAndWaterActOnTheCrowdWalkingThrough) {
  // The heroes (20) walk through the piece to 5 enemies: 20 - 10 + 5, or 25 past water that only
  // cures. Where the enemies walk into it instead, spikes empty them (5 - 10) on their way: they
  // are beaten there, the move still ends and the heroes keep their 20. One game, one Block level
  // a case (3 to 7).
  struct Case { const char* piece; bool enemiesWalk; int amount; bool poisoned; };
  const Case cases[] = {{"SpikeTrap", false, 15, false}, {"TrapBomb", false, 15, false},
                        {"PoisonGas", false, 15, true},  {"Waterfall", false, 25, false},
                        {"SpikeTrap", true, 20, false}};
  std::vector<Replaced> levels;
  for (size_t i = 0; i < std::size(cases); ++i)
    levels.push_back({"levels/Block/Level " + std::to_string(3 + i) + ".json",
                      cases[i].enemiesWalk ? "PinPieceEnemies" : "PinPiece", cases[i].piece});
  HazardGame h(levels);
  ASSERT_TRUE(h.game.error.empty()) << h.game.error;
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    SCOPED_TRACE(std::string(c.piece) + (c.enemiesWalk ? ", enemies walking" : ""));
    ASSERT_EQ(h.Run(PlayPin(int(3 + i)) + "tap 0 -1.356\nwait 1\nuntil get @GameController canDrawPin == true 20\n"), 0)
        << h.game.Log();
    CharacterGroup* heroes = h.Crowd("Heroes");
    CharacterGroup* low = h.Piece<CharacterGroup>("Low");  // a beaten crowd leaves the registry
    ASSERT_TRUE(heroes && low);
    EXPECT_TRUE(low->isDead);
    EXPECT_EQ(heroes->amount, c.amount);
    EXPECT_EQ(heroes->isPoison, c.poisoned);
    EXPECT_FALSE(h.Groups()->isMoving());
    ASSERT_EQ(h.Run("call @GameController Close\nwait 1.2\n"), 0) << h.game.Log();
  }
}

TEST(Hazards, BadPiecesAreLoggedOnceAndTheLevelPlaysOn) {
  // A teleporter without a partner, a lever whose objs switch nothing, a portal and a big sword
  // far from every crowd and platform: each is named once, does nothing, and the heroes win.
  HazardGame h("BadPieces");
  ASSERT_TRUE(h.game.error.empty()) << h.game.error;
  std::vector<std::string> errors;
  auto sink = tk::Log::SetSink([&](tk::LogLevel level, std::string_view, std::string_view text) {
    if (level == tk::LogLevel::Error) errors.emplace_back(text);
  });
  const int played = h.Run(kPlay + "tap -1.4 -0.6\n" + kNextTurn + "tap 1.4 -0.2\n"
                           "until get @GameController isLevelDone == true 20\nexpect pref-int TotalUnlockedLevel_Dungeon == 2\n");
  tk::Log::SetSink(sink);
  ASSERT_EQ(played, 0) << h.game.Log();
  for (const char* piece : {"teleporter /Main/LevelManager/Level 1/map0/Pieces/Lone", "lever /Main/LevelManager/Level 1/map0/Pieces/Lever",
                            "portal /Main/LevelManager/Level 1/map0/Pieces/Portal", "weapon /Main/LevelManager/Level 1/map0/Pieces/Sword"}) {
    const auto n = std::count_if(errors.begin(), errors.end(), [&](const std::string& e) { return e.find(piece) != std::string::npos; });
    EXPECT_EQ(n, 1) << piece << [&] { std::string all; for (auto& e : errors) all += "\n" + e; return all; }();
  }
  CharacterGroup* heroes = h.Crowd("Heroes");
  ASSERT_TRUE(heroes);
  EXPECT_EQ(heroes->amount, 25) << "nothing fed, struck or carried";
  PortalEnemy* portal = h.Piece<PortalEnemy>("Portal");
  ASSERT_TRUE(portal);
  EXPECT_FALSE(portal->group) << "fed nobody";
}
