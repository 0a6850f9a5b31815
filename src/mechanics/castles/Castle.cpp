// A castle of a castle level; see Castle.h.
#include "mechanics/castles/Castle.h"

#include <algorithm>

#include "battle/CharacterGroup.h"
#include "mechanics/castles/CastleManager.h"
#include "mechanics/castles/Floor.h"
#include "mechanics/castles/Roof.h"
#include "platform/core/GameObject.h"
#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "presentation/camera/CameraShake.h"

// Both fields marked Runtime are filled by DoSetUp, which rebuilds the floor list and sets the
// height.
TK_REGISTER_COMPONENT(Castle) {
  t.Field("floors", &Castle::floors).Field("roof", &Castle::roof).Field("isAlly", &Castle::isAlly);
  t.Field("height", &Castle::height).Field("floorTemplate", &Castle::floorTemplate);
  t.Op("IsClear", &Castle::IsClear).Op("AddFloor", &Castle::AddFloor).Op("IsBusy", &Castle::IsBusy);
  t.Runtime({"floors", "height"});
}

namespace {
// Skips null and floors already listed, so linking again after every collapse leaves no
// duplicates.
void AddOnce(std::vector<tk::Ref<Floor>>& list, Floor* f) {
  if (f && std::none_of(list.begin(), list.end(), [&](auto& r) { return r.get() == f; })) list.emplace_back(f);
}

float Distance(tk::Vec2 a, tk::Vec2 b) { return (a - b).Length(); }
}  // namespace

void Castle::Start() { StartSequence(DoSetUp()); }

CastleManager* Castle::Manager() const { return gameObject()->GetComponentInParent<CastleManager>(); }

// Runs one frame after Start. Floor::DoSetUp waits two, so when both start together the floors are
// already stacked when they look for their crowds by position.
tk::Sequence Castle::DoSetUp() {
  co_await tk::NextFrame();
  if (!roof) roof = gameObject()->GetComponentInChildren<Roof>();
  // An inactive roof counts as no roof, and later steps skip it.
  if (roof && !roof->gameObject()->activeSelf()) roof = nullptr;
  if (roof)
    roof->SetUp(this);
  else
    tk::Log::Error("castles", gameObject()->Path() + ": a castle without a Roof");
  floors.clear();
  // Child order decides the stack: the first active child with a Floor becomes the bottom. The
  // template is left out even if it is active.
  for (auto& child : gameObject()->children())
    if (child->activeSelf() && child.get() != floorTemplate.get())
      if (Floor* f = child->GetComponent<Floor>()) floors.emplace_back(f);
  if (floors.empty()) tk::Log::Error("castles", gameObject()->Path() + ": a castle without floors");
  height = Floor::kHeight;
  // Links each floor to its neighbours, keeping links set in the scene, and places it by index:
  // floors 0, 1 and 2 land at local y 0, 1.14 and 2.28.
  for (size_t i = 0; i < floors.size(); ++i) {
    floors[i]->castle = this;
    if (i + 1 < floors.size()) AddOnce(floors[i]->connectedFloors, floors[i + 1].get());
    if (i > 0) AddOnce(floors[i]->connectedFloors, floors[i - 1].get());
    floors[i]->transform().SetLocalPosition({0, float(i) * height});
  }
  if (roof && !floors.empty())
    roof->transform().SetPosition(floors.back()->transform().position() + tk::Vec2{0, height});
}

void Castle::ConnectNeighbours() {
  for (size_t i = 0; i < floors.size(); ++i) {
    if (!floors[i]) continue;
    if (i + 1 < floors.size()) AddOnce(floors[i]->connectedFloors, floors[i + 1].get());
    if (i > 0) AddOnce(floors[i]->connectedFloors, floors[i - 1].get());
  }
}

// Null floors and floors without a crowd count as clear, so a castle with no floors is clear too.
bool Castle::IsClear() const {
  return std::none_of(floors.begin(), floors.end(), [](auto& f) {
    return f && f->group && !f->group->isAlly;
  });
}

// Collapses at most one floor per call, the lowest empty one. The callback receives true on both
// paths and waits for the collapse alone, not for the growth of the heroes' castle started beside
// it.
void Castle::CheckForEmptyFloor(std::function<void(bool)> callback) {
  auto empty = std::find_if(floors.begin(), floors.end(), [](auto& f) { return f && !f->group; });
  if (empty == floors.end()) {
    if (callback) callback(true);
    return;
  }
  StartSequence(DoCollapse(size_t(empty - floors.begin()), std::move(callback)));
  CastleManager* m = Manager();
  if (Castle* ally = m ? m->GetAllyCastle() : nullptr)
    ally->AddFloor();
  else
    tk::Log::Error("castles", gameObject()->Path() + ": no heroes' castle to grow");
}

