// A node of the scene tree: name, tag, layer, active flag, a Transform, an ordered list of
// children and of components. The scene owns its root objects; an object owns its children and
// components. Everyone else holds a Ref<GameObject>.
//
// A tree built off-scene (a template, a prefab being loaded) is inert: its components are not
// awoken until the tree is attached to a scene and active.
#pragma once
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"

namespace tk {

class Component;
class Scene;
struct TypeInfo;

class GameObject final : public Object {
 public:
  explicit GameObject(std::string name = "GameObject");
  ~GameObject() override;

  std::string name;
  std::string tag;
  int layer = 0;

  Transform& transform() { return transform_; }
  const Transform& transform() const { return transform_; }
  GameObject* parent() const { return parent_; }
  Scene* scene() const { return scene_; }

  // Active flags. SetActive runs OnEnable/OnDisable of the components whose state changes and
  // stops the timed sequences of components that become inactive.
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  void SetActive(bool active);
  bool IsDestroyed() const { return destroyed_; }  // marked for removal at the end of the frame

  // Children.
  const std::vector<std::unique_ptr<GameObject>>& children() const { return children_; }
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t i) const { return i < children_.size() ? children_[i].get() : nullptr; }
  // Creates a child at the end of the list; it is live at once when this object is.
  GameObject* CreateChild(std::string name);
  // Moves an owned tree under this object (at `index`, or the end). Returns the adopted object.
  GameObject* AdoptChild(std::unique_ptr<GameObject> child, size_t index = SIZE_MAX);
  // Reparents this object under `newParent` (nullptr: to the scene root). Keeps the world pose
  // when worldPositionStays is true. Refused (nothing changes) for a move under itself or one of
  // its own children, and for a move to the root of an object outside any scene.
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  // Releases a child from this object's ownership (used by reparenting and removal).
  std::unique_ptr<GameObject> ReleaseChild(GameObject* child);
  size_t SiblingIndex() const;
  void SetSiblingIndex(size_t index);
  // Finds a descendant by a relative path "A/B/C"; ".." goes to the parent, "." stays.
  GameObject* Find(std::string_view path);
  // First descendant (depth first, self excluded) with this name.
  GameObject* FindDeep(std::string_view name);
  // "/Root/Child/Leaf" from the scene root (or from the top of a detached tree).
  std::string Path() const;
  bool IsChildOf(const GameObject* ancestor) const;

  // Components.
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }
  Component* AddComponent(std::unique_ptr<Component> c);
  template <class T>
  T* GetComponent() const {
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) return t;
    return nullptr;
  }
  Component* GetComponent(const TypeInfo& type) const;
  template <class T>
  std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && !IsComponentDestroyed(c.get())) out.push_back(t);
    return out;
  }
  // Self first, then descendants depth first. Inactive ones only when includeInactive.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& ch : children_)
      if (auto* t = ch->GetComponentInChildren<T>(includeInactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_ && scene_) return;
    for (auto* t : GetComponents<T>()) out.push_back(t);
    for (auto& ch : children_) ch->GetComponentsInChildren<T>(out, includeInactive);
  }
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    GetComponentsInChildren(out, includeInactive);
    return out;
  }
  template <class T>
  T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (auto* t = o->GetComponent<T>()) return t;
    return nullptr;
  }
  bool CompareTag(std::string_view t) const { return tag == t; }

 private:
  friend class Scene;
  friend class Component;
  Component* AttachComponent(std::unique_ptr<Component> c);
  static bool IsComponentDestroyed(const Component* c);
  // Recomputes activeInHierarchy below this object and runs the enable/disable hooks.
  void RefreshActivation();
  void SetSceneRecursive(Scene* scene);

  Transform transform_;
  GameObject* parent_ = nullptr;
  Scene* scene_ = nullptr;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
};

}  // namespace tk
