// Where assets live and how a resource path ("Block/Level 3", "art/hero.svg") becomes a file.
// A resource path always stays inside the assets folder: absolute paths, "..", backslashes and
// empty parts are refused with an Error naming the path.
#pragma once
#include <filesystem>
#include <string>
#include <string_view>

#include "platform/core/Result.h"

namespace tk {

class Assets {
 public:
  // The assets folder for this run: $TOLLKEEP_ASSETS, else DefaultRoot of the running program.
  static const std::filesystem::path& Root();
  // The checkout's assets for a program in the build tree (or when its folder is unknown); for an
  // installed program, share/tollkeep/assets beside its bin/ folder.
  static std::filesystem::path DefaultRoot(const std::filesystem::path& programDir);
  static void SetRoot(std::filesystem::path root);

  // Resolves a path relative to the assets folder; checks only the form, not existence.
  static Result<std::filesystem::path> Resolve(std::string_view resourcePath);
  // Resolve plus "does the file exist".
  static Result<std::filesystem::path> Find(std::string_view resourcePath);
  // Reads a whole file inside the assets folder.
  static Result<std::string> ReadText(std::string_view resourcePath);
};

// Reads any file into a string (for data outside the assets folder, such as scripts).
Result<std::string> ReadFileText(const std::filesystem::path& file);

}  // namespace tk
