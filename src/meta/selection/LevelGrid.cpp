/*
 * Maps a page number to level cells and keeps the scroll area, the page object and the cells on
 * the same page. SetUp stores the counts and goes through SetPage, which wraps the number, refills
 * the cells, moves the page object and then moves the scroll area. Page changes also arrive from
 * the scroll area's signal and from the pointer in Update. The flags settling_ and pointerDown_
 * and the release frame decide which of these sources is obeyed.
 */
#include "meta/selection/LevelGrid.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/input/Input.h"

TK_REGISTER_COMPONENT(LevelGrid) {
  t.Field("buttons", &LevelGrid::buttons).Field("levelPerPage", &LevelGrid::levelPerPage);
  t.Field("current", &LevelGrid::current).Field("scroll", &LevelGrid::scroll).Field("page", &LevelGrid::page);
  t.Field("nextButton", &LevelGrid::nextButton).Field("previousButton", &LevelGrid::previousButton);
  t.Field("pageText", &LevelGrid::pageText).Field("swipeEnabled", &LevelGrid::swipeEnabled);
  t.Op("Next", &LevelGrid::Next).Op("Previous", &LevelGrid::Previous).Op("SetPage", &LevelGrid::SetPage);
  t.Op("PageCount", &LevelGrid::PageCount).Op("Swipe", &LevelGrid::Swipe);
  t.StaticOp("SwipeDirection", &LevelGrid::SwipeDirection);
}

void LevelGrid::Awake() { Bind(); }

void LevelGrid::Bind() {
  // A list that is already filled is kept together with its levelPerPage, which also makes
  // repeated calls harmless.
  if (!buttons.empty()) return;
  std::vector<LevelButton*> found;
  std::function<void(tk::GameObject*)> walk = [&](tk::GameObject* o) {
    // Depth-first child order becomes cell order, and so decides which button shows which level.
    // The walk does not look inside a button it has found.
    for (auto& child : o->children()) {
      if (auto* b = child->GetComponent<LevelButton>()) found.push_back(b);
      else walk(child.get());
    }
  };
  walk(gameObject());
  for (LevelButton* b : found) buttons.emplace_back(b);
  if (!buttons.empty()) levelPerPage = int(buttons.size());
}

void LevelGrid::Start() {
  if (scroll && !pageChanged_.Connected())
    pageChanged_ = scroll->pageChanged.Connect([this](int p) {
      // Signals raised by this grid's own SetPage, or while the finger is still down, must not
      // change the page.
      if (settling_ || pointerDown_) return;
      // The scroll area's own settle right after a release: the swipe rule has decided already.
      if (releaseFrame_ == scene()->time().frameCount) {
        if (p != current) {
          settling_ = true;
          scroll->SetPage(current);
          settling_ = false;
        }
        return;
      }
      // Unlike SetPage this clamps instead of wrapping, so an overshoot at the last page stays
      // there.
      current = std::clamp(p, 0, PageCount() - 1);
      Fill();
      PlaceOnPage();
    });
}

// Rounds up: with 12 per page, 24 levels give 23 / 12 + 1 = 2 pages and 25 give 3. An empty grid
// still has one page, so SetPage never divides by zero.
int LevelGrid::PageCount() const { return count_ <= 0 ? 1 : (count_ - 1) / std::max(1, levelPerPage) + 1; }

void LevelGrid::SetUp(GameMode mode, int count, int reached, bool allOpen, int startPage) {
  Bind();
  mode_ = mode;
  count_ = count;
  reached_ = reached;
  allOpen_ = allOpen;
  const bool paged = count_ > levelPerPage;
  if (nextButton) nextButton->SetActive(paged);
  if (previousButton) previousButton->SetActive(paged);
  if (scroll) {
    // The scroll area needs its page count and content width before SetPage below asks it to move
    // to a page.
    scroll->pageCount = PageCount();
    if (scroll->content && page)
      scroll->content->SetSizeDelta({page->sizeDelta.x * float(PageCount()), scroll->content->sizeDelta.y});
  }
  SetPage(startPage);
}

void LevelGrid::SetPage(int p) {
  const int pages = PageCount();
  // The second modulo handles negatives: with 3 pages, -1 becomes (-1 + 3) % 3 = 2, and 3 becomes
  // 0.
  current = ((p % pages) + pages) % pages;
  Fill();
  PlaceOnPage();
  if (scroll) {
    settling_ = true;
    scroll->SetPage(current);
    settling_ = false;
  }
}

void LevelGrid::Next() { SetPage(current + 1); }
void LevelGrid::Previous() { SetPage(current - 1); }

int LevelGrid::SwipeDirection(float startX, float endX) {
  const float dx = endX - startX;
  if (std::fabs(dx) <= kSwipePixels) return 0;
  return dx < 0 ? 1 : -1;  // a move to the left shows the next page
}

void LevelGrid::Swipe(float startX, float endX) {
  if (!swipeEnabled) return;
  // Decided from the page the touch started on, whatever the scroll area settled on meanwhile.
  const int dir = SwipeDirection(startX, endX);
  // A short move gives direction 0 and so returns to the page where the touch began.
  SetPage(swipeStartPage_ + dir);
}

void LevelGrid::Fill() {
  const int pages = PageCount();
  if (pageText) pageText->SetText(std::to_string(current + 1) + "/" + std::to_string(pages));
  for (int i = 0; i < int(buttons.size()); ++i) {
    LevelButton* b = buttons[size_t(i)].get();
    if (!b) continue;
    // Page 2 with 12 cells puts level index 27 in the fourth cell, shown as level 28.
    const int k = current * levelPerPage + i;
    b->gameObject()->SetActive(k < count_);
    if (k >= count_) continue;
    LevelButton::State s = LevelButton::State::Locked;
    // Tested first because the reached level also passes the next test; it stays marked as current
    // even when all cells are open.
    if (k + 1 == reached_) s = LevelButton::State::Current;
    else if (k + 1 <= reached_ || allOpen_) s = LevelButton::State::Unlocked;
    b->SetUp(k, mode_, s);
  }
}

void LevelGrid::PlaceOnPage() {
  if (!page || !scroll) return;
  // On page 2 of a 600-wide page the buttons sit at x = 1200, the slot the scroll area shows then.
  page->SetAnchoredPosition({page->sizeDelta.x * float(current), page->anchoredPosition.y});
}

void LevelGrid::Update() {
  if (tk::Input::GetMouseButtonDown()) {
    pointerDown_ = true;
    pos = tk::Input::mousePosition();
    swipeStartPage_ = current;
  }
  if (pointerDown_ && tk::Input::GetMouseButtonUp()) {
    pointerDown_ = false;
    // Marks this frame so that the pageChanged handler puts the scroll area back on the page
    // chosen here, also after a move too short to be a swipe.
    releaseFrame_ = scene()->time().frameCount;
    if (SwipeDirection(pos.x, tk::Input::mousePosition().x) != 0) Swipe(pos.x, tk::Input::mousePosition().x);
  }
}
