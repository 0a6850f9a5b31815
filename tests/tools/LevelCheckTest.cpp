// The level rules and the screen binding check on small broken fixtures
// (tests/fixtures/levels-bad/): each fault is named with the file and the piece at fault.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/core/Assets.h"
#include "platform/core/SceneLoader.h"
#include "tools/LevelChecks.h"
#include "tools/ScreenChecks.h"

namespace {

// Loads a fixture as if it were the level file `posedAs` (its proof is looked up from that name).
tktools::AssetReport CheckFixture(const std::string& fixture, const std::string& posedAs) {
  tktools::AssetReport report;
  // The fixture is read by its own path under TK_FIXTURES, so its name on disk and the level name
  // it is posed as stay independent.
  auto text = tk::ReadFileText(std::string(TK_FIXTURES) + "/levels-bad/" + fixture + ".json");
  EXPECT_TRUE(text) << fixture;
  // The function returns a report, so gtest's ASSERT macros, which return nothing, cannot be used
  // here; a non-fatal EXPECT and this explicit return take their place. The caller gets an empty
  // report, but the test has already failed.
  if (!text) return report;
  auto tree = tk::SceneLoader::FromText(*text, posedAs);
  // The message is evaluated only when the expectation fails, so error() is read only when there
  // is no tree.
  EXPECT_TRUE(tree) << tree.error().ToString();
  // The tree is dereferenced twice, once for the result and once for the pointer it holds, hence
  // the guard. A fixture the loader refuses adds nothing to the report and shows up as a test
  // failure instead.
  if (tree) tktools::CheckLevelTree(posedAs, **tree, report);
  return report;
}

// Joins the errors one per line for failure messages; a report without errors gives an empty
// string.
std::string All(const tktools::AssetReport& r) {
  std::string s;
  for (auto& e : r.errors) s += e.ToString() + "\n";
  return s;
}

}  // namespace

TEST(LevelCheck, SoundFixturesPass) {
  // The bases of the pin, route, rope and castle fixtures.
  for (const char* fixture : {"sound", "route-sound", "rope-sound", "castle-sound"}) {
    SCOPED_TRACE(fixture);
    // The name matters as much as the content: under this one the proof lookup raises no error,
    // while the same pin, route and rope fixtures posed as levels/Fixture/Level 1.json each get
    // one.
    auto report = CheckFixture(fixture, "levels/Block/Level 1.json");
    EXPECT_TRUE(report.ok()) << All(report);
  }
}

