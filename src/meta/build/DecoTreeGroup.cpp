/*
 * Shows or hides the pictures of a decoration by its saved ownership and grows them in after a
 * purchase. Groups enter a shared list when they start or refresh and leave it in the destructor,
 * which is how Of finds them by id and type. Refresh sets the final state at once; Reveal runs a
 * sequence over the same children.
 */
#include "meta/build/DecoTreeGroup.h"

#include <algorithm>

#include "meta/build/GameUI_Build.h"
#include "platform/core/GameObject.h"
#include "presentation/sound/SoundManager.h"
#include "state/PrefInfo.h"

TK_REGISTER_COMPONENT(DecoTreeGroup) {
  t.Field("type", &DecoTreeGroup::type).Field("id", &DecoTreeGroup::id).Field("revealing", &DecoTreeGroup::revealing);
  t.Runtime({"revealing"});
}

namespace {
// Built on first use, so it exists before the first group registers.
std::vector<DecoTreeGroup*>& Groups() {
  static std::vector<DecoTreeGroup*> groups;
  return groups;
}
}  // namespace

DecoTreeGroup::~DecoTreeGroup() { std::erase(Groups(), this); }

std::vector<DecoTreeGroup*> DecoTreeGroup::Of(int id, int type) {
  std::vector<DecoTreeGroup*> out;
  for (DecoTreeGroup* g : Groups())
    if (g->id == id && g->type == type) out.push_back(g);
  return out;
}

void DecoTreeGroup::Start() {
  if (std::find(Groups().begin(), Groups().end(), this) == Groups().end()) Groups().push_back(this);
  Refresh();
}

void DecoTreeGroup::Refresh() {
  // Checked here too, since Refresh is public and may run before Start; the search keeps a group
  // from being listed twice.
  if (std::find(Groups().begin(), Groups().end(), this) == Groups().end()) Groups().push_back(this);
  const bool owned = PrefInfo::IsUnlocked(id, type);
  for (const auto& child : gameObject()->children()) {
    child->SetActive(owned);
    if (owned) child->transform().SetLocalScale({1, 1});
  }
}

void DecoTreeGroup::Reveal() {
  revealing = true;
  StartSequence(DoReveal());
}

tk::Sequence DecoTreeGroup::DoReveal() {
  std::vector<tk::GameObject*> kids;
  for (const auto& child : gameObject()->children()) {
    child->SetActive(true);
    // All pictures shrink to nothing first, so those waiting their turn stay unseen.
    child->transform().SetLocalScale({0, 0});
    kids.push_back(child.get());
  }
  auto grow = [](tk::GameObject* o) -> tk::Sequence {
    float s = 0;
    // Each frame covers a fifth of what is left: 0.2, 0.36, 0.488 and so on, passing 0.98 on the
    // 18th frame. The scale never reaches 1 this way, so it is set afterwards.
    while (s < 0.98f) {
      s += (1 - s) * 0.2f;
      o->transform().SetLocalScale({s, s});
      co_await tk::NextFrame();
    }
    o->transform().SetLocalScale({1, 1});
  };
  // With five pictures, 0, 1 and 2 grow one after another, then 3 and 4 start together.
  for (size_t i = 0; i < kids.size() && i < 3; ++i) {
    if (SoundManager::Instance) SoundManager::Instance->PlaySFX(SFX::lavaAppear, 1);
    co_await grow(kids[i]);
    co_await tk::WaitRealtime(0.3f);
  }
  if (kids.size() > 3) {
    co_await tk::WaitRealtime(0.5f);
    for (size_t i = 3; i < kids.size(); ++i) StartSequence(grow(kids[i]));
  }
  revealing = false;
}
