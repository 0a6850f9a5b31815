// InputHolds: the dialogs that hold a level's input while they show (a message, the no-internet
// notice, the IQ rewind). Each dialog adds itself when it wakes and leaves when it goes; the pieces
// of a level below the screens (pins, tap buttons, route platforms) ask here before they take a
// tap, without knowing the dialogs. Main thread.
#pragma once
#include <initializer_list>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class InputHolds {
 public:
  // What holds: a message, the no-internet notice, the IQ rewind.
  enum class Hold { Message, NoInternet, Rewind };

  // `showing` is the dialog's own on-screen flag, read at every question; it lives as long as the
  // dialog. Adding a dialog twice keeps one entry.
  static void Add(tk::Component& dialog, const bool& showing, Hold hold);
  static void Remove(const tk::Component& dialog);
  // Whether a dialog of one of these holds shows.
  static bool Any(std::initializer_list<Hold> holds);

 private:
  struct Entry {
    const tk::Component* dialog;
    tk::Ref<tk::Component> alive;
    const bool* showing;
    Hold hold;
  };
  static inline std::vector<Entry> entries_;
};