// Each row loads its fixture afresh and looks for one expected error among all those reported.
// Other errors are tolerated, so a fixture with several faults has several rows, and a row does
// not prove that its fault is the only one.
TEST(LevelCheck, EachBrokenFixtureIsNamedWithFileAndPiece) {
  struct Case {
    const char* fixture;
    const char* piece;    // the object path (or "proof") named
    const char* message;  // part of the message
  };
  // Numbers in the messages are measured from the fixture's geometry: in crowds-on-top the crowds
  // stand 0.22 apart, under the 0.4 limit, and in hazard-portal-far the nearest crowd is 3.08
  // away, beyond the reach of 2. Moving a piece in a fixture, or changing a limit or the number
  // format, means changing the row too.
  const Case cases[] = {
      {"no-hero-crowd", "Map", "no hero crowd"},
      {"two-hero-crowds", "Map/Dynamic/MoreHeroes", "a second hero crowd (first at Map/Dynamic/Heroes)"},
      {"nothing-to-win", "Map", "nothing to win"},
      {"pin-without-body", "Map/Pin1", "the pin has no body"},
      {"map-not-first", "Map", "level content outside the authored map"},
      {"dynamic-not-first", "Map", "first child must be \"Dynamic\" (the figures), not \"WallA\""},
      {"crowds-on-top", "Map/Dynamic/Enemies", "0.22 from Map/Dynamic/Heroes: crowds stand at least 0.4 apart"},
      {"crowd-outside", "Map/Dynamic/Enemies", "at (2.8, 2.2), outside the world"},
      {"crowd-under-title", "Map/Dynamic/Enemies", "at y 3, under the heads-up panel"},
      {"crowd-amount-zero", "Map/Dynamic/Enemies", "amount 0"},
      {"walls-not-obstacles", "Map/WallA", "layer 10 is not in the obstacle mask"},
      {"dragon-in-wall", "Map/Dynamic/Dragon/Dragon1", "the figure's drawing"},
      {"dragon-in-wall", "Map/Dynamic/Dragon/Dragon1", "overlaps the wall Map/WallA"},
      {"badge-in-wall", "Map/Dynamic/Enemies/Badge", "the badge"},
      {"no-group-manager", "Map", "no GroupManager"},
      {"no-touch-handler", "Map", "no TouchHandler"},
      {"no-nav", "Map", "no AINavMeshGenerator"},
      {"no-level-map", "root", "no level map on the root"},
      {"two-level-maps", "root", "2 level maps (NormalLevelMap, TapLevelMap)"},
      {"tap-dynamic-not-first", "Map", "first child must be \"Dynamic\" (the figures), not \"Ground\""},
      {"merge-in-a-file", "root", "MergeLevelController lives in the main scene"},
      // Route levels (TapLevelMap).
      {"route-no-platform-manager", "Map", "no PlatformManager (the platform registry)"},
      {"route-one-platform", "Map/Platforms", "1 platform under the platform registry; a route needs at least two"},
      {"route-heroes-off-platform", "Map/Dynamic/Heroes",
       "the hero crowd at (1.5, -2) stands on no platform (the nearest, Map/Platforms/Start, is 1.5 away)"},
      {"route-enemies-off-platform", "Map/Dynamic/Enemies", "a crowd at (0, -0.5) stands on no platform"},
      {"route-null-link", "Map/Platforms/Start", "link 0 names no platform"},
      {"route-link-outside", "Map/Platforms/Start", "link 1 leads to Map/Stray, not a platform of the registry"},
      {"route-link-outside", "Map/Stray", "a platform outside the platform registry (Map/Platforms)"},
      {"route-crowd-out-of-reach", "Map/Dynamic/Stranded",
       "stands on Map/Platforms/Island, which no link leads to from the heroes' platform Map/Platforms/Start"},
      {"route-link-without-arrow", "Map/Platforms/Start", "link 0 has no arrow (Platform.stocks[0])"},
      {"route-platforms-too-near", "Map/Platforms/Start",
       "link 0 to Map/Platforms/Goal is 1.2 long: linked platforms stand at least 1.8 apart"},
      // Rope levels (ConnectLevelMap).
      {"rope-end-no-anchor", "Map/RopeLeft", "end 1 names no anchor (Liner.nodes[1])"},
      {"rope-two-ends-one-anchor", "Map/RopeRight",
       "end 0 of Map/RopeRight is on the anchor Map/AnchorLeftInner with end 1 of Map/RopeLeft: an anchor holds one rope end"},
      {"rope-anchor-unreachable", "Map/Walled", "no rope end can reach this anchor"},
      // Castle levels (CastleLevelMap).
      {"castle-no-floors", "Map/Castles/Castle1", "a castle without floors"},
      {"castle-no-floors", "Map/Castles/Castle1", "no enemy crowd on any floor"},
      {"castle-no-roof", "Map/Castles/Castle1", "a castle without a roof"},
      {"castle-floor-unreachable", "Map/Castles/Castle1/Floor0/Floor1", "a floor no castle stacks"},
      {"castle-crowd-far", "Map/Dynamic/Enemies1_1",
       "a crowd at (0, 1) stands at no floor (the nearest, Map/Castles/Castle1/Floor1, stands at (-1.5, -1.86))"},
      {"castle-one-castle", "Map/Castles", "1 castle under the castle manager; a castle level needs at least two"},
      {"castle-heroes-off-base", "Map/Dynamic/Heroes",
       "the heroes stand on Map/Castles/Castle1/Floor0; they start on a floor of the first castle"},
      // Traps, hazards, levers, teleporters and weapons.
      {"hazard-teleporter-unpaired", "Map/Pieces/RingA", "partner Map/Pieces/RingB does not name it back"},
      {"hazard-teleporter-unpaired", "Map/Pieces/Lone", "a teleporter without a partner"},
      {"hazard-lever-switches-nothing", "Map/Pieces/Lever", "a lever whose objs switch nothing"},
      {"hazard-far-from-platforms", "Map/Pieces/Spikes", "spikes farther than 0.8 from every platform"},
      {"hazard-far-from-platforms", "Map/Pieces/Sword", "a weapon farther than 0.8 from every platform"},
      {"hazard-portal-far", "Map/Pieces/Portal", "a portal with no crowd within 2 to feed (the nearest is 3.08 away)"},
      // The ground dressing of pin levels.
      {"ground-details-touching", "root", "NormalLevelMap.groundTheme: no ground theme \"swamp\""},
      {"ground-details-touching", "Map/Details/OnBadge", "touches the badge of Map/Dynamic/Heroes"},
      {"ground-details-touching", "Map/Details/OnPin", "touches the pin Map/Pin1"},
      {"ground-details-touching", "Map/Details/Outside", "lies off the visible field"},
  };
  const std::string file = "levels/Block/Level 1.json";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.fixture);
    auto report = CheckFixture(c.fixture, file);
    // File, piece and message must all match on the same error. File and piece are compared whole,
    // the message only in part, so a row may quote just the telling phrase.
    bool found = false;
    for (auto& e : report.errors)
      found = found || (e.file == file && e.field == c.piece && e.message.find(c.message) != std::string::npos);
    EXPECT_TRUE(found) << "expected " << c.piece << ": " << c.message << "\ngot:\n" << All(report);
  }
}

