/*
 * Renders contact sheets of skeleton figures and images to PNG files. Four builder functions fill
 * Sheet values with rows of Cell descriptions; DrawSheet then fits a camera to the grid, draws
 * labels, shading and cells, and saves one file per sheet. World y is 0 at the top edge and falls
 * downward, so rows lie at negative y. RenderFigureGallery creates the folder first, draws nothing
 * if that fails, and puts the caller's camera back at the end.
 */
#include "presentation/gallery/FigureGallery.h"

#include <string>
#include <system_error>
#include <vector>

#include "platform/core/Log.h"
#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/render/Graphics.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace {

using tk::Color;
using tk::Vec2;

// One cell: a skeleton playing an animation in a skin, sampled at a fraction of its pass; or a
// plain image (with an optional number, as a badge shows it).
struct Cell {
  std::string skeleton, animation, skin = "0";
  // Fraction of the animation's duration to sample: 0.45 of a 2 second animation poses it at 0.9
  // s.
  float at = 0.45f;
  std::string image, number;
  Vec2 imageSize{0.5f, 0.5f};
  // Part names handed to the skeleton's showParts, such as the rope of the rescue pose.
  std::vector<std::string> show;
  float scale = 1;  // wide props are shrunk to their cell
};

struct Sheet {
  std::string file;
  float cellW = 0.8f, cellH = 1.0f, figureY = 0.2f;  // world units; figures stand at figureY
  std::vector<std::string> rowNames, colNames;
  std::vector<std::vector<Cell>> rows;
};

const Color kBackground = Color::FromRGBA8(0x8B, 0xCB, 0x5A);

void DrawSheet(tk::Graphics& g, const Sheet& sheet, const std::filesystem::path& outDir) {
  // Rows may differ in length, so the widest one sets the column count.
  size_t cols = 0;
  for (const auto& r : sheet.rows) cols = std::max(cols, r.size());
  const float rows = float(sheet.rows.size());
  if (rows == 0 || cols == 0) return;
  // 1. A camera that fits the grid (plus a label band) into the target.
  const float labelW = 0.9f * sheet.cellW, headerH = 0.25f * sheet.cellH;
  const float worldW = labelW + float(cols) * sheet.cellW, worldH = headerH + rows * sheet.cellH;
  // The smaller ratio wins so that both directions fit: 13 columns and 9 rows of 0.8 × 1.0 cells
  // need 11.12 × 9.25 units, so a 1024 × 1024 target gives min(92.1, 110.7) = 92.1 pixels per
  // unit.
  const float ppu = std::min(float(g.Width()) / worldW, float(g.Height()) / worldH);
  tk::Camera2D cam;
  // Half the view height in world units; together with the position below it puts world (0, 0) in
  // the top left corner of the image.
  cam.orthoSize = float(g.Height()) / (2 * ppu);
  cam.position = {float(g.Width()) / (2 * ppu), -float(g.Height()) / (2 * ppu)};
  g.SetCamera(cam);
  g.BeginFrame(kBackground);
  tk::TextStyle label;
  // Scales with the cell but stays at least 12: 0.14 × 92.1 × 1.0 gives about 12.9.
  label.size = std::max(12.0f, 0.14f * ppu * sheet.cellH);
  label.outline = 2;
  label.align = tk::TextAlign::Center;
  for (size_t c = 0; c < sheet.colNames.size(); ++c) {
    Vec2 p = g.WorldToScreen({labelW + (float(c) + 0.5f) * sheet.cellW, -0.03f * sheet.cellH});
    g.DrawText(sheet.colNames[c], label, p);
  }
  // 2. The cells, each on its own object so that the figure's transform is the cell's.
  tk::Scene scene;
  for (size_t r = 0; r < sheet.rows.size(); ++r) {
    const float top = -headerH - float(r) * sheet.cellH;
    if (r < sheet.rowNames.size())
      g.DrawText(sheet.rowNames[r], label, g.WorldToScreen({labelW * 0.5f, top - 0.4f * sheet.cellH}));
    // Odd rows get a faint dark band, drawn before the cells so that the figures lie over it.
    if (r % 2 == 1)
      g.FillRect({labelW, top - sheet.cellH, float(cols) * sheet.cellW, sheet.cellH}, Color{0, 0, 0, 0.06f}, tk::Space::World);
    for (size_t c = 0; c < sheet.rows[r].size(); ++c) {
      const Cell& cell = sheet.rows[r][c];
      // Feet are centred in the column and raised from the cell's bottom by figureY of its height:
      // the first cell of a 0.8 × 1.0 sheet gives (0.72 + 0.4, -0.25 - 1 + 0.2) = (1.12, -1.05).
      const Vec2 foot{labelW + (float(c) + 0.5f) * sheet.cellW, top - sheet.cellH + sheet.figureY * sheet.cellH};
      if (!cell.image.empty()) {
        tk::SpriteDraw d;
        // Raised by half its height, so that the image stands on the foot line instead of being
        // centred on it.
        d.position = foot + Vec2{0, cell.imageSize.y * 0.5f};
        d.size = cell.imageSize;
        g.DrawSprite(cell.image, d);
        if (!cell.number.empty()) {
          tk::TextStyle num;
          // Text is sized in pixels, hence the ppu factor: a badge 0.51 high at 104.6 pixels per
          // unit gets a number about 29 high.
          num.size = cell.imageSize.y * 0.55f * ppu;
          num.bold = true;
          num.outline = std::max(2.0f, num.size * 0.08f);
          num.align = tk::TextAlign::Center;
          g.DrawText(cell.number, num, g.WorldToScreen(d.position + Vec2{0, cell.imageSize.y * 0.36f}));
        }
        continue;
      }
      if (cell.skeleton.empty()) continue;
      tk::GameObject* o = scene.CreateObject(cell.skeleton);
      // Props with a scale below 1 fill less of the cell, so they are lifted by 0.3 of its height.
      o->transform().SetLocalPosition(foot + Vec2{0, cell.scale < 1 ? 0.3f * sheet.cellH : 0});
      o->transform().SetLocalScale({cell.scale, cell.scale});
      auto* anim = o->AddComponent<tk::SkeletonAnimation>();
      anim->skeleton = cell.skeleton;
      anim->skin = cell.skin;
      anim->showParts = cell.show;
      anim->animation.clear();
      // A skeleton without data leaves its cell blank; the rest of the sheet is still drawn.
      if (!anim->Data()) continue;
      anim->SetAnimation(0, cell.animation, true);
      const tk::AnimationData* a = anim->State().CurrentAnimation(0);
      // A single step from the start to the chosen moment; without a current animation the step is
      // 0.
      anim->Advance(a ? a->duration * cell.at : 0);
      anim->Draw(g);
    }
  }
  g.EndFrame();
  auto saved = g.SavePng((outDir / sheet.file).string());
  if (!saved) tk::Log::Error("gallery", saved.error().ToString());
}

