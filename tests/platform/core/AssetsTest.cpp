// Where the assets come from (the checkout for programs in the build tree, the installed copy
// for an installed program) and which resource paths may name a file.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/core/Assets.h"

namespace {
namespace fs = std::filesystem;

TEST(Assets, DefaultRootFollowsWhereTheProgramRuns) {
  const fs::path checkout(TK_SOURCE_ASSETS);
  const fs::path buildDir = fs::read_symlink("/proc/self/exe").parent_path();  // this test's own folder
  EXPECT_EQ(tk::Assets::DefaultRoot(buildDir), checkout);
  EXPECT_EQ(tk::Assets::DefaultRoot(buildDir / "."), checkout);  // the same folder, spelt differently
  EXPECT_EQ(tk::Assets::DefaultRoot(fs::path()), checkout);      // a system that does not say
  EXPECT_EQ(tk::Assets::DefaultRoot("/usr/bin"), fs::path("/usr/share/tollkeep/assets"));
  EXPECT_EQ(tk::Assets::DefaultRoot("/opt/games/tollkeep/bin"), fs::path("/opt/games/tollkeep/share/tollkeep/assets"));
}

TEST(Assets, ResolveKeepsEveryPathInsideTheAssetsFolder) {
  struct Case { const char* path; bool ok; };
  const Case cases[] = {
      {"Block/Level 3", true}, {"art/ui/coin.svg", true},
      {"", false}, {"/etc/passwd", false}, {"../secret", false}, {"art/../../x", false},
      {"art//coin.svg", false}, {"art\\coin.svg", false}, {"C:stuff", false}, {"./art", false}, {"art/", false}};
  for (const Case& c : cases) {
    auto file = tk::Assets::Resolve(c.path);
    EXPECT_EQ(bool(file), c.ok) << c.path;
    if (file) {
      EXPECT_EQ(file->lexically_relative(tk::Assets::Root()).string().find(".."), std::string::npos) << c.path;
    }
  }
}
}  // namespace
