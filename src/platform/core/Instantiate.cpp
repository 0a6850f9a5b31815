/*
 * Copies a tree in two passes: CloneStructure builds objects and components while recording
 * old-to-new pairs, then CloneDetached copies the component fields through that map. Instantiate
 * finally hands the detached result to a parent or scene, and only there can its hooks run.
 */
#include "platform/core/Instantiate.h"

#include <unordered_map>

#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"

namespace tk {
namespace {

struct CloneState {
  std::unordered_map<const Object*, Object*> map;
  std::vector<std::pair<const Component*, Component*>> pairs;
};

std::unique_ptr<GameObject> CloneStructure(const GameObject& src, CloneState& st) {
  auto copy = std::make_unique<GameObject>(src.name);
  copy->tag = src.tag;
  copy->layer = src.layer;
  copy->transform().SetLocalPosition(src.transform().localPosition());
  copy->transform().SetLocalRotation(src.transform().localRotation());
  copy->transform().SetLocalScale(src.transform().localScale());
  // New objects start active, so only the inactive case needs copying.
  if (!src.activeSelf()) copy->SetActive(false);
  st.map[&src] = copy.get();
  for (auto& c : src.components()) {
    if (c->IsDestroyed()) continue;
    const TypeInfo& type = c->Type();
    if (!type.create) {
      Log::Error("instantiate", "cannot copy " + type.name + " on " + src.Path() + ": it has no factory");
      continue;
    }
    // Detached: AddComponent runs no hooks here.
    Component* cc = copy->AddComponent(type.create());
    cc->SetEnabled(c->enabled());
    // Objects and components share one map, so a reference to either kind can be remapped.
    st.map[c.get()] = cc;
    st.pairs.emplace_back(c.get(), cc);
  }
  for (auto& ch : src.children()) {
    if (ch->IsDestroyed()) continue;
    copy->AdoptChild(CloneStructure(*ch, st));
  }
  return copy;
}

}  // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& source) {
  CloneState st;
  auto copy = CloneStructure(source, st);
  RefRemap remap{[&](Object* o) -> Object* {
    if (!o) return nullptr;
    auto it = st.map.find(o);
    // A target with no entry, such as one outside the source tree or a skipped component, keeps
    // its original pointer.
    return it == st.map.end() ? o : it->second;
  }};
  // Has to wait for the whole structure: a field may refer to an object that is cloned later than
  // its own component.
  for (auto& [from, to] : st.pairs)
    for (const FieldInfo* f : from->Type().AllFields()) f->copy(*from, *to, remap);
  return copy;
}

GameObject* Instantiate(const GameObject& source, GameObject* parent, Scene* scene) {
  auto copy = CloneDetached(source);
  if (parent) return parent->AdoptChild(std::move(copy));
  // Reached only without a parent; an explicit scene wins, then the source's own, then the current
  // one.
  if (!scene) scene = source.scene() ? source.scene() : Scene::Current();
  if (!scene) {
    Log::Error("instantiate", "no scene to place the copy of " + source.Path() + " in");
    return nullptr;
  }
  return scene->Adopt(std::move(copy));
}

}  // namespace tk
