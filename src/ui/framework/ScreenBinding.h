// Binding a screen's elements in a panel's set-up: the component T (or the object) at an exact
// path under the screen's root ("Top/Normal/LevelText"; never a search by name, so two elements
// of one name cannot be mixed up). Every screen binds through it, and the asset checker's screen
// checks run the same set-up. A reference already set in the screen file is kept; a missing
// element is an Error naming the screen file and the element.
#pragma once
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"

namespace ScreenBinding {

inline tk::Status BindObject(tk::GameObject& root, tk::Ref<tk::GameObject>& into, std::string_view path,
                             std::string_view screen) {
  if (into) return {};
  tk::GameObject* child = root.Find(path);
  if (!child) return tk::Error{std::string(screen), std::string(path), "missing element"};
  into = child;
  return {};
}

template <class T>
tk::Status Bind(tk::GameObject& root, tk::Ref<T>& into, std::string_view path, std::string_view screen) {
  if (into) return {};
  tk::GameObject* child = root.Find(path);
  T* c = child ? child->template GetComponent<T>() : nullptr;
  if (!c) return tk::Error{std::string(screen), std::string(path), "missing element"};
  into = c;
  return {};
}

}  // namespace ScreenBinding
