// Scene files and template instantiation on small fixture files.
#include <gtest/gtest.h>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeBuilder.h"
#include "platform/runtime/FieldOverlay.h"

enum class LoaderMode { Block, Dungeon, Dig };
// The names pair with the enumerators by position, so both lists must keep the same order. Files
// use these names: "Dungeon" loads as LoaderMode::Dungeon.
TK_ENUM(LoaderMode, "Block", "Dungeon", "Dig")

namespace {
// Carries a field of each kind these tests load: numbers, text, a vector, a colour, an enum,
// references to objects and to a component, and a list of references.
class Holder : public tk::Component {
  TK_COMPONENT(Holder, tk::Component)
 public:
  int count = 0;
  float speed = 0;
  std::string label;
  tk::Vec2 offset;
  tk::Color tint;
  LoaderMode mode = LoaderMode::Block;
  tk::Ref<tk::GameObject> target, self;
  tk::Ref<Holder> other;
  std::vector<tk::Ref<tk::GameObject>> list;
  // Not registered as a field, so neither loading nor copying carries it over; it counts the Awake
  // calls of this one instance.
  int awoken = 0;
  int steps = 0;  // runtime state
  void Awake() override { ++awoken; }
};
TK_REGISTER_COMPONENT(Holder) {
  t.Field("count", &Holder::count).Field("speed", &Holder::speed).Field("label", &Holder::label);
  t.Field("offset", &Holder::offset).Field("tint", &Holder::tint).Field("mode", &Holder::mode);
  t.Field("target", &Holder::target).Field("self", &Holder::self).Field("other", &Holder::other);
  t.Field("list", &Holder::list).Field("steps", &Holder::steps);
  // Marks a registered field as runtime state: scene files may not set it, but the dump and the
  // inspector still show it.
  t.Runtime({"steps"});
}

// The assets root is shared by the whole process. It is pointed at the fixture files for each test
// and put back afterwards, so other tests find their own assets.
struct LoaderTest : ::testing::Test {
  std::filesystem::path savedRoot;
  void SetUp() override {
    savedRoot = tk::Assets::Root();
    tk::Assets::SetRoot(TK_FIXTURES "/scenes");
    // Drops what was loaded earlier, so nothing read under another root is reused for the same
    // path.
    tk::SceneLoader::ClearCache();
  }
  void TearDown() override { tk::Assets::SetRoot(savedRoot); }
};
}  // namespace

