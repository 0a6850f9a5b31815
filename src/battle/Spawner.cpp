/*
 * Keeps pooled copies in one list per type, where being switched off is the sole mark of a free
 * copy. Start schedules the gradual fill, and Get may run before or during it, because AddCopy
 * creates missing lists and copies on demand. Copies added that way come on top of the default
 * counts.
 */
#include "battle/Spawner.h"

#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"

TK_REGISTER_COMPONENT(Spawner) {
  t.Field("templates", &Spawner::templates).Field("defaultCounts", &Spawner::defaultCounts);
  t.Op("ClearAll", &Spawner::ClearAll).Op("Init", &Spawner::Init);
}

void Spawner::Awake() {
  // The first spawner to wake keeps the slot; later ones leave it alone.
  if (!Instance) Instance = this;
}

void Spawner::Start() {
  if (defaultCounts.size() < templates.size())
    tk::Log::Error("battle", "Spawner " + gameObject()->Path() + ": defaultCounts has fewer entries than templates");
  Invoke("Init", 0.1f);
}

void Spawner::OnDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Spawner::Init() { StartSequence(DoInit()); }

tk::Sequence Spawner::DoInit() {
  for (size_t j = 0; j < templates.size(); ++j) {
    if (stack.size() <= j) stack.emplace_back();
    const int count = j < defaultCounts.size() ? defaultCounts[j] : 0;
    for (int i = 0; i < count; ++i) {
      AddCopy(int(j));
      // Spreads the cloning over frames instead of building the pool in one go.
      for (int f = 0; f < 6; ++f) co_await tk::EndOfFrame();
    }
  }
}

tk::GameObject* Spawner::AddCopy(int type) {
  if (type < 0 || size_t(type) >= templates.size() || !templates[size_t(type)]) return nullptr;
  if (stack.size() <= size_t(type)) stack.resize(size_t(type) + 1);
  tk::GameObject* copy = tk::Instantiate(*templates[size_t(type)], gameObject());
  copy->SetActive(false);
  stack[size_t(type)].emplace_back(copy);
  return copy;
}

// The returned copy still counts as free until the caller switches it on, so two calls without
// that can return the same object.
tk::GameObject* Spawner::Get(int type) {
  if (type == -1) type = tk::Random::Global().Range(0, int(std::max(stack.size(), templates.size())));
  if (type >= 0 && size_t(type) < stack.size())
    for (auto& o : stack[size_t(type)])
      if (o && !o->activeSelf()) return o.get();
  return AddCopy(type);
}

tk::GameObject* Spawner::GetAt(int index, int type) {
  // Unlike Get, this hands out the indexed copy even when it is in use.
  if (type >= 0 && size_t(type) < stack.size() && index >= 0 && size_t(index) < stack[size_t(type)].size())
    if (tk::GameObject* o = stack[size_t(type)][size_t(index)].get()) return o;
  return AddCopy(type);
}

tk::GameObject* Spawner::TakeArrow() {
  tk::GameObject* arrow = HasArrows() ? Get(kArrow) : nullptr;
  if (!arrow && !noArrowLogged_) {
    noArrowLogged_ = true;
    tk::Log::Error("battle", "Spawner " + gameObject()->Path() + ": no arrow template (templates[0])");
  }
  return arrow;
}

void Spawner::ClearAll() {
  for (auto& list : stack)
    for (auto& o : list)
      if (o) o->SetActive(false);
}
