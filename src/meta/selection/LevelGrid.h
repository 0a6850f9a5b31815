// LevelGrid: the pages of a level grid, shared by the normal and the extra-mode panels. It
// holds the page's level buttons (levelPerPage of them), fills them for a page, writes the page
// text, shows the next/previous buttons, and pages on the buttons, on a swipe of more than 30
// pixels, or when its ScrollRect settles on another page. The buttons sit on the ScrollRect's
// current page slot, so a swipe slides the grid like a strip of pages.
// Scene object (the "Grid" of a panel); the owning panel calls SetUp/SetPage; lives as long as it.
#pragma once
#include <functional>
#include <vector>

#include "meta/selection/LevelButton.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Signal.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

class LevelGrid : public tk::Component {
  TK_COMPONENT(LevelGrid, tk::Component)
 public:
  static constexpr float kSwipePixels = 30;

  std::vector<tk::Ref<LevelButton>> buttons;  // the page's cells; the LevelButton children when empty
  int levelPerPage = 12;
  int current = 0;  // page index
  tk::Ref<tk::ScrollRect> scroll;            // optional: the sliding strip of pages
  tk::Ref<tk::RectTransform> page;           // the object holding the buttons, moved page by page
  tk::Ref<tk::GameObject> nextButton, previousButton;
  tk::Ref<tk::Text> pageText;
  bool swipeEnabled = true;
  tk::Vec2 pos;  // touch start, screen pixels

  // The grid's content: the mode, its level count, the reached level R (1-based; the current
  // cell), and whether every cell is open (the developer switch).
  void SetUp(GameMode mode, int count, int reached, bool allOpen, int startPage);
  // Pages; past the last wraps to 0, before 0 to the last. Refills the cells.
  void Next();
  void Previous();
  void SetPage(int p);
  int PageCount() const;
  // The swipe rule: +1 (next) for a move to the left of more than 30 px, -1 for one to the
  // right, else 0.
  static int SwipeDirection(float startX, float endX);
  // A completed swipe, in screen pixels (the pointer does this through Update).
  void Swipe(float startX, float endX);
  // Which cell shows which level, for a page: the buttons past the count are hidden.
  void Fill();

  void Awake() override;
  void Start() override;
  void Update() override;

 private:
  void Bind();
  void PlaceOnPage();
  GameMode mode_ = GameMode::Block;
  int count_ = 0, reached_ = 0;
  bool allOpen_ = false;
  bool pointerDown_ = false;
  int swipeStartPage_ = 0;
  bool settling_ = false;  // a page change this grid asked of the scroll area
  tk::Connection pageChanged_;
  uint64_t releaseFrame_ = ~uint64_t(0);
};
