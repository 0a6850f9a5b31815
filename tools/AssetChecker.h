// The asset checker: loads every shipped asset with the game's own loaders and reports what is
// wrong with each, naming the file and the field. Run by the tests and by `tollkeep_check`.
// Each kind of asset has a check; subsystems add theirs (AddCheck) for what their assets must
// contain (a level of a kind, a skeleton's animations, the sound table's clips).
#pragma once
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Result.h"

namespace tktools {

struct AssetReport {
  std::vector<tk::Error> errors;
  int checked = 0;  // distinct files looked at
  bool ok() const { return errors.empty(); }
};

// A check for the files under one folder of the assets (relative, e.g. "levels") with one
// extension; it receives the resource path ("levels/Block/Level 1.json") and adds errors.
struct AssetCheck {
  std::string folder;
  std::string extension;
  std::string what;  // for the summary
  std::function<void(const std::string& resourcePath, AssetReport& report)> run;
  // Optional: called once with every file found (sorted), for rules across files (numbering).
  std::function<void(const std::vector<std::string>& resourcePaths, AssetReport& report)> runAll;
  // The folder must exist and hold at least one such file.
  bool required = false;
};

class AssetChecker {
 public:
  AssetChecker();  // with the engine's own checks (scene files, JSON data, text tables)
  void AddCheck(AssetCheck check);
  // Checks every file under the assets folder (tk::Assets::Root()) that a check covers. A missing
  // assets folder, a required folder missing or without files, and every error line a loader
  // logs while a file is checked (when the check itself named nothing) are problems too.
  AssetReport Run() const;

 private:
  std::vector<AssetCheck> checks_;
};

}  // namespace tktools
