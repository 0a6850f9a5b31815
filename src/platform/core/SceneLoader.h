// Scene files (levels, prefabs, screens): JSON object trees with components and their fields,
// prefab instances that give only what differs, and references by path resolved after the whole
// file is built. docs/scene-format.md describes the format.
//
// Load returns a detached, inert tree: nothing is awoken until the caller adopts it into a scene.
// Bad data (a missing file, malformed JSON, an unknown component or field, a reference that does
// not resolve, a path outside the assets folder) returns an Error naming the file and the field.
#pragma once
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/core/GameObject.h"
#include "platform/core/Result.h"
#include "platform/core/TypeInfo.h"

namespace tk {

class SceneLoader {
 public:
  static constexpr int kFormat = 1;
  // Objects nested deeper than this (counted through prefab instances) are refused.
  static constexpr int kMaxObjectDepth = 64;
  // An object's own position (each of x, y), rotation and scale (each factor) lie within these.
  static constexpr float kMaxPosition = 10000, kMaxRotation = 3600, kMaxScale = 1000;

  // Loads "levels/Block/Level 3" (".json" is added) from the assets folder.
  static Result<std::unique_ptr<GameObject>> Load(std::string_view resourcePath);
  // Builds from JSON text; `fileName` is used in errors and as the base of prefab lookups.
  static Result<std::unique_ptr<GameObject>> FromText(std::string_view text, std::string_view fileName);
  static Result<std::unique_ptr<GameObject>> FromJson(const Json& doc, std::string_view fileName);

  // Writes an object tree with its components and fields (the automation `dump`).
  static Json Dump(const GameObject& object);
  // Fields of one component as JSON; a type with runtime fields also lists their names under
  // "runtime" (the dump is for reading, not for loading back).
  static Json DumpComponent(const Component& c);

  // Layer names in files resolve through this (the physics layers); plain numbers always work.
  static std::function<std::optional<int>(std::string_view)> layerByName;

  // Parsed prefab files are kept; call after editing assets on disk.
  static void ClearCache();
};

}  // namespace tk
