// SelectionFlags: what every selection menu does with the home screen's busy flags (opening:
// refuse while busy, else set isStarted and isQuitActive; closing: clear both), and the
// by-name binding of a panel's children. Stateless; callable at any time.
#pragma once
#include <string>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"

class SelectionFlags {
 public:
  SelectionFlags() = delete;
  // False when the home screen is busy; else marks it busy (also true without a home screen).
  static bool TakeHome();
  static void ReleaseHome();

  // The component T on the child at `path` of `owner`'s object, or an Error naming the screen
  // and the element. A reference already set in the file is kept.
  template <class T>
  static tk::Status BindChild(tk::Component& owner, tk::Ref<T>& into, const char* path, const char* screen) {
    if (into) return {};
    tk::GameObject* child = owner.gameObject()->Find(path);
    T* c = child ? child->template GetComponent<T>() : nullptr;
    if (!c) return tk::Error{screen, path, "missing element"};
    into = c;
    return {};
  }
  static tk::Status BindObject(tk::Component& owner, tk::Ref<tk::GameObject>& into, const char* path,
                               const char* screen) {
    if (into) return {};
    tk::GameObject* child = owner.gameObject()->Find(path);
    if (!child) return tk::Error{screen, path, "missing element"};
    into = child;
    return {};
  }
};