tk::Sequence Castle::DoCollapse(size_t k, std::function<void(bool)> callback) {
  // A counter rather than a flag, because a collapse and a growth may overlap in one castle;
  // IsBusy turns false only when both have ended.
  ++busy_;
  tk::Ref<Floor> gone = floors[k];
  // 1. The floor trembles.
  co_await tk::Wait(0.2f);
  if (CameraShake::Instance) CameraShake::Instance->Shake(0.05f, 0.4f);
  co_await tk::Wait(0.5f);
  // 2. It breaks.
  if (gone) {
    gone->Hide();
    gone->ShowBreak();
  }
  // 3. The floors above fall into its place, 0.1 s apart.
  for (size_t i = k + 1; i < floors.size(); ++i) {
    // Each fall runs as its own sequence, so the falls overlap. The target is one height below
    // where the floor stands now: from 2.28 it goes to 1.14.
    if (Floor* f = floors[i].get()) f->StartSequence(f->DoFall(f->transform().position() - tk::Vec2{0, height}));
    co_await tk::Wait(0.1f);
  }
  // 4. The roof follows.
  if (roof) {
    const tk::Vec2 target = roof->transform().position() - tk::Vec2{0, height};
    // Each frame keeps 80% of the remaining gap, 1.14 then 0.912 then about 0.73, which never
    // reaches zero; the 0.025 limit ends it after about 18 frames and the exact position is set
    // below. The roof is tested again after each wait because it may be gone by then.
    while (roof && Distance(roof->transform().position(), target) > 0.025f) {
      roof->transform().SetPosition(target + (roof->transform().position() - target) * 0.8f);
      roof->transform().SetLocalRotation(0);
      co_await tk::NextFrame();
    }
    if (roof) {
      roof->PlayDirt();
      if (CameraShake::Instance) CameraShake::Instance->Shake(0.03f, 0.15f);
      roof->transform().SetPosition(target);
    }
  }
  // 5. The floor leaves the stack; the neighbours link up.
  if (k < floors.size()) floors.erase(floors.begin() + long(k));
  // Has to follow the erase, since links come from list positions: with floors A, B, C and B
  // removed, A and C are now adjacent and get linked.
  ConnectNeighbours();
  // Lowered before the callback, so code run from it no longer finds this collapse counted as
  // busy.
  --busy_;
  // 6. Settled.
  if (callback) callback(true);
}

// Without a template nothing grows and the busy count stays untouched.
void Castle::AddFloor() {
  if (!floorTemplate) {
    tk::Log::Error("castles", gameObject()->Path() + ": no floor template to grow from");
    return;
  }
  StartSequence(DoAddFloor());
}

tk::Sequence Castle::DoAddFloor() {
  ++busy_;
  // 1. The new floor appears flat on top.
  tk::GameObject* copy = tk::Instantiate(*floorTemplate, gameObject());
  copy->SetActive(true);
  Floor* added = copy->GetComponent<Floor>();
  // With no floors the base lies one height below the castle's origin, so the first floor lands on
  // the origin itself. With floors at 0 and 1.14 and the roof at 2.28, the new floor goes to 2.28
  // and the roof rises to 3.42.
  tk::Ref<Floor> top = floors.empty() ? tk::Ref<Floor>() : floors.back();
  const tk::Vec2 base = top ? top->transform().position() : transform().position() - tk::Vec2{0, height};
  const tk::Vec2 target = roof ? roof->transform().position() + tk::Vec2{0, height} : base + tk::Vec2{0, 2 * height};
  copy->transform().SetPosition(base + tk::Vec2{0, height});
  copy->transform().SetLocalScale({1, 0});
  if (added) {
    added->castle = this;
    if (top) AddOnce(top->connectedFloors, added);
    added->ShowDirt();
  }
  if (roof) roof->PlayDirt();
  // 2. It rises, pushing the roof up.
  tk::Ref<tk::GameObject> grown(copy);
  // Roof and floor ease together, closing a fifth of the gap each frame, so the floor's height
  // scale runs 0, 0.2, 0.36 and so on. Without a roof the loop is skipped and the floor takes full
  // size at once.
  while (roof && grown && roof->transform().position().y < target.y - 0.03f) {
    const tk::Vec2 r = roof->transform().position();
    roof->transform().SetPosition(r + (target - r) * 0.2f);
    const tk::Vec2 s = grown->transform().localScale();
    grown->transform().SetLocalScale(s + (tk::Vec2{1, 1} - s) * 0.2f);
    co_await tk::NextFrame();
  }
  // 3. In place.
  if (roof) roof->transform().SetPosition(target);
  if (grown) grown->transform().SetLocalScale({1, 1});
  // The raw pointer is used only while the counted reference shows that its object still exists.
  if (added && grown) {
    if (top) AddOnce(added->connectedFloors, top.get());
    // The floor joins the list only at the end, so until the castle stops being busy the last
    // entry is still the old top floor.
    floors.emplace_back(added);
  }
  --busy_;
}
