// LevelMergeData: one merge level's record in the merge data asset: the board's size, its cell
// types column by column (id = row + height × column; 0 empty, 1 hero, 2 to 4 an obstacle), the
// start cell, the boss's health and the power of one hero cell.
//
// A value; LevelMergeScripableObject owns the records of the asset. FromJson refuses a record
// the board cannot play (no size, a start cell outside the board or not a hero cell, a board
// larger than kMaxWidth × kMaxHeight); a short `data` or an unknown cell type leaves those cells
// empty and is reported in `warnings`.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Result.h"
#include "platform/core/TypeInfo.h"

struct LevelMergeData {
  // The board of the main scene has 6 columns of 5 cells.
  static constexpr int kMaxWidth = 6;
  static constexpr int kMaxHeight = 5;
  static constexpr int kEmpty = 0, kHero = 1, kLastObstacle = 4;

  int level = 0;
  std::vector<int> data;  // cell types by id, width × height of them once loaded
  int width = 0;
  int height = 0;
  int firstCell = -1;
  int bossHealth = 100;
  int heroHealth = 0;

  // The record at `field` ("datas[2]") of `file`; cells it cannot show are left empty and named
  // in `warnings` when given.
  static tk::Result<LevelMergeData> FromJson(const tk::Json& j, std::string_view file, const std::string& field,
                                             std::vector<tk::Error>* warnings = nullptr);
  tk::Json ToJson() const;

  int Cells() const { return width * height; }
  int TypeAt(int id) const { return id >= 0 && id < int(data.size()) ? data[size_t(id)] : kEmpty; }
  int Column(int id) const { return height > 0 ? id / height : 0; }
  int Row(int id) const { return height > 0 ? id % height : 0; }
  // Whether cells `a` and `b` share a side on the board.
  bool Neighbours(int a, int b) const;
  int HeroCells() const;
  // Why `chain` (cell ids, start cell first) is not a chain the player can drag; "" when it is.
  std::string ChainFault(const std::vector<int>& chain) const;
  // The hero's power with a chain of `length` cells beats the boss (equal powers lose).
  bool Wins(int length) const { return length * heroHealth > bossHealth; }
  // The longest chain the board allows from its start cell (a search over the hero cells).
  int LongestChain() const;
};
