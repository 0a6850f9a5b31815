/*
 * Turns JSON documents into detached GameObject trees, and trees back into JSON. Load reads the
 * text, FromText checks the document's format, and FromJson runs a Builder over its root. The
 * Builder creates objects recursively, and a prefab is built by a nested Builder of its own.
 * References between objects are collected during the build and resolved once the file's whole
 * tree exists. Failures travel up as an Error carrying the file and the field path, and FromJson
 * turns exceptions into the same form. Parsed prefab documents are kept in a cache shared by later
 * loads.
 */
#include "platform/core/SceneLoader.h"

#include <cmath>
#include <unordered_map>

#include "platform/core/Assets.h"
#include "platform/core/Component.h"
#include "platform/core/FieldCodec.h"
#include "platform/core/JsonText.h"
#include "platform/core/Log.h"

namespace tk {

// Optional hook that maps a layer name to its number. While it is empty, the only name that
// resolves is "Default".
std::function<std::optional<int>(std::string_view)> SceneLoader::layerByName;

namespace {

// The document itself is depth 0 and prefab files count from 1, so a chain of 16 nested prefabs
// loads and a seventeenth is refused. This is what stops a prefab that contains itself.
constexpr int kMaxPrefabDepth = 16;
// Deeper trees are refused: building, copying and destroying a tree recurse once per level.
constexpr int kMaxObjectDepth = SceneLoader::kMaxObjectDepth;

// Bounds of an object's own transform (world units, degrees, factors): far beyond any scene 5
// units wide, well inside what the physics and the renderer compute with.
constexpr float kMaxPosition = SceneLoader::kMaxPosition, kMaxRotation = SceneLoader::kMaxRotation,
                kMaxScale = SceneLoader::kMaxScale;
// The bound is on magnitude, so negative values pass, and both ends are included. A NaN fails the
// comparison and is refused.
bool Within(Vec2 v, float bound) { return std::fabs(v.x) <= bound && std::fabs(v.y) <= bound; }
std::string OutOfRange(const Json& given, float bound) {
  return "out of range: " + given.dump() + " is not within ±" + std::to_string(int(bound));
}

// The keys of an object description without its structure (components, children, overrides,
// prefab), copied without copying the subtree below it.
Json ObjectKeys(const Json& desc) {
  Json out = Json::object();
  // Unknown keys are copied too, so that ApplyObjectFields can report them.
  for (auto& [key, value] : desc.items())
    if (key != "components" && key != "children" && key != "overrides" && key != "prefab") out[key] = value;
  return out;
}

// Keyed by resource path without the .json ending. Inserting into an unordered_map does not move
// existing elements, so a pointer to a cached document stays good while nested prefabs are added.
// Clearing the cache ends that.
std::unordered_map<std::string, Json>& PrefabCache() {
  static std::unordered_map<std::string, Json> cache;
  return cache;
}

// A document that passes has an integer format equal to kFormat and an object under root.
// LoadPrefabDoc relies on this, since Build indexes root of a cached document without checking
// again.
Result<Json> ParseDocument(std::string_view text, const std::string& file) {
  auto parsed = ParseJsonText(text, file);
  if (!parsed) return parsed.error();
  Json doc = std::move(*parsed);
  if (!doc.is_object()) return Error{file, "", "expected a JSON object at the top"};
  if (!doc.contains("format") || !doc["format"].is_number_integer())
    return Error{file, "format", "missing format version"};
  if (doc["format"].get<int>() != SceneLoader::kFormat)
    return Error{file, "format", "unsupported format " + doc["format"].dump() + " (this game reads " +
                                     std::to_string(SceneLoader::kFormat) + ")"};
  if (!doc.contains("root") || !doc["root"].is_object()) return Error{file, "root", "missing root object"};
  return doc;
}

Result<const Json*> LoadPrefabDoc(const std::string& resource) {
  auto& cache = PrefabCache();
  // Only successful parses are stored, so a prefab that failed to load is read again at the next
  // request.
  if (auto it = cache.find(resource); it != cache.end()) return &it->second;
  const std::string file = resource + ".json";
  auto text = Assets::ReadText(file);
  if (!text) return text.error();
  auto doc = ParseDocument(*text, file);
  if (!doc) return doc.error();
  return &(cache[resource] = std::move(*doc));
}

// Builds the tree of one file. Build has to finish before ResolveAll runs, because a reference may
// name an object that appears later in the file. Each prefab gets a Builder of its own, which
// keeps its file name, its file root and its pending references apart from those of the file using
// it.
class Builder {
 public:
  explicit Builder(std::string file) : file_(std::move(file)) {}

