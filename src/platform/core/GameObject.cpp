/*
 * Keeps the object tree and decides when component hooks run. Adopting, reparenting and a changed
 * active flag all end in RefreshActivation, which works out the effective flag from the parent
 * downward and moves components between enabled and disabled; AttachComponent does the same for a
 * single newcomer. scene_ has to be set before either runs, since without a scene no Awake or
 * OnEnable is called. Hooks may re-enter these methods, so the state flags are raised before the
 * hook is called.
 */
#include "platform/core/GameObject.h"

#include <algorithm>
#include <cassert>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/TypeInfo.h"

namespace tk {

GameObject::GameObject(std::string n) : name(std::move(n)), transform_(this) {}

// The explicit clearing fixes the order: members are destroyed in reverse of declaration, which
// would take components_ before children_.
GameObject::~GameObject() {
  // Children first, then components, so that components never see a half-built child list.
  children_.clear();
  components_.clear();
}

bool GameObject::IsComponentDestroyed(const Component* c) { return c->IsDestroyed(); }

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  activeSelf_ = active;
  RefreshActivation();
}

void GameObject::RefreshActivation() {
  const bool parentActive = parent_ ? parent_->activeInHierarchy_ : true;
  activeInHierarchy_ = activeSelf_ && parentActive;
  // A detached tree can have activeInHierarchy_ true and still not be live, so it takes the else
  // branch below and nothing is awoken.
  const bool live = scene_ && activeInHierarchy_ && !scene_->tearingDown();
  // Index loops: hooks may add components or children while we walk.
  for (size_t i = 0; i < components_.size(); ++i) {
    Component* c = components_[i].get();
    if (c->destroyed_) continue;
    if (live) {
      if (!c->awoken_) {
        // Set before Awake runs, so a nested refresh started by the hook cannot awake the same
        // component twice; enableState_ below works the same way.
        c->awoken_ = true;
        scene_->Register(c);
        c->Awake();
        // The nested refresh has already dealt with the remaining components, so only the walk
        // over the children is still to do.
        if (!activeInHierarchy_ || !scene_) break;  // Awake switched us off
      }
      if (c->enabled_ && !c->enableState_) {
        c->enableState_ = true;
        scene_->QueueStart(c);
        c->OnEnable();
        if (!activeInHierarchy_) break;
      }
    } else {
      if (c->enableState_) {
        c->enableState_ = false;
        c->OnDisable();
      }
      // Runs even when enableState_ was already false, so sequences of a component that was not
      // enabled stop too.
      if (scene_) scene_->sequences().StopOwner(c);
    }
  }
  for (size_t i = 0; i < children_.size(); ++i) children_[i]->RefreshActivation();
}

void GameObject::SetSceneRecursive(Scene* scene) {
  scene_ = scene;
  for (auto& ch : children_) ch->SetSceneRecursive(scene);
}

GameObject* GameObject::CreateChild(std::string childName) {
  return AdoptChild(std::make_unique<GameObject>(std::move(childName)));
}

GameObject* GameObject::AdoptChild(std::unique_ptr<GameObject> child, size_t index) {
  assert(child && !child->parent_ && "AdoptChild takes a detached tree");
  GameObject* raw = child.get();
  raw->parent_ = this;
  // The default SIZE_MAX lands here and appends; index 1 in a list of three puts the child before
  // the old second one.
  if (index >= children_.size()) children_.push_back(std::move(child));
  else children_.insert(children_.begin() + long(index), std::move(child));
  // The scene goes in first because RefreshActivation reads scene_ to decide whether hooks may
  // run.
  raw->SetSceneRecursive(scene_);
  raw->RefreshActivation();
  return raw;
}