TEST_F(LoaderTest, BuildsTreesPrefabsOverridesAndReferences) {
  auto tree = tk::SceneLoader::Load("Small");
  ASSERT_TRUE(tree) << tree.error().ToString();
  // The first star unwraps the result and the second the owning pointer; the tree still belongs to
  // `tree` until it is adopted.
  tk::GameObject& level = **tree;
  tk::GameObject* hero = level.Find("Hero");
  ASSERT_TRUE(hero);
  EXPECT_EQ(hero->transform().localPosition(), (tk::Vec2{1, 2}));
  EXPECT_EQ(hero->transform().localScale(), (tk::Vec2{2, 2}));
  auto* h = hero->GetComponent<Holder>();
  ASSERT_TRUE(h);
  EXPECT_EQ(h->count, 12);
  EXPECT_FLOAT_EQ(h->speed, 1.5f);
  EXPECT_EQ(h->mode, LoaderMode::Dungeon);
  EXPECT_EQ(h->tint.B8(), 255);
  // References are compared by address: the path has to lead to the very object in this tree, not
  // to an equal one.
  EXPECT_EQ(h->target.get(), level.Find("Pin1/Handle"));
  EXPECT_EQ(h->other.get(), level.Find("Pin2")->GetComponent<Holder>());
  ASSERT_EQ(h->list.size(), 3u);
  EXPECT_EQ(h->list[1].get(), level.Find("Pin2"));
  // An empty reference keeps its slot, so the list has three entries with the last one null.
  EXPECT_FALSE(h->list[2]);
  EXPECT_EQ(h->awoken, 0) << "a loaded tree stays inert until adopted";

  // Each prefab instance refers into its own copy.
  for (const char* pin : {"Pin1", "Pin2"}) {
    // Both pins come from one prefab. If its inner paths were resolved from the level's root or
    // shared between the instances, one pin would point into the other.
    auto* p = level.Find(pin)->GetComponent<Holder>();
    EXPECT_EQ(p->target.get(), level.Find(std::string(pin) + "/Handle")) << pin;
    EXPECT_EQ(p->self.get(), level.Find(pin)) << pin;
    EXPECT_EQ(level.Find(std::string(pin) + "/Handle")->GetComponent<Holder>()->target.get(), level.Find(pin));
  }
  // Overrides change only what they name; the prefab's other values stay.
  auto* pin2 = level.Find("Pin2")->GetComponent<Holder>();
  EXPECT_EQ(pin2->count, 7);
  EXPECT_EQ(pin2->label, "pin");
  // An override of a component changes the Holder the prefab already has instead of adding a
  // second one.
  EXPECT_EQ(level.Find("Pin2")->GetComponents<Holder>().size(), 1u);
  EXPECT_FALSE(level.Find("Pin2")->activeSelf());
  // The override reaches an object inside the prefab, and Pin1 shows that it did not alter the
  // prefab for the other instance.
  EXPECT_EQ(level.Find("Pin2/Handle")->GetComponent<Holder>()->label, "moved");
  EXPECT_EQ(level.Find("Pin1/Handle")->GetComponent<Holder>()->label, "handle");
  EXPECT_EQ(level.Find("Pin1")->tag, "Pin");

  tk::Scene scene;
  // Ownership moves to the scene here, so the lookups below start from the returned root.
  auto* root = scene.Adopt(std::move(*tree));
  EXPECT_EQ(root->Find("Hero")->GetComponent<Holder>()->awoken, 1);
  EXPECT_EQ(root->Find("Pin2")->GetComponent<Holder>()->awoken, 0) << "inactive objects are not awoken";
}

