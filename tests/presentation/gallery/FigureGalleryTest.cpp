// The contact sheets render every figure kind and stay small enough to keep in docs/images.
#include <gtest/gtest.h>

#include <filesystem>

#include "platform/render/Graphics.h"
#include "presentation/gallery/FigureGallery.h"

namespace {

TEST(FigureGallery, WritesSmallSheets) {
  auto g = tk::Graphics::CreateHeadless(1024, 1024);
  ASSERT_TRUE(g.ok()) << g.error().ToString();
  const auto dir = std::filesystem::path(::testing::TempDir()) / "figure-gallery";
  std::filesystem::remove_all(dir);
  RenderFigureGallery(**g, dir);
  for (const char* sheet : {"figures.png", "skins.png", "bosses.png", "props.png"}) {
    ASSERT_TRUE(std::filesystem::exists(dir / sheet)) << sheet;
    const auto bytes = std::filesystem::file_size(dir / sheet);
    EXPECT_GT(bytes, 20'000u) << sheet << " looks empty";
    EXPECT_LT(bytes, 600'000u) << sheet;
  }
}

}  // namespace
