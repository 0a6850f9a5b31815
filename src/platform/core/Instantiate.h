// Copying an object tree (a level's authored map, a figure template, a pooled road).
// The copy is built with an old-to-new map in one pass; then component fields are copied with
// every reference that points inside the source tree rewritten to its copy (references outside
// stay); then the copy is adopted under `parent` (or as a scene root) and comes to life.
// The copy never shares mutable state with its template, and the template is left untouched.
#pragma once
#include <memory>

#include "platform/core/GameObject.h"

namespace tk {

class Scene;

// Copies `source` under `parent` (or as a root of `scene` when parent is null). Returns the copy.
GameObject* Instantiate(const GameObject& source, GameObject* parent, Scene* scene = nullptr);
// Copies `source` into a new detached, inert tree.
std::unique_ptr<GameObject> CloneDetached(const GameObject& source);

}  // namespace tk
