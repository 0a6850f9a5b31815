// Figures drawn through the pose cache against the same figures drawn part by part: the
// pixels agree over the figure's box, skin, mirror and shown parts never share an entry, the
// cache stays within its bound, and what cannot be cached (blends, rotation, tints on encoded
// surfaces) is drawn exactly. The frame keeps taking draws after a pose is composed.
#include <gtest/gtest.h>
#include <SDL_image.h>

#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/skeleton/SkeletonAnimation.h"
#include "../RenderTestSupport.h"

namespace tk {
namespace {

const Color kGrass = Color::FromRGBA8(0x8B, 0xCB, 0x5A);

struct Difference {
  int inked = 0;       // pixels off the background in either drawing
  int far = 0;         // of those, pixels where a channel differs by more than 64
  double mean = 0;     // mean channel difference over the inked pixels
};

class PoseCacheTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scene.MakeCurrent();
    g = test::MakeHeadless(240, 240);
    ASSERT_NE(g, nullptr);
    Camera2D cam;
    cam.orthoSize = 1.1f;  // about the game's 108 pixels a unit
    cam.position = {0, 0.5f};
    g->SetCamera(cam);
  }
  SkeletonAnimation* Make(const std::string& kind, const std::string& skin, const std::string& animation) {
    GameObject* o = scene.CreateObject(kind);
    auto* a = o->AddComponent<SkeletonAnimation>();
    a->skeleton = "skeletons/" + kind;
    a->skin = skin;
    a->animation = animation;  // set before loading: no blend from "idle"
    EXPECT_NE(a->Data(), nullptr) << kind;
    return a;
  }
  std::vector<uint32_t> Frame(SkeletonAnimation* a, bool cached) {
    a->cachePose = cached;
    g->BeginFrame(kGrass);
    a->Draw(*g);
    g->EndFrame();
    std::vector<uint32_t> px;
    EXPECT_TRUE(g->ReadPixels({0, 0, g->Width(), g->Height()}, px));
    return px;
  }
  // Per pixel, the closest of the other drawing's pixels within one pixel around: parts placed
  // from a whole-pixel origin may land a pixel apart from parts placed one by one.
  Difference Compare(const std::vector<uint32_t>& x, const std::vector<uint32_t>& y) const {
    const uint32_t back = 0xFF000000u | 0x8BCB5Au;
    const int w = g->Width(), h = g->Height();
    auto channels = [](uint32_t p, uint32_t q) {
      int worst = 0, sum = 0;
      for (int shift : {0, 8, 16}) {
        int diff = std::abs(int((p >> shift) & 0xFF) - int((q >> shift) & 0xFF));
        worst = std::max(worst, diff);
        sum += diff;
      }
      return std::pair{worst, sum};
    };
    Difference d;
    double sum = 0;
    for (int py = 1; py + 1 < h; ++py)
      for (int px = 1; px + 1 < w; ++px) {
        const size_t i = size_t(py) * w + px;
        if ((x[i] | 0xFF000000u) == back && (y[i] | 0xFF000000u) == back) continue;
        ++d.inked;
        std::pair best{256, 768};
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            auto c = channels(x[i], y[i + dy * w + dx]);
            if (c.first < best.first) best = c;
          }
        d.far += best.first > 64;
        sum += best.second;
      }
    d.mean = d.inked ? sum / (3.0 * d.inked) : 0;
    return d;
  }
  // Cached and exact drawings of the figure as it stands agree (and have ink).
  ::testing::AssertionResult Matches(SkeletonAnimation* a) {
    auto exact = Frame(a, false);
    auto cached = Frame(a, true);
    Difference d = Compare(exact, cached);
    if (d.inked > 200 && d.far <= d.inked / 50 && d.mean < 1.25) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "inked " << d.inked << ", far " << d.far << ", mean " << d.mean;
  }

  Scene scene;
  std::unique_ptr<Graphics> g;
};