TEST(LevelCheck, GroundDetailsClearOfEverythingPass) {
  // The detail placed well away from the pieces; and what the game scatters on every shipped pin
  // level is checked by the asset check over the shipped files.
  auto report = CheckFixture("ground-details-touching", "levels/Block/Level 1.json");
  // This fixture has faulty details on purpose, so its report is not expected to be empty; what
  // counts is that no error's field contains the path of the well-placed detail.
  for (auto& e : report.errors) EXPECT_EQ(e.field.find("Map/Details/Clear"), std::string::npos) << e.ToString();
}

TEST(LevelCheck, PinRouteAndRopeLevelsWithoutTheirProofAreNamed) {
  for (const char* fixture : {"sound", "route-sound", "rope-sound"}) {
    SCOPED_TRACE(fixture);
    auto report = CheckFixture(fixture, "levels/Fixture/Level 1.json");
    // Fatal, because errors[0] is read next. A count of one also shows that the missing proof is
    // the only complaint about an otherwise sound level.
    ASSERT_EQ(report.errors.size(), 1u) << All(report);
    // The whole line is compared, which pins the "file: field: message" form and the mapping from
    // levels/Fixture/Level 1.json to proofs/Fixture/Level 1.txt.
    EXPECT_EQ(report.errors[0].ToString(),
              "levels/Fixture/Level 1.json: proof: no proof proofs/Fixture/Level 1.txt for this level");
  }
}

// Takes the real home screen, removes one element in memory and expects exactly that element to be
// reported; the asset itself is not changed.
TEST(ScreenCheck, AMissingElementIsNamedAsTheGameNamesIt) {
  auto text = tk::Assets::ReadText("screens/Home.json");
  ASSERT_TRUE(text);
  auto doc = nlohmann::json::parse(*text);
  // A reference, so that the erase below edits doc itself, which is then loaded.
  auto& children = doc["root"]["children"];
  // Only direct children of the root are searched. If none is named Logo, nothing is removed and
  // the error count below no longer holds.
  for (auto it = children.begin(); it != children.end(); ++it)
    if ((*it)["name"] == "Logo") {
      // Erasing invalidates the iterator, so the loop must end here and not advance it.
      children.erase(it);
      break;
    }
  auto tree = tk::SceneLoader::FromJson(doc, "screens/Home.json");
  ASSERT_TRUE(tree) << tree.error().ToString();
  tktools::AssetReport report;
  // The tree is handed over to the check and must not be used after this call.
  tktools::CheckScreenTree("screens/Home.json", std::move(*tree), report);
  // Exactly one error means the rest of the screen still passes without the logo.
  ASSERT_EQ(report.errors.size(), 1u) << All(report);
  EXPECT_EQ(report.errors[0].ToString(), "screens/Home.json: Logo: missing element");
}
