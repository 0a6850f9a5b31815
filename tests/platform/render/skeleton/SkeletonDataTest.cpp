// Skeleton files: every shipped skeleton loads, every name the game asks of a kind resolves,
// and broken documents fail with the file and the field at fault.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/core/Assets.h"
#include "platform/render/skeleton/SkeletonData.h"
#include "platform/render/skeleton/SkeletonLoader.h"

namespace tk {
namespace {

// The names the game plays on each kind (shared with the asset checker).
std::map<std::string, std::vector<std::string>> NamesByKind() {
  std::map<std::string, std::vector<std::string>> out;
  auto text = Assets::ReadText("data/AnimationNames.json");
  // A missing or unreadable list gives an empty map, and loops over it then check nothing. The
  // count comparison in EveryShippedSkeletonLoads is what notices.
  if (!text) return out;
  auto doc = Json::parse(*text, nullptr, false);
  if (doc.is_object() && doc.contains("kinds"))
    for (auto& [kind, names] : doc["kinds"].items())
      for (auto& n : names) out[kind].push_back(n.get<std::string>());
  // A kind enters the map only with its first name, so one listed with no names is not counted.
  return out;
}

TEST(SkeletonData, EveryShippedSkeletonLoads) {
  int count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(Assets::Root() / "skeletons")) {
    if (entry.path().extension() != ".json") continue;
    // Load takes a path under the assets folder without its extension, so Hero.json is asked for
    // as "skeletons/Hero".
    std::string path = "skeletons/" + entry.path().stem().string();
    auto data = SkeletonData::Load(path);
    ASSERT_TRUE(data.ok()) << data.error().ToString();
    EXPECT_EQ((*data)->skins.front().name, "0") << path;
    ++count;
  }
  // Equal counts alone would not prove equal names. The next test loads a skeleton for each listed
  // kind, so the two together show that files and kinds match one to one.
  EXPECT_EQ(count, int(NamesByKind().size()));
}

TEST(SkeletonData, EveryRequestedNameResolvesWithoutFallback) {
  for (const auto& [kind, names] : NamesByKind()) {
    auto data = SkeletonData::Load("skeletons/" + kind);
    ASSERT_TRUE(data.ok()) << data.error().ToString();
    for (const auto& name : names) {
      // Resolve may answer with a related animation instead of the one asked for. A non-null
      // result is therefore not enough, and the fallback flag must be checked as well.
      auto r = (*data)->Resolve(name);
      ASSERT_NE(r.animation, nullptr) << kind << " " << name;
      EXPECT_FALSE(r.fallback) << kind << " asks for \"" << name << "\", which falls back to " << r.animation->name;
    }
  }
}

TEST(SkeletonData, PoisonableKindsHaveHealthyAndPoisonedSkins) {
  for (const char* kind : {"HeroCreep", "Enemy", "EnemyArcher", "EnemyBoss", "EnemyBoss2", "Dragon", "Princess"}) {
    auto data = SkeletonData::Load(std::string("skeletons/") + kind);
    ASSERT_TRUE(data.ok());
    EXPECT_NE((*data)->FindSkin("0"), nullptr) << kind;
    EXPECT_NE((*data)->FindSkin("2"), nullptr) << kind;
  }
  auto hero = SkeletonData::Load("skeletons/Hero");
  ASSERT_TRUE(hero.ok());
  // Skins are found by name, not by position: the hero needs "0" to "11".
  for (int i = 0; i < 12; ++i) EXPECT_NE((*hero)->FindSkin(std::to_string(i)), nullptr) << "hero skin " << i;
  // The loop above has already asserted that EnemyBoss loads, so the result is used here without
  // another check.
  auto boss = SkeletonData::Load("skeletons/EnemyBoss");
  for (int i = 0; i < 8; ++i) EXPECT_NE((*boss)->FindSkin(std::to_string(i)), nullptr) << "boss skin " << i;
}

TEST(SkeletonData, FamilyFallbackChain) {
  struct Case { const char* name; const char* next; };
  // Each call takes one step only: a trailing number goes first, then the last underscore part, so
  // idle_shield2 needs three calls to pass through idle_shield and idle to the empty string. "_x"
  // and "7" would have nothing left before the cut, so they end the chain at once.
  for (const Case& c : {Case{"run3", "run"}, Case{"idle_shield2", "idle_shield"}, Case{"idle_shield", "idle"},
                        Case{"attack9_loop", "attack9"}, Case{"attack9", "attack"}, Case{"idle", ""}, Case{"_x", ""}, Case{"7", ""}})
    EXPECT_EQ(FamilyBaseName(c.name), c.next) << c.name;

  auto data = SkeletonData::Load("skeletons/Enemy");
  ASSERT_TRUE(data.ok());
  // The name splits in two: "_shield2" is found as a look of its own, while attack77 has no
  // animation and drops its number to reach attack.
  auto r = (*data)->Resolve("attack77_shield2");  // look kept, family base plays
  ASSERT_NE(r.animation, nullptr);
  EXPECT_TRUE(r.fallback);
  EXPECT_EQ(r.animation->name, "attack");
  ASSERT_NE(r.look, nullptr);
  EXPECT_EQ(r.look->name, "_shield2");
  // With no relative left to try, the chain ends at idle rather than at null.
  EXPECT_EQ((*data)->Resolve("nothing_like_it").animation->name, "idle");
}

// A minimal valid document that each case breaks in one place.
Json Minimal() {
  // The cases below address this document by position: /bones/1 is arm, /parts/0 is body, and each
  // rotate key is a time followed by a value. Reordering entries here breaks their pointers and
  // the field names they expect.
  return Json::parse(R"({"format": 1,
    "bones": [{"name": "root"}, {"name": "arm", "parent": "root", "position": [0, 0.1]}],
    "parts": [{"name": "body", "bone": "arm", "image": "art/ui/coin.svg", "size": [0.2, 0.2]}],
    "animations": {"idle": {"duration": 1, "bones": {"arm": {"rotate": [[0, 0], [0.5, 10], [1, 0]]}}},
                   "idle2": {"like": "idle", "speed": 2, "amplitude": 0.5}}})");
}