TEST_F(LoaderTest, BadFilesNameTheFileAndField) {
  // Field and message are searched for as parts of the error, so an empty field accepts any place.
  // Paths show an object's name or a component's type in brackets once it is known: a bad type is
  // at components[0].type, a bad value at components[0](Holder).count.
  struct Case { const char* text; const char* field; const char* message; };
  // The number cases sit at different limits: 4294967296 is 2^32 and would wrap to 0 in a 32-bit
  // int, 1e300 does not fit a float, and 1e400 is too large even for a double and already fails in
  // the JSON parser, yet is still reported at its place in the tree.
  const Case cases[] = {
      {"{\"format\": 1, \"root\": {", "", "malformed JSON"},
      {"{\"root\": {}}", "format", "missing format"},
      {"{\"format\": 9, \"root\": {}}", "format", "unsupported format"},
      {"{\"format\": 1, \"root\": {\"components\": [{\"type\": \"Nope\"}]}}", "root(GameObject).components[0].type", "unknown component type"},
      {"{\"format\": 1, \"root\": {\"components\": [{\"type\": \"Holder\", \"cont\": 1}]}}", "root(GameObject).components[0](Holder).cont", "unknown field of Holder"},
      {"{\"format\": 1, \"root\": {\"components\": [{\"type\": \"Holder\", \"count\": \"many\"}]}}", "root(GameObject).components[0](Holder).count", "expected an integer"},
      {"{\"format\": 1, \"root\": {\"components\": [{\"type\": \"Holder\", \"mode\": \"Tower\"}]}}", "root(GameObject).components[0](Holder).mode", "no LoaderMode named"},
      {"{\"format\": 1, \"root\": {\"components\": [{\"type\": \"Holder\", \"target\": \"Missing\"}]}}", "target", "does not resolve"},
      {"{\"format\": 1, \"root\": {\"children\": [{\"prefab\": \"../outside\"}]}}", "root(GameObject).children[0].prefab", "must not leave the assets folder"},
      {"{\"format\": 1, \"root\": {\"children\": [{\"prefab\": \"prefabs/Missing\"}]}}", "root(GameObject).children[0].prefab", "no such asset"},
      {"{\"format\": 1, \"root\": {\"children\": [{\"prefab\": \"prefabs/Loop\"}]}}", "", "nested too deeply"},
      {"{\"format\": 1, \"root\": {\"colour\": 1}}", "root.colour", "unknown object field"},
      {"{\"format\": 1, \"root\": {\"children\": [{}, {\"position\": [0, 1e400]}]}}", "root.children[1].position[1]",
       "number overflow"},
      // Numbers a field cannot hold, or past the loader's bounds, never wrap or overflow.
      {"{\"format\": 1, \"root\": {\"components\": [{\"type\": \"Holder\", \"count\": 4294967296}]}}", "(Holder).count", "out of range"},
      {"{\"format\": 1, \"root\": {\"components\": [{\"type\": \"Holder\", \"count\": 1e300}]}}", "(Holder).count", "out of range"},
      {"{\"format\": 1, \"root\": {\"components\": [{\"type\": \"Holder\", \"speed\": -1e300}]}}", "(Holder).speed", "not within ±1000000"},
      {"{\"format\": 1, \"root\": {\"components\": [{\"type\": \"Holder\", \"offset\": [0, 1e7]}]}}", "(Holder).offset", "out of range"},
      {"{\"format\": 1, \"root\": {\"rotation\": 1e9}}", "root.rotation", "not within ±3600"},
      {"{\"format\": 1, \"root\": {\"scale\": 5000}}", "root.scale", "not within ±1000"},
      {"{\"format\": 1, \"root\": {\"components\": [{\"type\": \"Holder\", \"steps\": 1}]}}", "root(GameObject).components[0](Holder).steps", "runtime state of Holder"},
      {"{\"format\": 1, \"root\": {\"prefab\": \"prefabs/Pin\", \"overrides\": {\"Handle\": {\"components\": [{\"type\": \"Holder\", \"steps\": 2}]}}}}", "steps", "runtime state of Holder"},
      {"{\"format\": 1, \"root\": {\"prefab\": \"prefabs/Pin\", \"overrides\": {\"Nope\": {}}}}", "overrides", "no object \"Nope\""},
  };
  for (const auto& c : cases) {
    // The text comes from memory and the second argument just names the source in errors. Prefabs
    // it mentions are still looked up under the fixture root.
    auto r = tk::SceneLoader::FromText(c.text, "levels/Bad.json");
    ASSERT_FALSE(r) << c.text;
    const tk::Error& e = r.error();
    EXPECT_NE(e.ToString().find("levels/Bad.json"), std::string::npos) << e.ToString();
    EXPECT_NE(e.field.find(c.field), std::string::npos) << c.text << " -> " << e.ToString();
    EXPECT_NE(e.ToString().find(c.message), std::string::npos) << c.text << " -> " << e.ToString();
  }
  auto missing = tk::SceneLoader::Load("levels/NoSuchLevel");
  ASSERT_FALSE(missing);
  EXPECT_NE(missing.error().ToString().find("NoSuchLevel"), std::string::npos);
}

// Building recurses once per level: a tree deeper than the limit is refused, not a stack overflow.
TEST_F(LoaderTest, RefusesObjectsNestedTooDeeply) {
  // Depth counts the root as 1, so the loops run depth - 1 times: a depth of 3 gives a root with
  // one child that has one child.
  auto nested = [](int depth) {
    std::string text = "{\"format\": 1, \"root\": ";
    for (int i = 1; i < depth; ++i) text += "{\"children\": [";
    text += "{}";
    for (int i = 1; i < depth; ++i) text += "]}";
    return text + "}";
  };
  // The limit itself is still accepted; one level more is the first depth refused.
  EXPECT_TRUE(tk::SceneLoader::FromText(nested(tk::SceneLoader::kMaxObjectDepth), "levels/Deep.json"));
  for (int depth : {tk::SceneLoader::kMaxObjectDepth + 1, 5000}) {
    auto r = tk::SceneLoader::FromText(nested(depth), "levels/Deep.json");
    ASSERT_FALSE(r) << depth;
    EXPECT_EQ(r.error().file, "levels/Deep.json");
    // rfind with position 0 can match at the start only, which makes this a prefix test. The full
    // path is too long to spell out.
    EXPECT_EQ(r.error().field.rfind("root(GameObject).children[0](GameObject).children[0]", 0), 0u) << r.error().field;
    // The 64 is written out here while the depths above follow kMaxObjectDepth, so changing the
    // constant means changing this text too.
    EXPECT_NE(r.error().message.find("nested deeper than 64"), std::string::npos) << r.error().message;
  }
}

