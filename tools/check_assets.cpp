// tollkeep_check [--assets DIR]: checks every shipped asset; exit 1 when any is broken.
#include <cstdio>
#include <cstring>

#include "platform/core/Assets.h"
#include "tools/AssetChecker.h"
#include "tools/GameAssetChecks.h"

int main(int argc, char** argv) {
  for (int i = 1; i < argc; ++i) {
    // A trailing --assets with no folder after it fails the bound check and ends in the usage
    // message with exit 2, distinct from the 1 of broken assets.
    if (!std::strcmp(argv[i], "--assets") && i + 1 < argc) {
      tk::Assets::SetRoot(argv[++i]);
    } else {
      std::fprintf(stderr, "usage: tollkeep_check [--assets DIR]\n");
      return 2;
    }
  }
  tktools::AssetChecker checker;
  // Checks must be registered before Run, which is handed no list of its own.
  tktools::AddGameAssetChecks(checker);
  auto report = checker.Run();
  // Problems go to standard error, apart from the summary on standard output.
  for (const auto& e : report.errors) std::fprintf(stderr, "%s\n", e.ToString().c_str());
  std::printf("%d asset files checked, %zu problems\n", report.checked, report.errors.size());
  return report.ok() ? 0 : 1;
}
