/*
 * Owns the object tree and drives it frame by frame. Adopt puts a tree under a root or parent, and
 * its components then sit in a flat list that Tick walks for the update passes. Removal is in two
 * stages: MarkForDestroy only flags and queues, and ProcessDestroys runs the hooks and frees the
 * memory at the end of the frame. Until then a removed component leaves a null slot, so indices
 * stay valid while a pass is running. The queues hold weak references, so an entry whose target
 * has died reads null and is skipped.
 */
#include "platform/core/Scene.h"

#include <algorithm>

#include "platform/core/Clock.h"
#include "platform/core/Component.h"
#include "platform/core/Log.h"
#include "platform/core/TypeInfo.h"

namespace tk {
namespace {
Scene* g_current = nullptr;
constexpr int kMaxStepsPerFrame = 8;
}  // namespace

// time_ is declared before scheduler_ in the class, so it is already constructed when the
// scheduler receives it.
Scene::Scene() : scheduler_(time_) {}

Scene::~Scene() {
  DestroyAll();
  if (g_current == this) g_current = nullptr;
}

void Scene::DestroyAll() {
  // While this is set MarkForDestroy ignores requests, so hooks cannot queue objects that are
  // about to be deleted anyway.
  tearingDown_ = true;
  // Sequence frames go first: they may refer to anything below.
  for (Component* c : components_)
    if (c) scheduler_.StopOwner(c);
  for (auto& root : roots_) TearDown(root.get());
  roots_.clear();
  tearingDown_ = false;
}

Scene* Scene::Current() { return g_current; }
void Scene::MakeCurrent() { g_current = this; }

GameObject* Scene::CreateObject(std::string name, GameObject* parent) {
  return Adopt(std::make_unique<GameObject>(std::move(name)), parent);
}

GameObject* Scene::Adopt(std::unique_ptr<GameObject> tree, GameObject* parent) {
  if (!tree) return nullptr;
  if (parent) return parent->AdoptChild(std::move(tree));
  GameObject* raw = tree.get();
  roots_.push_back(std::move(tree));
  // The scene must be set before activation is refreshed, and the tree is already in roots_ by
  // then.
  raw->SetSceneRecursive(this);
  raw->RefreshActivation();
  return raw;
}

std::unique_ptr<GameObject> Scene::ReleaseRoot(GameObject* root) {
  auto it = std::find_if(roots_.begin(), roots_.end(), [&](auto& r) { return r.get() == root; });
  if (it == roots_.end()) return nullptr;
  auto out = std::move(*it);
  roots_.erase(it);
  return out;
}

GameObject* Scene::Find(std::string_view path) const {
  while (!path.empty() && path.front() == '/') path.remove_prefix(1);
  if (path.empty()) return nullptr;
  size_t slash = path.find('/');
  std::string_view rootName = path.substr(0, slash);
  for (auto& r : roots_) {
    if (r->name != rootName || r->IsDestroyed()) continue;
    if (slash == std::string_view::npos) return r.get();
    // A root with the right name but without the rest of the path does not end the search, since a
    // later root may share the name.
    if (GameObject* found = r->Find(path.substr(slash + 1))) return found;
  }
  return nullptr;
}

Component* Scene::FindFirst(std::string_view typeName) const {
  const TypeInfo* type = TypeRegistry::Get().Find(typeName);
  if (!type) return nullptr;
  for (Component* c : components_)
    if (c && c->isActiveAndEnabled() && c->Type().IsA(*type)) return c;
  return nullptr;
}

void Scene::AddSystem(SceneSystem* s) {
  if (std::find(systems_.begin(), systems_.end(), s) == systems_.end()) systems_.push_back(s);
}
void Scene::RemoveSystem(SceneSystem* s) { std::erase(systems_, s); }

void Scene::Register(Component* c) {
  c->sceneIndex_ = components_.size();
  components_.push_back(c);
}

void Scene::Unregister(Component* c) {
  // Clearing the slot instead of erasing it keeps the other sceneIndex_ values right. SIZE_MAX
  // afterwards makes a second call harmless.
  if (c->sceneIndex_ < components_.size() && components_[c->sceneIndex_] == c) {
    components_[c->sceneIndex_] = nullptr;
    hasNulls_ = true;
  }
  c->sceneIndex_ = SIZE_MAX;
}

void Scene::QueueStart(Component* c) {
  if (!c->started_) pendingStart_.emplace_back(c);
}

void Scene::RunStarts() {
  // Start may enable more components: those join the list and start in this same pass.
  for (size_t i = 0; i < pendingStart_.size(); ++i) {
    // The list is indexed and not iterated because Start may grow it and move its storage.
    // started_ is set before the call, so a component queued twice starts once. One that is
    // inactive now is dropped and has to be queued again.
    Component* c = pendingStart_[i].get();
    if (!c || c->started_ || !c->isActiveAndEnabled()) continue;
    c->started_ = true;
    c->Start();
  }
  pendingStart_.clear();
}

template <class F>
void Scene::ForEachLive(size_t count, F&& f) {
  for (size_t i = 0; i < count && i < components_.size(); ++i) {
    Component* c = components_[i];
    if (c && c->started_ && c->isActiveAndEnabled()) f(c);
  }
}

void Scene::Tick(float realDt) {
  // 1. Clock.
  time_.frameCount++;
  time_.unscaledDeltaTime = realDt;
  time_.unscaledTime += realDt;
  // The cap applies before the scale, so a long stall cannot produce a huge game step.
  // unscaledTime still receives the full realDt.
  const float dt = std::min(realDt, time_.maximumDeltaTime) * time_.timeScale;
  time_.deltaTime = dt;
  time_.time += dt;
  Clock::Advance(realDt);
  RunStarts();

  // 2. Physics steps while game time is owed.
  fixedAccumulator_ += dt;
  int steps = 0;
  const double step = time_.fixedDeltaTime;
  // With a step of 0.02 and 0.05 owed, two steps run and 0.01 carries over. The 1e-6 lets a sum
  // that rounding left just short of a step still count.
  while (step > 0 && fixedAccumulator_ + 1e-6 >= step && steps < kMaxStepsPerFrame) {
    fixedAccumulator_ -= step;
    ++steps;
    time_.fixedTime += step;
    time_.inFixedStep = true;
    // Code running inside the step reads the fixed step as deltaTime; the frame's own value is put
    // back after each step.
    time_.deltaTime = float(step);
    const size_t n = components_.size();
    for (SceneSystem* s : systems_) s->FixedStep(*this, float(step));
    ForEachLive(n, [](Component* c) { c->FixedUpdate(); });
    scheduler_.physicsSteps++;
    scheduler_.ResumePhysicsStep();
    time_.inFixedStep = false;
    time_.deltaTime = dt;
  }
  if (steps == kMaxStepsPerFrame) fixedAccumulator_ = 0;  // do not spiral after a long stall

  // 3. Pointer callbacks.
  for (SceneSystem* s : systems_) s->PointerStage(*this);
  RunStarts();

  // 4-6. Update, sequences, LateUpdate: only what was alive when the frame began.
  const size_t n = components_.size();
  // The count was taken after the physics and pointer stages, so components they added take part
  // if started. Those added during Update lie beyond it and wait for the next frame.
  ForEachLive(n, [](Component* c) { c->Update(); });
  scheduler_.ResumeFrame();
  ForEachLive(n, [](Component* c) { c->LateUpdate(); });

  // 7. End of frame.
  scheduler_.ResumeEndOfFrame();
  for (SceneSystem* s : systems_) s->BeforeRemoval(*this);
  ProcessDestroys();
}

void Scene::MarkForDestroy(GameObject* o, float delaySeconds) {
  if (!o || o->destroyed_ || tearingDown_) return;
  if (delaySeconds > 0) {
    // The delay runs in scaled game time and destroyed_ stays false until it is due. At time 10 a
    // delay of 2 falls due at 12, however long that takes in real time.
    delayed_.push_back({Ref<GameObject>(o), time_.time + delaySeconds});
    return;
  }
  o->destroyed_ = true;
  destroyObjects_.emplace_back(o);
}

void Scene::MarkForDestroy(Component* c) {
  if (!c || c->destroyed_ || tearingDown_) return;
  c->destroyed_ = true;
  destroyComponents_.emplace_back(c);
}

void Scene::TearDownComponent(Component* c) {
  scheduler_.StopOwner(c);
  if (c->enableState_) {
    // The flag is cleared before the hook, so a nested teardown does not call OnDisable twice.
    c->enableState_ = false;
    c->OnDisable();
  }
  if (c->awoken_) c->OnDestroy();
  Unregister(c);
}

void Scene::TearDown(GameObject* o) {
  // Sequences of the whole subtree first, then the hooks.
  std::vector<Component*> all;
  o->GetComponentsInChildren<Component>(all, true);
  for (Component* c : all) scheduler_.StopOwner(c);
  for (Component* c : all) TearDownComponent(c);
}

void Scene::ProcessDestroys() {
  for (auto it = delayed_.begin(); it != delayed_.end();) {
    if (!it->object) {
      it = delayed_.erase(it);
    } else if (it->due <= time_.time + 1e-5) {
      GameObject* o = it->object.get();
      it = delayed_.erase(it);
      if (!o->destroyed_) {
        o->destroyed_ = true;
        destroyObjects_.emplace_back(o);
      }
    } else {
      ++it;
    }
  }
  // OnDestroy may mark more: loop until nothing is left.
  while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
    // The queue is moved out first, because hooks may append to it during the loop. Components go
    // before objects, while their owners still exist.
    auto comps = std::move(destroyComponents_);
    destroyComponents_.clear();
    for (auto& ref : comps) {
      Component* c = ref.get();
      if (!c) continue;
      TearDownComponent(c);
      auto& list = c->owner_->components_;
      std::erase_if(list, [&](auto& p) { return p.get() == c; });
    }
    auto objs = std::move(destroyObjects_);
    destroyObjects_.clear();
    for (auto& ref : objs) {
      GameObject* o = ref.get();
      // When a parent and its child are both marked, deleting the parent first leaves the child's
      // reference null.
      if (!o) continue;
      TearDown(o);
      if (!ref) continue;  // a hook removed it already
      std::unique_ptr<GameObject> owned = o->parent_ ? o->parent_->ReleaseChild(o) : ReleaseRoot(o);
      owned.reset();
    }
  }
  Compact();
}

void Scene::Compact() {
  if (!hasNulls_) return;
  size_t w = 0;
  for (size_t r = 0; r < components_.size(); ++r) {
    if (!components_[r]) continue;
    // Live entries slide down in order: A, null, B becomes A, B, and B's index changes from 2 to
    // 1.
    components_[r]->sceneIndex_ = w;
    components_[w++] = components_[r];
  }
  components_.resize(w);
  hasNulls_ = false;
}

}  // namespace tk