  // Builds a tree from an object description. prefabDepth counts prefabs inside prefabs,
  // objectDepth the objects above this one (across prefab files).
  Result<std::unique_ptr<GameObject>> Build(const Json& desc, const std::string& where, int prefabDepth,
                                            int objectDepth);

  // Looks up every collected reference and stops at the first failure. A path with a leading slash
  // starts at the file's root, so "/A/B" asks that root for "A/B" and the root's own name is not
  // part of it. Other paths start at the object holding the reference.
  Status ResolveAll() {
    for (auto& p : pending_) {
      GameObject* target = nullptr;
      const std::string& path = p.path;
      if (!path.empty() && path[0] == '/') {
        target = p.fileRoot ? p.fileRoot->Find(std::string_view(path).substr(1)) : nullptr;
      } else {
        target = p.holder ? p.holder->Find(path) : nullptr;
      }
      if (!target)
        return Error{file_, (p.holder ? p.holder->Path() + " " : std::string()) + p.field, "reference \"" + path + "\" does not resolve (from " +
                                         (p.holder ? p.holder->Path() : std::string("?")) + ")"};
      // Finding the object is not enough: assign can still refuse it, and its message is then
      // reported under the same holder and field.
      if (auto s = p.assign(target); !s)
        return Error{file_, (p.holder ? p.holder->Path() + " " : std::string()) + p.field, s.error().message};
    }
    pending_.clear();
    return {};
  }

 private:
  Status ApplyObjectFields(GameObject& o, const Json& desc, const std::string& where);
  Status ApplyComponents(GameObject& o, const Json& list, const std::string& where, GameObject* fileRoot,
                         bool mergeByType);
  Status ApplyComponentFields(Component& c, const Json& desc, const std::string& where, GameObject* fileRoot);
  Status ApplyOverrides(GameObject& o, const Json& overrides, const std::string& where, GameObject* fileRoot);

  Error Fail(const std::string& field, const std::string& message) const { return Error{file_, field, message}; }

