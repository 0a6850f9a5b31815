// Reads skeleton files (docs/skeleton-format.md) into SkeletonData, with motion libraries
// merged in and "like" variations expanded, and checks every field: a broken file is an Error
// naming the file and the field path ("animations.run.bones.legF.rotate[2]").
// Stateless; SkeletonData::Load is the cached entry point the game uses.
#pragma once
#include <memory>
#include <string>
#include <string_view>

#include "platform/core/Result.h"
#include "platform/core/TypeInfo.h"
#include "platform/render/skeleton/SkeletonData.h"

namespace tk {

class SkeletonLoader {
 public:
  // Reads and parses a file under the assets folder ("skeletons/Hero.json").
  static Result<std::unique_ptr<SkeletonData>> LoadFile(const std::string& resourcePath);
  // Parses a document already read; `file` names it in errors and motion libraries it lists
  // are read from the assets folder. Image paths must name existing assets.
  static Result<std::unique_ptr<SkeletonData>> Parse(const Json& root, const std::string& file);
};

}  // namespace tk
