/*
 * Adds the checks that look inside the game's assets: data tables, images, collider sizes, walking
 * grids, quoted numbers and level numbering. AddContentChecks registers them with the checker,
 * which later calls them with resource paths relative to the assets root. Scene files are examined
 * in two ways: as raw JSON for quoted numbers, and as loaded trees for images, colliders and
 * grids. A file that cannot be read or loaded is passed over by both, since the checker's own
 * scene check already names that error. Findings are appended to the shared report and do not stop
 * the run.
 */
#include "tools/ContentChecks.h"

#include <cmath>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include <nlohmann/json.hpp>

#include "mechanics/hints/HintList.h"
#include "mechanics/merge/LevelMergeScripableObject.h"
#include "mechanics/pathfinding/AINavMeshGenerator.h"
#include "meta/achievements/AchievementDataScripableObject.h"
#include "meta/shop/ItemList.h"
#include "platform/core/Assets.h"
#include "platform/core/SceneLoader.h"
#include "platform/core/TypeInfo.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/PolygonSplitter.h"
#include "platform/render/Graphics.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/particles/ParticleSystem.h"
#include "platform/ui/Image.h"
#include "presentation/background/TiledSprite.h"
#include "state/GameMode.h"

namespace tktools {
namespace {

// The least box side the physics takes (twice Box2D's linear slop).
constexpr float kMinColliderSide = 0.01f;

// The data tables, each through the loader the game uses for it.
void CheckDataTable(const std::string& path, AssetReport& report) {
  // A path that matches none of the tables leaves this list empty, so other data files get the
  // plain JSON check alone.
  std::vector<tk::Error> errors;
  if (path == HintList::kPath) {
    errors = HintList().Load(path);
  } else if (path == ItemList::kPath) {
    errors = ItemList().Load(path);
  } else if (path == AchievementDataScripableObject::kDefaultPath) {
    if (auto table = AchievementDataScripableObject::Load(path); !table) errors.push_back(table.error());
  }
  for (auto& e : errors) report.errors.push_back(std::move(e));
}

// One off-screen renderer for the whole run: images load as the game loads them. Its cache
// (failures included) is dropped when the assets folder changes.
tk::Graphics* ImageLoader() {
  // Created on the first call and kept. If creation fails the pointer stays null, and CheckImage
  // then reports that for each image it is asked about.
  static std::unique_ptr<tk::Graphics> graphics = [] {
    auto g = tk::Graphics::CreateHeadless(16, 16);
    return g ? std::move(*g) : nullptr;
  }();
  static std::filesystem::path loadedFrom;
  // Image names are relative to the assets root, so a result cached under another root could
  // answer for a different file.
  if (graphics && loadedFrom != tk::Assets::Root()) {
    graphics->Textures().Clear();
    loadedFrom = tk::Assets::Root();
  }
  return graphics.get();
}

// An image loads at a small size (SVGs are rasterized at 64 pixels). `field` names where it was
// asked for ("" for the image file itself).
void CheckImage(const std::string& file, const std::string& field, const std::string& image, AssetReport& report) {
  tk::Graphics* g = ImageLoader();
  if (!g) return report.errors.push_back({file, field, "no renderer to load images with"});
  auto texture = g->Textures().Load(image, 64);
  if (!texture) {
    const std::string why = texture.error().message;
    // With an empty field the file is the image itself, so its name is not repeated in the
    // message.
    report.errors.push_back({file, field, field.empty() ? why : "image " + image + ": " + why});
  }
}

void CheckImageFile(const std::string& path, AssetReport& report) { CheckImage(path, "", path, report); }

// Builds the path from just below the root down to the object, such as "Body/Arm", by climbing the
// parents and putting each name in front. The root itself and a null object both give "root".
std::string PieceOf(const tk::GameObject& root, const tk::GameObject* o) {
  if (!o || o == &root) return "root";
  std::string path = o->name;
  for (const tk::GameObject* p = o->parent(); p && p != &root; p = p->parent()) path = p->name + "/" + path;
  return path;
}


// Every image a scene file's sprites, UI images, tiled backdrops and particles name.
void CheckSceneImages(const std::string& file, const tk::GameObject& root, AssetReport& report) {
  auto check = [&](const tk::Component* c, const char* type, const std::string& sprite) {
    // An empty sprite name asks for no image, so there is nothing to load.
    if (!sprite.empty()) CheckImage(file, PieceOf(root, c->gameObject()) + ": " + type + ".sprite", sprite, report);
  };
  for (auto* c : root.GetComponentsInChildren<tk::SpriteRenderer>(true)) check(c, "SpriteRenderer", c->sprite);
  for (auto* c : root.GetComponentsInChildren<tk::Image>(true)) check(c, "Image", c->sprite);
  for (auto* c : root.GetComponentsInChildren<TiledSprite>(true)) check(c, "TiledSprite", c->sprite);
  for (auto* c : root.GetComponentsInChildren<tk::ParticleSystem>(true)) check(c, "ParticleSystem", c->sprite);
}

// False for NaN as well as for infinity in either coordinate.
bool Finite(tk::Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

// What the physics would refuse when the level is played: a collider with no size.
void CheckColliders(const std::string& file, const tk::GameObject& root, AssetReport& report) {
  auto fail = [&](const tk::Component* c, const std::string& field, const std::string& message) {
    report.errors.push_back({file, PieceOf(root, c->gameObject()) + ": " + field, message});
  };
  auto scaleOf = [](const tk::Component* c) {
    // The sign is dropped because a mirrored piece has a negative scale, while its size on that
    // axis is still positive.
    const tk::Vec2 s = c->gameObject()->transform().lossyScale();
    return tk::Vec2{std::fabs(s.x), std::fabs(s.y)};
  };
  auto num = [](float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return std::string(buf);
  };
  for (auto* c : root.GetComponentsInChildren<tk::BoxCollider2D>(true)) {
    const tk::Vec2 s = scaleOf(c);
    const tk::Vec2 size{c->size.x * s.x, c->size.y * s.y};
    // The test uses the size after scaling: a side of 0.5 at scale 0.01 is 0.005, below the limit
    // of 0.01, and is refused.
    if (!Finite(size) || !(size.x >= kMinColliderSide && size.y >= kMinColliderSide))
      fail(c, "BoxCollider2D.size", "a box of " + num(size.x) + " x " + num(size.y) +
                                        " (size times scale): each side must be at least " + num(kMinColliderSide));
  }
  for (auto* c : root.GetComponentsInChildren<tk::CircleCollider2D>(true)) {
    const tk::Vec2 s = scaleOf(c);
    // A circle stays a circle under uneven scale, so the larger axis counts: radius 0.5 at scale 2
    // by 1 gives 1.
    const float r = c->radius * std::max(s.x, s.y);
    // Writing it as not above 0 also covers NaN, for which every ordered comparison is false.
    if (!std::isfinite(r) || !(r > 0))
      fail(c, "CircleCollider2D.radius", "a circle of radius " + num(r) + " (radius times scale): must be above 0");
  }
  for (auto* c : root.GetComponentsInChildren<tk::PolygonCollider2D>(true)) {
    const tk::Vec2 s = scaleOf(c);
    std::vector<tk::Vec2> points;
    // The outline is scaled before it is split, so the splitter judges the shape at the size it
    // has in the level.
    for (tk::Vec2 p : c->points) points.push_back({p.x * s.x, p.y * s.y});
    if (auto pieces = tk::PolygonSplitter::Split(points); !pieces)
      fail(c, "PolygonCollider2D.points", "the outline is refused: " + pieces.error().message);
  }
  for (auto* c : root.GetComponentsInChildren<tk::EdgeCollider2D>(true)) {
    const tk::Vec2 s = scaleOf(c);
    std::vector<tk::Vec2> distinct;
    for (tk::Vec2 p : c->points) {
      const tk::Vec2 q{p.x * s.x, p.y * s.y};
      // A point is compared with the last one kept, not with its neighbour in the list. With x at
      // 0, 0.004 and 0.008, the second is dropped for being within 0.005 of the first, and the
      // third is kept because it is 0.008 away from it.
      if (distinct.empty() || tk::Vec2::Distance(distinct.back(), q) > kMinColliderSide / 2) distinct.push_back(q);
    }
    // Points that all fall together leave one entry here, and an empty list leaves none; both are
    // refused.
    if (distinct.size() < 2) fail(c, "EdgeCollider2D.points", "an edge needs at least 2 distinct points");
  }
}

// The walking grid the game would refuse to lay out.
void CheckWalkingGrids(const std::string& file, const tk::GameObject& root, AssetReport& report) {
  for (auto* nav : root.GetComponentsInChildren<AINavMeshGenerator>(true)) {
    const std::string piece = PieceOf(root, nav->gameObject());
    // The three settings are tested one by one, so a single grid can add up to three entries, each
    // naming its own field.
    const float p = nav->pointDistributionSize;
    if (!std::isfinite(p) || !(p > 0))
      report.errors.push_back({file, piece + ": AINavMeshGenerator.pointDistributionSize",
                               "the grid spacing must be a positive number"});
    if (!Finite(nav->size) || !(nav->size.x > 0) || !(nav->size.y > 0))
      report.errors.push_back({file, piece + ": AINavMeshGenerator.size",
                               "the grid's rectangle needs a positive width and height"});
    if (!(nav->updateInterval > 0) || !std::isfinite(nav->updateInterval))
      report.errors.push_back({file, piece + ": AINavMeshGenerator.updateInterval",
                               "the recheck interval must be a positive number of seconds"});
  }
}

// Scene files loaded once more for what their loaded trees must hold.
void CheckSceneFile(const std::string& path, AssetReport& report) {
  // Cuts off ".json", as the loader wants the bare resource name.
  auto tree = tk::SceneLoader::Load(path.substr(0, path.size() - 5));
  if (!tree) return;  // the scene-file check names the loader's error
  CheckSceneContent(path, **tree, report);
}

// Reads the raw document and not the loaded tree, because a typed field no longer tells whether
// its value was written in quotes.
void CheckNumbersFile(const std::string& path, AssetReport& report) {
  auto text = tk::Assets::ReadText(path);
  if (!text) return;  // named by the scene-file check
  // The last two arguments turn exceptions off and allow comments; text that does not parse comes
  // back as a discarded value.
  auto doc = nlohmann::json::parse(*text, nullptr, false, true);
  if (!doc.is_discarded()) CheckNumbersAreNumbers(path, doc, report);
}

// Compares the exact type names the field registry gives; fields of other types are left alone by
// the walk.
bool IsNumberType(const std::string& type) {
  return type == "int" || type == "float" || type == "list<int>" || type == "list<float>";
}

// Walks one object description of a scene file (its components, overrides and children).
void WalkNumbers(const std::string& file, const nlohmann::json& desc, const std::string& where, AssetReport& report) {
  if (!desc.is_object()) return;
  // Shared by an object's own components and by those in its overrides; `at` is the place in the
  // file that the message shows.
  auto components = [&](const nlohmann::json& list, const std::string& at) {
    if (!list.is_array()) return;
    for (size_t i = 0; i < list.size(); ++i) {
      const nlohmann::json& comp = list[i];
      // The key is tested before it is read, since indexing a const JSON object with a missing key
      // is undefined behaviour.
      if (!comp.is_object() || !comp.contains("type") || !comp["type"].is_string()) continue;
      const std::string typeName = comp["type"].get<std::string>();
      const tk::TypeInfo* type = tk::TypeRegistry::Get().Find(typeName);
      if (!type) continue;  // named by the scene-file check
      for (auto& [key, value] : comp.items()) {
        // "type" names the component and is not one of its fields. Unknown keys give no field and
        // are skipped as well.
        const tk::FieldInfo* field = key == "type" ? nullptr : type->FindField(key);
        if (!field || !IsNumberType(field->typeName())) continue;
        // One quoted element is enough to flag a list: both "3" and [1, "2"] are reported, once
        // per field.
        bool text = value.is_string();
        if (value.is_array())
          for (auto& v : value) text = text || v.is_string();
        if (text)
          report.errors.push_back({file, at + ".components[" + std::to_string(i) + "](" + typeName + ")." + key,
                                   "a number written as text (" + value.dump() + "); write it without quotes"});
      }
    }
  };
  const std::string name = desc.contains("name") && desc["name"].is_string() ? desc["name"].get<std::string>() : "";
  // Adds the object's name when it has one, so a place reads like root(Door).children[0](Lock),
  // with children counted from 0.
  const std::string at = name.empty() ? where : where + "(" + name + ")";
  if (desc.contains("components")) components(desc["components"], at);
  // Overrides are keyed by the path of the piece they change. Each entry's components are walked,
  // and the key goes into the reported place.
  if (desc.contains("overrides") && desc["overrides"].is_object())
    for (auto& [path, o] : desc["overrides"].items())
      if (o.is_object() && o.contains("components"))
        components(o["components"], at + ".overrides[\"" + path + "\"]");
  // Goes down with the place built so far, so an error deep in the tree names the whole way from
  // the root.
  if (desc.contains("children") && desc["children"].is_array())
    for (size_t i = 0; i < desc["children"].size(); ++i)
      WalkNumbers(file, desc["children"][i], at + ".children[" + std::to_string(i) + "]", report);
}

}  // namespace

void CheckNumbersAreNumbers(const std::string& file, const nlohmann::json& doc, AssetReport& report) {
  // A document without a "root" has no object description to walk and adds nothing.
  if (doc.is_object() && doc.contains("root")) WalkNumbers(file, doc["root"], "root", report);
}

// Takes a tree that is already loaded and adds to the report without changing the tree; `file` is
// used just to name the source in the entries.
void CheckSceneContent(const std::string& file, const tk::GameObject& root, AssetReport& report) {
  CheckSceneImages(file, root, report);
  CheckColliders(file, root, report);
  CheckWalkingGrids(file, root, report);
}

void CheckLevelNumbering(const std::vector<std::string>& files, AssetReport& report) {
  // The merge levels of Block, which have no file; a broken data file is reported by its own check.
  std::set<int> merge;
  // If the table is missing or has errors the set stays empty, and the gaps at merge levels are
  // then reported like other gaps.
  if (auto text = tk::Assets::ReadText("data/MergeLevelData.json")) {
    LevelMergeScripableObject data;
    if (data.Parse(*text, "data/MergeLevelData.json").empty())
      for (const LevelMergeData& d : data.datas) merge.insert(d.level);
  }
  // Passes three arguments, so it reaches the overload below, which does the work and reads no
  // files itself.
  CheckLevelNumbering(files, report, merge);
}

void CheckLevelNumbering(const std::vector<std::string>& files, AssetReport& report,
                         const std::set<int>& blockMergeLevels) {
  // Numbers have no leading zero, so "Level 01.json" is refused. At most six digits are accepted,
  // which keeps std::stoi below within range. For "Level 12-3.json" the first group is 12 and the
  // second is "-3".
  static const std::regex kLevelName(R"(Level ([1-9][0-9]{0,5})(-([1-9][0-9]{0,2}))?\.json)");
  struct Folder {
    std::set<int> levels;
    std::map<int, std::string> variants;  // level -> the first variant file seen
  };
  std::map<std::string, Folder> modes;
  for (const std::string& file : files) {
    const std::filesystem::path p(file);
    std::vector<std::string> parts;
    // "levels/Block/Level 1.json" gives three parts: the folder, the mode and the file name.
    for (auto& part : p) parts.push_back(part.string());
    // levels/<Mode>/Level <n>.json
    if (parts.size() != 3) {
      report.errors.push_back({file, "", "a level file lies in levels/<mode>/; the game never loads this one"});
      continue;
    }
    // Checked before the file name, so a file in an unknown mode gets one entry and takes no part
    // in the numbering.
    if (!ParseGameMode(parts[1])) {
      report.errors.push_back({file, "", "\"" + parts[1] + "\" is not a game mode (Block, Dungeon, Dig, Tower, "
                                         "Goblin, Sword, IQ); the game never loads this file"});
      continue;
    }
    std::smatch m;
    if (!std::regex_match(parts[2], m, kLevelName)) {
      report.errors.push_back({file, "", "not a level name the game asks for (\"Level <n>.json\" or "
                                         "\"Level <n>-<group>.json\", n from 1)"});
      continue;
    }
    Folder& f = modes[parts[1]];
    const int n = std::stoi(m[1].str());
    // Variants are kept apart from plain levels, so "Level 4-1.json" does not fill a gap at level
    // 4. emplace keeps the first file of each level and ignores later ones.
    if (m[2].matched)
      f.variants.emplace(n, file);
    else
      f.levels.insert(n);
  }
  for (auto& [mode, f] : modes) {
    const std::string folder = "levels/" + mode;
    // The set is ordered, so its last element is the highest level. A folder with nothing but
    // variants gets 0, and the gap loop does not run.
    const int last = f.levels.empty() ? 0 : *f.levels.rbegin();
    // Stops before the last level, which is known to exist. With levels 1, 2 and 5 the missing
    // ones are 3 and 4, unless the mode is Block and they are merge levels.
    for (int n = 1; n < last; ++n)
      if (!f.levels.count(n) && !(mode == "Block" && blockMergeLevels.count(n)))
        report.errors.push_back({folder + "/Level " + std::to_string(n) + ".json", "",
                                 "missing: " + folder + " has levels up to " + std::to_string(last) +
                                     ", and the game counts levels from 1 without a gap"});
    // Reported once per level, under the first variant file found, however many variants that
    // level has.
    for (auto& [n, file] : f.variants)
      if (!f.levels.count(n))
        report.errors.push_back({file, "", "a variant of level " + std::to_string(n) + ", which has no " + folder +
                                               "/Level " + std::to_string(n) + ".json"});
  }
}

// None of these checks marks its folder as required, so a missing folder is passed over here. For
// the folders the checker's constructor covers, its own checks report that.
void AddContentChecks(AssetChecker& checker) {
  checker.AddCheck({"data", ".json", "data tables", CheckDataTable});
  checker.AddCheck({"art", ".svg", "images", CheckImageFile});
  checker.AddCheck({"art", ".png", "images", CheckImageFile});
  // There is no check per file, since numbering can be judged only with the full list. The lambda
  // selects the two-argument overload, because the bare name of an overloaded function cannot be
  // turned into a std::function.
  checker.AddCheck({"levels", ".json", "level numbering", nullptr,
                   [](const std::vector<std::string>& files, AssetReport& report) { CheckLevelNumbering(files, report); }});
  for (const char* folder : {"scenes", "prefabs", "levels", "screens"}) {
    // Both checks visit the same files, but the checker counts each file once.
    checker.AddCheck({folder, ".json", "numbers", CheckNumbersFile});
    checker.AddCheck({folder, ".json", "images and shapes", CheckSceneFile});
  }
}

}  // namespace tktools