TEST(SkeletonLoader, LikeScalesTimeAndAmplitude) {
  auto data = SkeletonLoader::Parse(Minimal(), "test.json");
  ASSERT_TRUE(data.ok()) << data.error().ToString();
  const AnimationData* v = (*data)->FindAnimation("idle2");
  ASSERT_NE(v, nullptr);
  // Speed 2 divides times: the duration goes from 1 to 0.5 and the middle key from 0.5 to 0.25.
  // Amplitude 0.5 scales only the value, from 10 to 5.
  EXPECT_FLOAT_EQ(v->duration, 0.5f);
  ASSERT_EQ(v->bones.size(), 1u);
  EXPECT_FLOAT_EQ(v->bones[0].rotate[1].time, 0.25f);
  EXPECT_FLOAT_EQ(v->bones[0].rotate[1].x, 5.0f);
}

TEST(SkeletonLoader, BrokenDocumentsNameTheField) {
  struct Case { const char* pointer; Json value; const char* field; };
  // The pointer says where the document is broken, the field what the error must report, in dotted
  // notation. Key time 2.0 lies beyond the duration of 1 and is blamed on key 1 itself; time 0.2
  // comes before the 0.5 of the key ahead of it, and the later key is blamed. An animation that is
  // like itself is refused just as one that is like an unknown name.
  const Case cases[] = {
      {"/format", 2, "format"},
      {"/bones", Json::array(), "bones"},
      {"/bones/1/parent", "nobody", "bones[1].parent"},
      {"/parts/0/bone", "leg", "parts[0].bone"},
      {"/parts/0/image", "art/none.svg", "parts[0].image"},
      {"/parts/0/size", Json::parse("[0, 1]"), "parts[0].size"},
      {"/animations/idle/duration", -1, "animations.idle.duration"},
      {"/animations/idle/bones/arm/rotate/1/0", 2.0, "animations.idle.bones.arm.rotate[1]"},
      {"/animations/idle/bones/arm/rotate/2/0", 0.2, "animations.idle.bones.arm.rotate[2]"},
      {"/animations/idle/bones/leg", Json::object(), "animations.idle.bones.leg"},
      {"/animations/idle2/like", "idle9", "animations.idle2.like"},
      {"/animations/idle2/like", "idle2", "animations.idle2.like"},
      {"/skins", Json::parse(R"({"1": {"images": {"hat": null}}})"), "skins.1.images.hat"},
      {"/looks", Json::parse(R"({"shield": {}})"), "looks.shield"},
  };
  for (const Case& c : cases) {
    Json doc = Minimal();
    // Assigning through a pointer replaces a value or adds a missing last member, which is how
    // skins, looks and the unknown bone leg get into the document.
    doc[Json::json_pointer(c.pointer)] = c.value;
    auto data = SkeletonLoader::Parse(doc, "broken.json");
    // This has to be an assertion, since the lines after it read an error that exists only when
    // parsing failed.
    ASSERT_FALSE(data.ok()) << c.pointer;
    EXPECT_EQ(data.error().file, "broken.json");
    EXPECT_EQ(data.error().field, c.field) << c.pointer << ": " << data.error().ToString();
  }
  Json badEase = Minimal();
  badEase["animations"]["idle"]["bones"]["arm"]["rotate"][0] = Json::parse(R"([0, 0, "bouncy"])");
  auto r = SkeletonLoader::Parse(badEase, "broken.json");
  ASSERT_FALSE(r.ok());
  // An unknown ease is reported against the whole key, not against the element inside it.
  EXPECT_EQ(r.error().field, "animations.idle.bones.arm.rotate[0]");
}

TEST(SkeletonLoader, TheDocumentedExampleLoads) {
  auto doc = ReadFileText(Assets::Root().parent_path() / "docs" / "skeleton-format.md");
  ASSERT_TRUE(doc.ok());
  // The opening fence with its newline is 8 characters long, so start + 8 is the first byte of the
  // JSON, and end - start - 8 below leaves out both fences.
  const size_t start = doc->find("```json\n"), end = doc->find("```", start + 8);
  ASSERT_NE(start, std::string::npos);
  Json example = Json::parse(doc->substr(start + 8, end - start - 8), nullptr, false);
  ASSERT_FALSE(example.is_discarded());
  auto data = SkeletonLoader::Parse(example, "example.json");
  ASSERT_TRUE(data.ok()) << data.error().ToString();
  auto r = (*data)->Resolve("idle_shield1");
  EXPECT_FALSE(r.fallback);
  // Tints are stored per part in the skin, so the part's index from FindPart selects the entry.
  // Only the green channel is compared.
  EXPECT_EQ((*data)->FindSkin("3")->tint[(*data)->FindPart("body")].g, Color::FromHex("#B5F08A")->g);
}

TEST(SkeletonLoader, MissingFileNamesIt) {
  auto data = SkeletonData::Load("skeletons/NoSuchKind");
  ASSERT_FALSE(data.ok());
  EXPECT_NE(data.error().ToString().find("NoSuchKind"), std::string::npos);
}

}  // namespace
}  // namespace tk