Cell Fig(const std::string& kind, const std::string& anim, float at = 0.45f) {
  Cell c;
  c.skeleton = "skeletons/" + kind;
  c.animation = anim;
  c.at = at;
  return c;
}

Sheet FiguresSheet() {
  Sheet s;
  s.file = "figures.png";
  s.colNames = {"idle", "walk", "run", "fight", "attack", "win", "lose", "die", "rescue", "shock", "jump", "fly", "idle3"};
  // One sample fraction per entry of colNames, matched by index: a new column needs a value here
  // too, or at[c] reads past the end.
  const std::vector<float> at = {0.5f, 0.25f, 0.25f, 0.9f, 0.5f, 0.45f, 0.5f, 0.55f, 0.2f, 0.1f, 0.5f, 0.5f, 0.3f};
  struct Row { const char* name; const char* kind; const char* suffix; };
  const Row rows[] = {{"Hero", "Hero", ""}, {"Creep", "HeroCreep", ""}, {"Creep 3", "HeroCreep", "_shield3"},
                      {"Enemy", "Enemy", ""}, {"Enemy 1", "Enemy", "_shield1"}, {"Enemy 2", "Enemy", "_shield2"},
                      {"Archer", "EnemyArcher", ""}, {"Archer 3", "EnemyArcher", "_archery3"}, {"Princess", "Princess", ""}};
  for (const Row& r : rows) {
    s.rowNames.push_back(r.name);
    std::vector<Cell> cells;
    for (size_t c = 0; c < s.colNames.size(); ++c) {
      // The suffix picks a variant of the animation: idle with _shield3 asks for idle_shield3.
      Cell cell = Fig(r.kind, s.colNames[c] + r.suffix, at[c]);
      if (s.colNames[c] == "rescue" || s.colNames[c] == "idle3") cell.show = {"rope"};
      cells.push_back(cell);
    }
    s.rows.push_back(cells);
  }
  return s;
}

