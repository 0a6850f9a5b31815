// The writes a browser page kept while their copy to IndexedDB was under way are written again,
// in order, at the next start: the last write of a key wins, deletions and clears stay done, and
// a damaged list writes nothing wrong.
#include "platform/save/BrowserSaves.h"

#include <gtest/gtest.h>

#include "platform/save/PreferenceStore.h"

namespace {

TEST(BrowserSaves, KeptWritesApplyInOrder) {
  auto store = tk::PreferenceStore::OpenInMemory();
  store->SetInt("Old", 1);
  store->SetString("Gone", "x");
  const int n = tk::BrowserSaves::Apply(*store, R"([
    {"k": "TotalUnlockedLevel_Block", "i": 2},
    {"k": "Name", "s": "first"},
    {"k": "Gone", "d": true},
    {"k": "Name", "s": "second"},
    {"k": "TotalUnlockedLevel_Block", "i": 3}
  ])");
  EXPECT_EQ(n, 5);
  EXPECT_EQ(store->GetInt("TotalUnlockedLevel_Block", 0), 3);
  EXPECT_EQ(store->GetString("Name", ""), "second");
  EXPECT_FALSE(store->HasKey("Gone"));
  EXPECT_EQ(store->GetInt("Old", 0), 1) << "keys the list does not name stay";
}

TEST(BrowserSaves, ClearDeletesWhatCameBefore) {
  auto store = tk::PreferenceStore::OpenInMemory();
  store->SetInt("Before", 1);
  EXPECT_EQ(tk::BrowserSaves::Apply(*store, R"([{"k": "A", "i": 1}, {"c": true}, {"k": "B", "i": 2}])"), 3);
  EXPECT_FALSE(store->HasKey("Before"));
  EXPECT_FALSE(store->HasKey("A"));
  EXPECT_EQ(store->GetInt("B", 0), 2);
}

TEST(BrowserSaves, DamagedListsWriteNothingWrong) {
  struct Case {
    const char* kept;
    int written;
  };
  const Case cases[] = {
      {"not json", 0},
      {R"({"k": "A", "i": 1})", 0},                             // not a list
      {R"([{"k": "A"}, {"i": 4}, 7, {"k": 3, "i": 1}])", 0},     // no value, no key, no object, a number as key
      {R"([{"k": "A", "i": 4294967296}, {"k": "A", "i": 1.5}])", 0},  // not a 32-bit integer
      {R"([{"k": "A", "i": "12"}, {"k": "B", "i": 5}])", 1},     // the good entry after a bad one
  };
  for (const Case& c : cases) {
    auto store = tk::PreferenceStore::OpenInMemory();
    store->SetInt("A", 9);
    EXPECT_EQ(tk::BrowserSaves::Apply(*store, c.kept), c.written) << c.kept;
    EXPECT_EQ(store->GetInt("A", 0), 9) << c.kept;
  }
}

}  // namespace