std::unique_ptr<GameObject> GameObject::ReleaseChild(GameObject* child) {
  auto it = std::find_if(children_.begin(), children_.end(), [&](auto& c) { return c.get() == child; });
  if (it == children_.end()) return nullptr;
  std::unique_ptr<GameObject> out = std::move(*it);
  children_.erase(it);
  out->parent_ = nullptr;
  return out;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this || (newParent && newParent->IsChildOf(this))) return;
  // A root needs a scene to own it: out of a scene, the released child would be deleted here.
  if (!newParent && !scene_) return;
  // The world pose is read while the old parent is still linked, because it is restored against
  // the new one further down.
  const Vec2 pos = transform_.position();
  const float rot = transform_.rotation();
  const Vec2 scale = transform_.lossyScale();
  std::unique_ptr<GameObject> self;
  if (parent_) self = parent_->ReleaseChild(this);
  else if (scene_) self = scene_->ReleaseRoot(this);
  if (!self) return;  // not owned by anyone we know: refuse rather than lose it
  Scene* scene = scene_;
  if (newParent) {
    self->parent_ = newParent;
    newParent->children_.push_back(std::move(self));
    SetSceneRecursive(newParent->scene_);
  } else if (scene) {
    scene->roots_.push_back(std::move(self));
  }
  if (worldPositionStays) {
    transform_.SetPosition(pos);
    transform_.SetRotation(rot);
    Vec2 ps = newParent ? newParent->transform().lossyScale() : Vec2{1, 1};
    // Local scale is world scale divided by the parent's: 6 under a parent of 2 becomes 3. An axis
    // where the parent is 0 keeps the world value, which avoids dividing by zero.
    transform_.SetLocalScale({ps.x != 0 ? scale.x / ps.x : scale.x, ps.y != 0 ? scale.y / ps.y : scale.y});
  }
  RefreshActivation();
}

size_t GameObject::SiblingIndex() const {
  // With neither parent nor scene the object's own children stand in as the list; it is not among
  // them, so the result is 0.
  const auto& list = parent_ ? parent_->children_ : (scene_ ? scene_->roots_ : children_);
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return i;
  return 0;
}

void GameObject::SetSiblingIndex(size_t index) {
  auto* list = parent_ ? &parent_->children_ : (scene_ ? &scene_->roots_ : nullptr);
  if (!list) return;
  size_t from = SiblingIndex();
  // The index means the final position, after removal. Moving A to 2 in [A, B, C] leaves [B, C],
  // then gives [B, C, A]; larger values are clamped to the end.
  index = std::min(index, list->size() - 1);
  auto self = std::move((*list)[from]);
  list->erase(list->begin() + long(from));
  list->insert(list->begin() + long(index), std::move(self));
}

// Consumes the path one part at a time. Empty parts are skipped, so "/A//B" equals "A/B" and an
// empty path returns this object; ".." above the top gives null.
GameObject* GameObject::Find(std::string_view path) {
  GameObject* cur = this;
  while (!path.empty() && cur) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    if (part.empty() || part == ".") continue;
    if (part == "..") {
      cur = cur->parent_;
      continue;
    }
    GameObject* next = nullptr;
    for (auto& ch : cur->children_)
      if (ch->name == part && !ch->destroyed_) {
        // The first live match is final: if a later part is missing under it, a sibling of the
        // same name is not tried.
        next = ch.get();
        break;
      }
    cur = next;
  }
  return cur;
}

GameObject* GameObject::FindDeep(std::string_view n) {
  for (auto& ch : children_) {
    if (ch->name == n && !ch->destroyed_) return ch.get();
    if (auto* found = ch->FindDeep(n)) return found;
  }
  return nullptr;
}

std::string GameObject::Path() const {
  std::string out;
  for (const GameObject* o = this; o; o = o->parent_) out = "/" + o->name + out;
  return out;
}

bool GameObject::IsChildOf(const GameObject* ancestor) const {
  for (const GameObject* o = parent_; o; o = o->parent_)
    if (o == ancestor) return true;
  return false;
}

Component* GameObject::GetComponent(const TypeInfo& type) const {
  for (auto& c : components_)
    if (!c->IsDestroyed() && c->Type().IsA(type)) return c.get();
  return nullptr;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) { return AttachComponent(std::move(c)); }

Component* GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->owner_ = this;
  components_.push_back(std::move(c));
  if (scene_ && activeInHierarchy_ && !scene_->tearingDown()) {
    raw->awoken_ = true;
    scene_->Register(raw);
    raw->Awake();
    // Everything is tested again because Awake may have disabled, deactivated or destroyed the
    // component, or a nested refresh may already have enabled it.
    if (raw->enabled_ && activeInHierarchy_ && !raw->enableState_ && !raw->destroyed_) {
      raw->enableState_ = true;
      scene_->QueueStart(raw);
      raw->OnEnable();
    }
  }
  return raw;
}

}  // namespace tk