TEST_F(PoseCacheTest, CachedPosesMatchTheFiguresDrawnPartByPart) {
  struct Case {
    const char* kind;
    const char* skin;
    const char* animation;
    int step;  // in 1/30 s
    bool flipX;
    Vec2 scale;
  };
  const Case cases[] = {
      {"Hero", "0", "idle", 7, false, {1, 1}},
      {"Hero", "11", "attack3", 5, true, {1, 1}},
      {"Enemy", "0", "run2_shield2", 3, false, {-1, 1}},
      {"EnemyArcher", "0", "attack1_archery2", 9, false, {0.8f, 0.8f}},
      {"Princess", "0", "win", 12, true, {1, 1}},
      {"EnemyBoss", "2", "fight", 4, false, {0.55f, 0.55f}},
      {"Dragon", "0", "idle", 6, false, {-0.35f, 0.35f}},
      {"EnemyBoss", "0", "attack1", 1, false, {0.6f, 0.6f}},
  };
  for (bool direct : {true, false}) {
    g->SetDirectBlits(direct);
    g->Composites().Clear();
    for (const Case& c : cases) {
      SkeletonAnimation* a = Make(c.kind, c.skin, c.animation);
      a->flipX = c.flipX;
      a->transform().SetLocalScale(c.scale);
      a->Advance(float(c.step) / 30);
      EXPECT_TRUE(Matches(a)) << c.kind << " " << c.animation << (direct ? " surface" : " texture");
      Component::Destroy(a->gameObject());
      scene.Tick(0);
    }
    EXPECT_EQ(g->Composites().Count(), std::size(cases));
  }
}

TEST_F(PoseCacheTest, SkinMirrorAndShownPartsNeverReuseAnEntry) {
  SkeletonAnimation* a = Make("Hero", "0", "idle");
  a->Advance(0.2f);
  const auto plain = Frame(a, true);
  ASSERT_EQ(g->Composites().Count(), 1u);
  auto changed = [&](const char* what, auto change) {
    change();
    const size_t before = g->Composites().Count();
    EXPECT_TRUE(Matches(a)) << what;
    EXPECT_EQ(g->Composites().Count(), before + 1) << what;
    EXPECT_GT(Compare(plain, Frame(a, true)).far, 20) << what;
  };
  changed("skin", [&] { a->SetSkin("11"); });
  changed("flip", [&] { a->flipX = true; });
  changed("rope", [&] { a->ShowPart("rope", true); });
  changed("scale", [&] { a->transform().SetLocalScale({1.3f, 1.3f}); });
  changed("animation", [&] { a->mixDuration = 0; a->SetAnimation(0, "win", true); a->Advance(0.2f); });
  // Back as it was: the first entry is found again, and it is the first drawing.
  a->mixDuration = 0;
  a->SetAnimation(0, "idle", true);
  a->Advance(0.2f);
  a->ShowPart("rope", false);
  a->flipX = false;
  a->SetSkin("0");
  a->transform().SetLocalScale({1, 1});
  const size_t count = g->Composites().Count();
  const uint64_t hits = g->Composites().Hits();
  EXPECT_EQ(Compare(plain, Frame(a, true)).far, 0);
  EXPECT_EQ(g->Composites().Count(), count);
  EXPECT_EQ(g->Composites().Hits(), hits + 1);
}