Sheet SkinsSheet() {
  Sheet s;
  s.file = "skins.png";
  for (int i = 0; i < 12; ++i) s.colNames.push_back(std::to_string(i));
  s.rowNames = {"Hero", "0 and 2"};
  std::vector<Cell> hero, poisoned;
  // Even skins are shown in win2 and odd ones in idle, with the column number as the skin name.
  for (int i = 0; i < 12; ++i) {
    Cell c = Fig("Hero", i % 2 ? "idle" : "win2", 0.3f);
    c.skin = std::to_string(i);
    hero.push_back(c);
  }
  // Each kind takes two neighbouring cells, first in the default skin 0, then in skin 2, so the
  // four kinds fill 8 of the 12 columns.
  for (const char* kind : {"HeroCreep", "Enemy", "EnemyArcher", "Princess"}) {
    poisoned.push_back(Fig(kind, "idle"));
    Cell c = Fig(kind, "idle");
    c.skin = "2";
    poisoned.push_back(c);
  }
  s.rows = {hero, poisoned};
  s.cellW = 0.7f;
  s.cellH = 1.1f;
  return s;
}

Sheet BossesSheet() {
  Sheet s;
  s.file = "bosses.png";
  s.cellW = 1.9f;
  s.cellH = 2.0f;
  s.figureY = 0.12f;
  s.colNames = {"idle", "run", "attack", "attack0", "win", "shock", "die2", "die3"};
  s.rowNames = {"Boss", "Boss 2", "Dragon"};
  std::vector<Cell> boss, boss2, dragon;
  for (const auto& n : s.colNames) {
    boss.push_back(Fig("EnemyBoss", n, 0.45f));
    boss2.push_back(Fig("EnemyBoss2", n, 0.45f));
  }
  // The dragon has its own list of 8 animations, while the column captions name those of the
  // bosses: its second cell shows fly under the caption run.
  for (const char* n : {"idle", "fly", "fly1", "fly1_fire", "idle_fire", "shock", "win", "die"})
    dragon.push_back(Fig("Dragon", n, std::string(n) == "idle_fire" ? 0.7f : 0.4f));
  std::vector<Cell> skins;
  for (int i = 0; i < 8; ++i) {
    Cell c = Fig("EnemyBoss", "idle", 0.5f);
    c.skin = std::to_string(i);
    skins.push_back(c);
  }
  s.rowNames.push_back("skins 0-7");
  s.rows = {boss, boss2, dragon, skins};
  return s;
}

Sheet PropsSheet() {
  Sheet s;
  s.file = "props.png";
  s.cellW = 1.1f;
  s.cellH = 1.0f;
  s.figureY = 0.15f;
  s.rowNames = {"chest", "title", "badges", "items"};
  auto img = [](const std::string& path, Vec2 size, const std::string& number = "") {
    Cell c;
    c.image = path;
    c.imageSize = size;
    c.number = number;
    return c;
  };
  std::vector<Cell> chest = {Fig("TreasureChest", "idle"), Fig("TreasureChest", "chest_close_idle", 0.1f),
                             Fig("TreasureChest", "openchest", 0.6f), Fig("TreasureChest", "open_loop"),
                             Fig("TutorialHand", "click3", 0.6f), Fig("TutorialHand", "click_loop", 0.3f)};
  Cell logo = Fig("Logo", "logo_idle");
  logo.scale = 0.4f;
  Cell banner = Fig("Banner", "banner_idle");
  banner.scale = 0.33f;
  std::vector<Cell> title = {logo, banner};
  std::vector<Cell> badges = {img("art/badges/hero.svg", {0.8f, 0.51f}, "25"), img("art/badges/enemy.svg", {0.8f, 0.51f}, "18"),
                              img("art/badges/boss.svg", {1.1f, 0.61f}, "120"), img("art/badges/captive.svg", {0.8f, 0.51f}, "+5"),
                              img("art/badges/dragon.svg", {0.8f, 0.51f}, "-40")};
  std::vector<Cell> items = {img("art/pickups/food.svg", {0.4f, 0.4f}), img("art/pickups/shield.svg", {0.4f, 0.44f}),
                             img("art/figures/common/grave.svg", {0.4f, 0.44f}), img("art/icons/heart.svg", {0.4f, 0.36f}),
                             img("art/ui/coin.svg", {0.4f, 0.4f}), img("art/ui/gem.svg", {0.4f, 0.4f}),
                             img("art/ui/hint.svg", {0.4f, 0.4f}), img("art/ui/lock.svg", {0.4f, 0.4f})};
  s.rows = {chest, title, badges, items};
  return s;
}

}  // namespace

void RenderFigureGallery(tk::Graphics& g, const std::filesystem::path& outDir) {
  std::error_code ec;
  std::filesystem::create_directories(outDir, ec);
  if (ec) {
    tk::Log::Error("gallery", outDir.string() + ": cannot create the folder: " + ec.message());
    return;
  }
  // DrawSheet sets its own camera for each sheet, so the caller's is kept here.
  const tk::Camera2D saved = g.Camera();
  for (const Sheet& sheet : {FiguresSheet(), SkinsSheet(), BossesSheet(), PropsSheet()}) DrawSheet(g, sheet, outDir);
  g.SetCamera(saved);
}
