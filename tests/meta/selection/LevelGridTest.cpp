// The level grid: which cell is current, open or locked on a page, paging with wrap-around, the
// page text, and the swipe rule.
#include <gtest/gtest.h>

#include "meta/selection/LevelGrid.h"
#include "platform/core/Scene.h"
#include "platform/save/PreferenceStore.h"

namespace {
// Builds twelve cells, each with an image and a number text, before the grid is added. The grid
// gets its page text by hand but not its cells, so it has to find those itself. The closing tick
// lets the new components start before a test uses them.
struct GridScene {
  tk::Scene scene;
  LevelGrid* grid = nullptr;
  std::vector<LevelButton*> cells;
  tk::Text* pageText = nullptr;
  GridScene() {
    scene.MakeCurrent();
    tk::GameObject* root = scene.CreateObject("Grid");
    tk::GameObject* label = scene.CreateObject("PageText", root);
    pageText = label->AddComponent<tk::Text>();
    for (int i = 0; i < 12; ++i) {
      tk::GameObject* cell = scene.CreateObject("Level" + std::to_string(i + 1), root);
      cell->AddComponent<tk::Image>();
      tk::GameObject* number = scene.CreateObject("Number", cell);
      number->AddComponent<tk::Text>();
      cells.push_back(cell->AddComponent<LevelButton>());
    }
    grid = root->AddComponent<LevelGrid>();
    grid->pageText = pageText;
    scene.Tick(1 / 60.f);
  }
};
}  // namespace

TEST(LevelGrid, MarksCurrentOpenAndLockedCellsOfAPage) {
  GridScene s;
  ASSERT_EQ(s.grid->buttons.size(), 12u);
  // 12 levels reached of 275: page 0, the last cell is the current one.
  s.grid->SetUp(GameMode::Block, 275, 12, false, 0);
  // Levels count from zero while the text counts from one. With 12 reached, levels 0 to 11 are
  // open and the last of them, shown as "12", is current.
  EXPECT_EQ(s.cells[0]->state(), LevelButton::State::Unlocked);
  EXPECT_EQ(s.cells[11]->state(), LevelButton::State::Current);
  EXPECT_EQ(s.cells[11]->levelText->text, "12");
  // 275 levels at 12 a page fill 22 pages and leave 11 over, hence 23.
  EXPECT_EQ(s.pageText->text, "1/23");
  s.grid->Next();
  EXPECT_EQ(s.grid->current, 1);
  // Page 1 starts at level 1 * 12 + 0 = 12, which is shown as "13" and is the first one not yet
  // reached.
  EXPECT_EQ(s.cells[0]->level, 12);
  EXPECT_EQ(s.cells[0]->levelText->text, "13");
  EXPECT_EQ(s.cells[0]->state(), LevelButton::State::Locked);
  // The developer switch opens every cell.
  s.grid->SetUp(GameMode::Block, 275, 12, true, 1);
  EXPECT_EQ(s.cells[0]->state(), LevelButton::State::Unlocked);
}

// Going back from page 0 wraps to page 2, where six levels fill cells 0 to 5 and cell 6 is hidden.
// Going on wraps to page 0, which must show the hidden cells again.
TEST(LevelGrid, PagesWrapAndHideCellsPastTheLastLevel) {
  GridScene s;
  s.grid->SetUp(GameMode::Dungeon, 30, 5, false, 0);  // three pages: 12, 12, 6
  s.grid->Previous();
  EXPECT_EQ(s.grid->current, 2);
  EXPECT_EQ(s.pageText->text, "3/3");
  EXPECT_TRUE(s.cells[5]->gameObject()->activeSelf());
  EXPECT_FALSE(s.cells[6]->gameObject()->activeSelf());
  EXPECT_EQ(s.cells[0]->mode, GameMode::Dungeon);
  s.grid->Next();
  EXPECT_EQ(s.grid->current, 0);
  EXPECT_TRUE(s.cells[6]->gameObject()->activeSelf());
  EXPECT_EQ(s.cells[4]->state(), LevelButton::State::Current);
}

TEST(LevelGrid, SwipesOfMoreThanThirtyPixelsPage) {
  // A move of exactly 30 does nothing; 31 pages. Moving left (500 to 469) gives 1, the next page,
  // and moving right gives -1.
  struct Case { float from, to; int dir; };
  for (Case c : {Case{500, 470, 0}, Case{500, 530, 0}, Case{500, 469, 1}, Case{500, 531, -1}, Case{500, 100, 1}})
    EXPECT_EQ(LevelGrid::SwipeDirection(c.from, c.to), c.dir) << c.from << " -> " << c.to;
  GridScene s;
  // Forty levels make four pages, so a swipe that slipped through while paging is off would land
  // on page 2 and could not wrap back to 1 unnoticed.
  s.grid->SetUp(GameMode::Block, 40, 1, false, 0);
  s.grid->Swipe(500, 400);
  EXPECT_EQ(s.grid->current, 1);
  s.grid->swipeEnabled = false;  // the locked extra mode does not page
  s.grid->Swipe(500, 400);
  EXPECT_EQ(s.grid->current, 0 + 1);
}
