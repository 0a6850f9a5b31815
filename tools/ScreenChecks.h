// The screen binding check: every screen file whose root carries a component that binds the
// screen's elements by path (a Panel, the home screen) is built in a scratch scene and bound the
// way the game binds it at start-up; a missing element is the game's own error, naming the
// screen file and the element.
// Run it outside a playing game: binding a screen makes its class's Instance point at the scratch
// copy until the copy is destroyed (each class clears it then).
#pragma once
#include <memory>
#include <string>

#include "platform/core/GameObject.h"
#include "tools/AssetChecker.h"

namespace tktools {

// Binds a loaded screen tree (`file` names it in errors); the tree is destroyed with the scratch
// scene it is built in.
void CheckScreenTree(const std::string& file, std::unique_ptr<tk::GameObject> tree, AssetReport& report);

// The check registered for assets/screens/**. Screens without a binding component pass.
void CheckScreenBinding(const std::string& file, AssetReport& report);

}  // namespace tktools