// Runtime state is refused in files (above) but shown: the dump lists it, the inspector marks it.
TEST_F(LoaderTest, RuntimeFieldsAreListedByTheDumpAndMarkedByTheInspector) {
  tk::Scene scene;
  tk::GameObject* o = scene.CreateObject("Box");
  o->AddComponent<Holder>()->steps = 4;
  tk::Json dumped = tk::SceneLoader::DumpComponent(*o->GetComponent<Holder>());
  // The dump keeps the value under the field's own name and lists the names of runtime fields
  // separately.
  EXPECT_EQ(dumped["runtime"], tk::Json::array({"steps"}));
  EXPECT_EQ(dumped["steps"], 4);
  tk::FieldOverlay inspector;
  inspector.Inspect(o);
  auto lines = inspector.Lines();
  // Whole lines are compared, with their indent. The unmarked count shows that the runtime note is
  // not put on ordinary fields.
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  steps (runtime): 4"), lines.end());
  EXPECT_NE(std::find(lines.begin(), lines.end(), "  count: 0"), lines.end());
}

TEST_F(LoaderTest, InstantiateRemapsInternalReferencesAndLeavesTheTemplate) {
  tk::Scene scene;
  auto outside = scene.CreateObject("Outside");
  auto tree = tk::SceneLoader::Load("Small");
  ASSERT_TRUE(tree);
  auto* templ = scene.Adopt(std::move(*tree));
  auto* heroT = templ->Find("Hero")->GetComponent<Holder>();
  // Set on the live template after loading, since a reference in the file has to resolve inside
  // its own tree.
  heroT->self = outside;  // a reference out of the copied tree

  // Hero's parent is templ itself, so the whole tree is copied and references between Hero and the
  // pins have a counterpart in the copy.
  tk::GameObject* copy = tk::Instantiate(*templ->Find("Hero")->parent(), nullptr, &scene);
  ASSERT_TRUE(copy && copy != templ);
  auto* heroC = copy->Find("Hero")->GetComponent<Holder>();
  EXPECT_EQ(heroC->target.get(), copy->Find("Pin1/Handle"));
  EXPECT_EQ(heroC->other.get(), copy->Find("Pin2")->GetComponent<Holder>());
  EXPECT_EQ(heroC->list[0].get(), copy->Find("Pin1"));
  EXPECT_EQ(heroC->self.get(), outside) << "references outside the copied tree stay";
  EXPECT_EQ(heroC->count, 12);
  // The template's counter is already 1, so a copied counter would read 2 here; the copy starts at
  // 0 and wakes once.
  EXPECT_EQ(heroC->awoken, 1);
  EXPECT_FALSE(copy->Find("Pin2")->activeSelf());

  // Changes the copy and then reads the template, to show that neither plain values nor the list
  // are shared between them.
  heroC->count = 99;
  heroC->list.clear();
  EXPECT_EQ(heroT->count, 12);
  EXPECT_EQ(heroT->list.size(), 3u);
  EXPECT_EQ(heroT->target.get(), templ->Find("Pin1/Handle"));
  EXPECT_EQ(heroT->awoken, 1) << "instantiating does not wake the template again";
}

TEST(RefTest, ReadsNullOnceTheTargetIsRemoved) {
  tk::Scene scene;
  auto* o = scene.CreateObject("A");
  auto* h = o->AddComponent<Holder>();
  tk::Ref<tk::GameObject> ro(o);
  tk::Ref<Holder> rh(h);
  tk::Component::Destroy(o);
  EXPECT_TRUE(ro) << "removal waits for the end of the frame";
  EXPECT_TRUE(o->IsDestroyed());
  // The end of this tick removes the object, and the references to it and to its component both
  // turn null.
  scene.Tick(0.016f);
  EXPECT_FALSE(ro);
  EXPECT_FALSE(rh);
  EXPECT_EQ(scene.Find("/A"), nullptr);
}
