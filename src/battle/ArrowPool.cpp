/*
 * Hands out idle arrows and makes new ones from a template loaded on first need. An arrow counts
 * as free while inactive, so a caller must activate one before taking the next.
 */
#include "battle/ArrowPool.h"

#include "platform/core/Instantiate.h"
#include "platform/core/Log.h"
#include "platform/core/SceneLoader.h"

TK_REGISTER_COMPONENT(ArrowPool) { t.Field("arrows", &ArrowPool::arrows); }

ArrowPool::~ArrowPool() = default;

tk::GameObject* ArrowPool::TakeArrow() {
  for (auto& a : arrows)
    if (a && !a->activeSelf()) return a.get();
  // A failed load is remembered, so the prefab is tried and the error logged just once.
  if (!template_ && !loadFailed_) {
    auto tree = tk::SceneLoader::Load(kPrefab);
    if (!tree) {
      loadFailed_ = true;
      tk::Log::Error("battle", std::string("no arrows for volleys: ") + tree.error().ToString());
    } else {
      template_ = std::move(*tree);
      template_->SetActive(false);
    }
  }
  if (!template_) return nullptr;
  tk::GameObject* arrow = tk::Instantiate(*template_, gameObject());
  arrow->name = "Arrow" + std::to_string(arrows.size());
  arrow->SetActive(false);
  arrows.emplace_back(arrow);
  return arrow;
}

void ArrowPool::ReturnAll() {
  for (auto& a : arrows)
    if (a) a->SetActive(false);
}