TEST_F(PoseCacheTest, StepsShareAnEntryAndTheCacheStaysBounded) {
  SkeletonAnimation* a = Make("Hero", "3", "run2");
  Frame(a, true);
  a->Advance(1 / 120.0f);  // within the same 1/30 s step
  Frame(a, true);
  EXPECT_EQ(g->Composites().Count(), 1u);
  EXPECT_EQ(g->Composites().Hits(), 1u);

  g->Composites().SetMaxBytes(200 * 1024);
  SkeletonAnimation* b = Make("EnemyBoss", "0", "attack1");
  b->transform().SetLocalScale({0.6f, 0.6f});
  for (int frame = 0; frame < 150; ++frame) {
    a->Advance(1 / 60.0f);
    b->Advance(1 / 60.0f);
    g->BeginFrame(kGrass);
    a->Draw(*g);
    b->Draw(*g);
    g->EndFrame();
    ASSERT_LE(g->Composites().Bytes(), g->Composites().MaxBytes()) << frame;
  }
  EXPECT_GT(g->Composites().Count(), 3u);
  // Entries evicted and made again stay right (compared on a step, where no time is rounded).
  for (SkeletonAnimation* f : {a, b}) {
    const float t = f->State().TrackTime(0);
    f->Advance((std::floor(t * 30 + 0.01f) + 1) / 30 - t);
    EXPECT_TRUE(Matches(f)) << f->skeleton << " at " << f->State().TrackTime(0);
  }
}

TEST_F(PoseCacheTest, BlendsRotationAndEncodedTintsAreDrawnExactly) {
  SkeletonAnimation* a = Make("Hero", "0", "idle");
  a->Advance(0.3f);
  a->SetAnimation(0, "attack3", false);  // blends in over mixDuration
  a->Advance(0.04f);
  EXPECT_TRUE(Matches(a));
  EXPECT_EQ(g->Composites().Count(), 0u);
  a->transform().SetLocalRotation(30);
  a->Advance(0.2f);
  EXPECT_TRUE(Matches(a));
  EXPECT_EQ(g->Composites().Count(), 0u);
  // A tinted figure: an encoded surface declines it, a texture takes the tint.
  a->transform().SetLocalRotation(0);
  a->color = Color{1, 0.5f, 0.5f, 1};
  EXPECT_TRUE(Matches(a));
  const auto tinted = Frame(a, true);
  a->color = Color::White();
  EXPECT_GT(Compare(tinted, Frame(a, true)).far, 100);
  g->SetDirectBlits(false);
  g->Composites().Clear();
  a->color = Color{1, 0.5f, 0.5f, 1};
  EXPECT_TRUE(Matches(a));
  EXPECT_EQ(g->Composites().Count(), 1u);
}

TEST_F(PoseCacheTest, FrameTakesDrawsAfterAComposedPoseAndSavesThem) {
  g->SetDirectBlits(false);  // composing pushes and pops a render target
  SkeletonAnimation* a = Make("Hero", "0", "idle");
  g->BeginFrame(kGrass);
  a->Draw(*g);
  ASSERT_EQ(g->Composites().Count(), 1u);
  g->FillRect({0, 0, 30, 30}, Color::FromRGBA8(200, 40, 40));
  g->EndFrame();
  auto dir = std::filesystem::temp_directory_path() / ("tk_pose_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  const std::string file = (dir / "frame.png").string();
  ASSERT_TRUE(g->SavePng(file).ok());
  SDL_Surface* loaded = IMG_Load(file.c_str());
  ASSERT_NE(loaded, nullptr);
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(argb, nullptr);
  EXPECT_EQ(argb->w, 240);
  // The file is the frame: the rectangle drawn last and the figure under it.
  std::vector<uint32_t> frame;
  ASSERT_TRUE(g->ReadPixels({0, 0, 240, 240}, frame));
  int ink = 0, same = 0;
  for (int y = 0; y < 240; ++y)
    for (int x = 0; x < 240; ++x) {
      const uint32_t p = static_cast<const uint32_t*>(argb->pixels)[y * (argb->pitch / 4) + x] & 0xFFFFFF;
      same += p == (frame[y * 240 + x] & 0xFFFFFF);
      ink += x >= 30 && p != 0x8BCB5Au;
    }
  EXPECT_EQ(same, 240 * 240);
  EXPECT_EQ(frame[10 * 240 + 10] & 0xFFFFFF, 0xC82828u);
  EXPECT_GT(ink, 500);
  SDL_FreeSurface(argb);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace tk
