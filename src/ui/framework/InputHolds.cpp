/*
 * Keeps one shared list of dialogs and reads their own flags at each question.
 */
#include "ui/framework/InputHolds.h"

#include <algorithm>

void InputHolds::Add(tk::Component& dialog, const bool& showing, Hold hold) {
  Remove(dialog);
  entries_.push_back({&dialog, tk::Ref<tk::Component>(&dialog), &showing, hold});
}

void InputHolds::Remove(const tk::Component& dialog) {
  std::erase_if(entries_, [&](const Entry& e) { return e.dialog == &dialog; });
}

bool InputHolds::Any(std::initializer_list<Hold> holds) {
  return std::any_of(entries_.begin(), entries_.end(), [&](const Entry& e) {
    // `alive` is tested first because `showing` points into the dialog and dangles once that is
    // destroyed.
    return e.alive && *e.showing && std::find(holds.begin(), holds.end(), e.hold) != holds.end();
  });
}