  std::string file_;
  // Handed to the field setters through LoadContext and emptied by ResolveAll.
  std::vector<PendingRef> pending_;
  GameObject* fileRoot_ = nullptr;  // the first object this file built
};

// Changes only what the description mentions and leaves other values alone. That is why it serves
// new objects, prefab instances and overrides alike. An error can leave the object partly changed,
// and the caller then gives up the whole build.
Status Builder::ApplyObjectFields(GameObject& o, const Json& desc, const std::string& where) {
  static const char* known[] = {"name", "prefab", "active", "tag", "layer", "position", "rotation", "scale",
                                "components", "children", "overrides", "comment"};
  // All keys are checked before any is applied, so a misspelt key is reported and not silently
  // ignored.
  for (auto& [key, value] : desc.items()) {
    bool ok = false;
    for (const char* k : known) ok = ok || key == k;
    if (!ok) return Fail(where + "." + key, "unknown object field (expected name, prefab, active, tag, layer, "
                                             "position, rotation, scale, components, children, overrides)");
  }
  if (desc.contains("name")) {
    if (!desc["name"].is_string()) return Fail(where + ".name", "expected a string");
    o.name = desc["name"].get<std::string>();
  }
  if (desc.contains("tag")) {
    if (!desc["tag"].is_string()) return Fail(where + ".tag", "expected a string");
    o.tag = desc["tag"].get<std::string>();
  }
  if (desc.contains("layer")) {
    const Json& l = desc["layer"];
    if (l.is_number_integer() && l.get<int>() >= 0 && l.get<int>() < 32) {
      o.layer = l.get<int>();
    } else if (l.is_string()) {
      std::optional<int> idx = SceneLoader::layerByName ? SceneLoader::layerByName(l.get<std::string>()) : std::nullopt;
      // The hook is asked first, so it may give "Default" another number; 0 is used only when it
      // has no answer. A number such as 32 is neither in range nor a string and ends in the error
      // below.
      if (!idx && l == "Default") idx = 0;
      if (!idx) return Fail(where + ".layer", "unknown layer " + l.dump());
      o.layer = *idx;
    } else {
      return Fail(where + ".layer", "expected a layer name or a number 0..31");
    }
  }
  if (desc.contains("position")) {
    Vec2 p;
    if (auto s = Codec<Vec2>::Parse(p, desc["position"]); !s) return Fail(where + ".position", s.error().message);
    if (!Within(p, kMaxPosition)) return Fail(where + ".position", OutOfRange(desc["position"], kMaxPosition));
    o.transform().SetLocalPosition(p);
  }
  if (desc.contains("rotation")) {
    float r = 0;
    if (!desc["rotation"].is_number()) return Fail(where + ".rotation", "expected degrees");
    if (auto s = Codec<float>::Parse(r, desc["rotation"]); !s || std::fabs(r) > kMaxRotation)
      return Fail(where + ".rotation", OutOfRange(desc["rotation"], kMaxRotation));
    o.transform().SetLocalRotation(r);
  }
  if (desc.contains("scale")) {
    const Json& s = desc["scale"];
    Vec2 v;
    float one = 0;
    // A single number scales both axes: 2 becomes {2, 2}. The bound is checked after both forms
    // have been read.
    if (s.is_number()) {
      if (auto st = Codec<float>::Parse(one, s); !st) return Fail(where + ".scale", st.error().message);
      v = {one, one};
    } else if (auto st = Codec<Vec2>::Parse(v, s); !st) {
      return Fail(where + ".scale", st.error().message);
    }
    if (!Within(v, kMaxScale)) return Fail(where + ".scale", OutOfRange(s, kMaxScale));
    o.transform().SetLocalScale(v);
  }
  if (desc.contains("active")) {
    bool a = true;
    if (auto s = Codec<bool>::Parse(a, desc["active"]); !s) return Fail(where + ".active", s.error().message);
    o.SetActive(a);
  }
  return {};
}

// Passes each key to the setter that the component's type information gives for it. Setters
// receive the holder and the file root in the context, along with the list for references that
// must wait. Error paths grow on the way down, as in root(A).components[0](B).c.
Status Builder::ApplyComponentFields(Component& c, const Json& desc, const std::string& where, GameObject* fileRoot) {
  const TypeInfo& type = c.Type();
  LoadContext ctx{file_, c.gameObject(), fileRoot, &pending_};
  for (auto& [key, value] : desc.items()) {
    if (key == "type" || key == "comment") continue;
    const std::string field = where + "." + key;
    if (key == "enabled") {
      bool e = true;
      if (auto s = Codec<bool>::Parse(e, value); !s) return Fail(field, s.error().message);
      c.SetEnabled(e);
      continue;
    }
    const FieldInfo* f = type.FindField(key);
    if (!f) return Fail(field, "unknown field of " + type.name);
    // Refused explicitly, because FindField knows runtime fields as well and the setter would
    // otherwise be called.
    if (f->runtime) return Fail(field, "runtime state of " + type.name + ": the game sets it while it runs, a file may not");
    if (auto s = f->set(c, value, ctx); !s) return Fail(field, s.error().message);
  }
  return {};
}

// With mergeByType an entry changes the component of that type if the object has one, and is added
// otherwise. Without it each entry adds a component, so a plain object can list the same type
// twice.
Status Builder::ApplyComponents(GameObject& o, const Json& list, const std::string& where, GameObject* fileRoot,
                                bool mergeByType) {
  if (!list.is_array()) return Fail(where + ".components", "expected a list");
  for (size_t i = 0; i < list.size(); ++i) {
    const Json& cs = list[i];
    const std::string at = where + ".components[" + std::to_string(i) + "]";
    if (!cs.is_object()) return Fail(at, "expected an object with a type");
    if (!cs.contains("type") || !cs["type"].is_string()) return Fail(at + ".type", "missing component type");
    const std::string typeName = cs["type"].get<std::string>();
    const TypeInfo* type = TypeRegistry::Get().Find(typeName);
    if (!type) return Fail(at + ".type", "unknown component type \"" + typeName + "\"");
    Component* c = mergeByType ? o.GetComponent(*type) : nullptr;
    // GetComponent may return a component of a derived type. Such a match is dropped and a new
    // component is added.
    if (c && &c->Type() != type) c = nullptr;  // merge only with exactly that type
    if (!c) {
      if (!type->create) return Fail(at + ".type", typeName + " cannot be created (abstract)");
      c = o.AddComponent(type->create());
    }
    // The component is attached before its fields are read, because its object is the starting
    // point for relative references.
    if (auto s = ApplyComponentFields(*c, cs, at + "(" + typeName + ")", fileRoot); !s) return s;
  }
  return {};
}

// Each key is a path below the prefab instance, with "" or "." meaning the instance itself.
// References set here belong to the file that holds the override, so a leading slash starts at
// that file's root and not at the prefab's.
Status Builder::ApplyOverrides(GameObject& o, const Json& overrides, const std::string& where, GameObject* fileRoot) {
  if (!overrides.is_object()) return Fail(where + ".overrides", "expected an object of path: changes");
  for (auto& [path, desc] : overrides.items()) {
    const std::string at = where + ".overrides[\"" + path + "\"]";
    GameObject* target = (path.empty() || path == ".") ? &o : o.Find(path);
    if (!target) return Fail(at, "no object \"" + path + "\" inside the prefab");
    if (!desc.is_object()) return Fail(at, "expected an object");
    // Overrides may change objects and add components but not the shape of the tree.
    for (auto& [key, v] : desc.items())
      if (key == "children" || key == "prefab" || key == "overrides")
        return Fail(at + "." + key, "not allowed in an override");
    Json objectPart = desc;
    objectPart.erase("components");
    if (auto s = ApplyObjectFields(*target, objectPart, at); !s) return s;
    // Merging is always on here, so naming a component type edits the prefab's component and
    // leaves its unmentioned fields as they were.
    if (desc.contains("components"))
      if (auto s = ApplyComponents(*target, desc["components"], at, fileRoot, true); !s) return s;
  }
  return {};
}

// The steps run in a fixed order: prefab or empty object, own fields, components, overrides, then
// children. Returning an error at any step drops the unique_ptr and with it everything built below
// this object.
Result<std::unique_ptr<GameObject>> Builder::Build(const Json& desc, const std::string& where, int prefabDepth,
                                                   int objectDepth) {
  if (!desc.is_object()) return Fail(where, "expected an object");
  if (prefabDepth > kMaxPrefabDepth)
    return Fail(where + ".prefab", "prefabs nested too deeply (a prefab that contains itself?)");
  if (objectDepth >= kMaxObjectDepth)
    return Fail(where, "objects nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
  std::unique_ptr<GameObject> o;
  const bool isPrefab = desc.contains("prefab");
  if (isPrefab) {
    if (!desc["prefab"].is_string()) return Fail(where + ".prefab", "expected a resource path");
    const std::string resource = desc["prefab"].get<std::string>();
    auto doc = LoadPrefabDoc(resource);
    if (!doc) return Fail(where + ".prefab", doc.error().ToString());
    Builder inner(resource + ".json");
    // The prefab's root takes the place of this object, so objectDepth is passed on unchanged
    // while prefabDepth rises by one. Depth limits therefore hold across files.
    auto built = inner.Build((**doc)["root"], "root", prefabDepth + 1, objectDepth);
    if (!built) return Fail(where + ".prefab", built.error().ToString());
    // The prefab's own references resolve inside the prefab, before any override is applied.
    if (auto s = inner.ResolveAll(); !s) return Fail(where + ".prefab", s.error().ToString());
    o = std::move(*built);
  } else {
    o = std::make_unique<GameObject>("GameObject");
  }
  // This file's references ("/A/B") start at its own root, also inside a prefab instance.
  if (!fileRoot_) fileRoot_ = o.get();
  GameObject* outerRoot = fileRoot_;

  // Own fields go first, so the name used in the error paths below is the final one.
  if (auto s = ApplyObjectFields(*o, ObjectKeys(desc), where); !s) return s.error();
  if (desc.contains("components"))
    if (auto s = ApplyComponents(*o, desc["components"], where + "(" + o->name + ")", outerRoot, isPrefab); !s)
      return s.error();
  // Applied before this description's children are adopted, so override paths reach the prefab's
  // objects and not the children added here.
  if (desc.contains("overrides"))
    if (auto s = ApplyOverrides(*o, desc["overrides"], where + "(" + o->name + ")", outerRoot); !s) return s.error();
  if (desc.contains("children")) {
    const Json& children = desc["children"];
    if (!children.is_array()) return Fail(where + ".children", "expected a list");
    for (size_t i = 0; i < children.size(); ++i) {
      auto child = Build(children[i], where + "(" + o->name + ").children[" + std::to_string(i) + "]", prefabDepth,
                         objectDepth + 1);
      if (!child) return child.error();
      o->AdoptChild(std::move(*child));
    }
  }
  return o;
}

}  // namespace

Result<std::unique_ptr<GameObject>> SceneLoader::Load(std::string_view resourcePath) {
  const std::string file = std::string(resourcePath) + ".json";
  auto text = Assets::ReadText(file);
  if (!text) {
    // Only the read failure is logged here. FromText and FromJson log their own, so each failure
    // appears once.
    Log::Error("scene", text.error().ToString());
    return text.error();
  }
  return FromText(*text, file);
}

Result<std::unique_ptr<GameObject>> SceneLoader::FromText(std::string_view text, std::string_view fileName) {
  auto doc = ParseDocument(text, std::string(fileName));
  if (!doc) {
    Log::Error("scene", doc.error().ToString());
    return doc.error();
  }
  return FromJson(*doc, fileName);
}

// Takes an already parsed document and does not check its format version. The returned tree
// belongs to no scene yet; Scene::Adopt is what brings it into one.
Result<std::unique_ptr<GameObject>> SceneLoader::FromJson(const Json& doc, std::string_view fileName) {
  Builder b{std::string(fileName)};
  // Result has no empty state, so it starts as the error that applies if root is missing.
  Result<std::unique_ptr<GameObject>> tree = Error{std::string(fileName), "root", "missing root object"};
  try {
    if (!doc.is_object() || !doc.contains("root")) {
      Log::Error("scene", tree.error().ToString());
      return tree;
    }
    tree = b.Build(doc["root"], "root", 0, 0);
    if (tree) {
      // Assigning the error replaces the finished tree, so a caller never gets one with unresolved
      // references.
      if (auto s = b.ResolveAll(); !s) tree = s.error();
    }
  } catch (const Json::exception& e) {
    tree = JsonFailure(fileName, "", e);
  } catch (const std::exception& e) {
    tree = Error{std::string(fileName), "", std::string("cannot be read: ") + e.what()};
  }
  if (!tree) Log::Error("scene", tree.error().ToString());
  return tree;
}

// Field values are written even when they equal the defaults, while enabled appears only when
// false. The runtime list names the fields that ApplyComponentFields would refuse in a file.
Json SceneLoader::DumpComponent(const Component& c) {
  Json out = Json::object();
  out["type"] = c.Type().name;
  if (!c.enabled()) out["enabled"] = false;
  SaveContext ctx{nullptr};
  for (const FieldInfo* f : c.Type().AllFields()) out[f->name] = f->get(c, ctx);
  if (auto runtime = c.Type().RuntimeFields(); !runtime.empty()) out["runtime"] = runtime;
  return out;
}

// Describes the current state recursively, skipping objects and components already marked for
// destruction. Defaults such as layer 0, rotation 0 or scale {1, 1} are left out, but position is
// always written. Objects that came from a prefab are written out in full, with no prefab key.
Json SceneLoader::Dump(const GameObject& o) {
  Json out = Json::object();
  out["name"] = o.name;
  if (!o.activeSelf()) out["active"] = false;
  if (!o.tag.empty()) out["tag"] = o.tag;
  if (o.layer) out["layer"] = o.layer;
  const Transform& t = o.transform();
  out["position"] = Json::array({t.localPosition().x, t.localPosition().y});
  if (t.localRotation() != 0) out["rotation"] = t.localRotation();
  if (t.localScale() != Vec2{1, 1}) out["scale"] = Json::array({t.localScale().x, t.localScale().y});
  Json comps = Json::array();
  for (auto& c : o.components())
    if (!c->IsDestroyed()) comps.push_back(DumpComponent(*c));
  if (!comps.empty()) out["components"] = std::move(comps);
  Json children = Json::array();
  for (auto& ch : o.children())
    if (!ch->IsDestroyed()) children.push_back(Dump(*ch));
  if (!children.empty()) out["children"] = std::move(children);
  return out;
}

// Must not run during a build, which holds pointers into the cache. Later loads read the prefab
// files again.
void SceneLoader::ClearCache() { PrefabCache().clear(); }

}  // namespace tk
