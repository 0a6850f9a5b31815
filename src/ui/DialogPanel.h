// The common ground of the small dialogs: a Panel that knows whether it is on screen and that
// closes only once. `isShowing` is set when the panel opens and cleared when its close animation
// ends (Deactive), so the flow's waits ("while the rate panel is showing") end exactly when the
// dialog has gone. A second Close (a double press, the back key during the close animation) does
// nothing until the panel is shown again.
//
// Lifetime: like every panel, created once under the registry and only shown and hidden. Set-up
// operations of the subclasses are safe on an uninitialised panel (children not bound): they
// skip what is missing.
#pragma once
#include "ui/framework/ScreenBinding.h"
#include <string>

#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/core/Result.h"
#include "ui/framework/Panel.h"

class DialogPanel : public Panel {
  TK_COMPONENT(DialogPanel, Panel)
 public:
  bool isShowing = false;  // on screen: from Active until the close animation has ended

  // Whether the dialog is on screen (also during its close animation).
  bool IsShowing() const { return isShowing; }
  // Whether it is on screen and not closing: buttons act only then.
  bool IsOpen() const { return isShowing && !closing_; }

  void Active() override;
  // Ignored while already closing or not showing; otherwise the framework's Hide.
  void Hide() override;
  void Deactive() override;

 protected:
  // Binds a child (a path under this panel, "Buttons/Rate") or one of its components; a missing
  // one is an Error naming the screen and the element.
  tk::Status BindObject(const std::string& path, tk::Ref<tk::GameObject>& out) {
    return ScreenBinding::BindObject(*gameObject(), out, path, ScreenFile());
  }
  template <class T>
  tk::Status Bind(const std::string& path, tk::Ref<T>& out) {
    return ScreenBinding::Bind(*gameObject(), out, path, ScreenFile());
  }
  tk::Status Missing(const std::string& path) const;
  std::string ScreenFile() const;
  // For subclasses that open or close without the framework's Active/Hide: marks the panel on
  // screen / starts closing (false when it is already closing or not showing).
  void MarkShown() {
    closing_ = false;
    isShowing = true;
  }
  bool BeginClose() {
    if (closing_ || !isShowing) return false;
    closing_ = true;
    return true;
  }
  // Sets the level controller's canDrawPin when one exists.
  static void SetCanDrawPin(bool on);
  // The localized text of a key (the key itself without a localization service).
  static std::string Localized(const std::string& key);

 private:
  bool closing_ = false;
};
