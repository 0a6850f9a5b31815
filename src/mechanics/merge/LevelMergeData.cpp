/*
 * Turns merge records from and to JSON and answers questions about chains on their boards.
 * FromJson first reads the numbers, then checks the board's size, fills the cells and finally
 * checks the start cell against them; each stage relies on the one before. ChainFault judges a
 * given chain and LongestChain searches for the best one, both moving from firstCell between hero
 * cells that share a side.
 */
#include "mechanics/merge/LevelMergeData.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

namespace {
tk::Result<int> IntField(const tk::Json& j, const char* name, std::string_view file, const std::string& at,
                         std::optional<int> fallback = std::nullopt) {
  auto it = j.find(name);
  if (it == j.end()) {
    // The fallback covers only an absent field; one that is present but not a whole number is
    // still an error.
    if (fallback) return *fallback;
    return tk::Error{std::string(file), at + "." + name, "missing"};
  }
  if (!it->is_number_integer()) return tk::Error{std::string(file), at + "." + name, "must be a whole number"};
  return it->get<int>();
}
}  // namespace

tk::Result<LevelMergeData> LevelMergeData::FromJson(const tk::Json& j, std::string_view file, const std::string& at,
                                                    std::vector<tk::Error>* warnings) {
  const std::string f(file);
  if (!j.is_object()) return tk::Error{f, at, "a merge record must be an object"};
  LevelMergeData d;
  auto level = IntField(j, "level", file, at);
  auto width = IntField(j, "width", file, at);
  auto height = IntField(j, "height", file, at);
  // A missing firstCell becomes -1, which the range check further down then refuses.
  auto first = IntField(j, "firstCell", file, at, -1);
  auto boss = IntField(j, "bossHealth", file, at, 100);
  auto hero = IntField(j, "heroHealth", file, at);
  for (auto* r : {&level, &width, &height, &first, &boss, &hero})
    if (!*r) return r->error();
  d.level = *level, d.width = *width, d.height = *height, d.firstCell = *first, d.bossHealth = *boss, d.heroHealth = *hero;
  if (d.width < 1 || d.height < 1)
    return tk::Error{f, at + ".width", "the board needs at least one column and one row, not " + std::to_string(d.width) +
                                           " × " + std::to_string(d.height)};
  // Checked before `data` is sized, which holds Cells() to at most 6 × 5 = 30.
  if (d.width > kMaxWidth || d.height > kMaxHeight)
    return tk::Error{f, at + ".width", std::to_string(d.width) + " × " + std::to_string(d.height) +
                                           " is larger than the board's " + std::to_string(kMaxWidth) + " × " +
                                           std::to_string(kMaxHeight) + " cells"};
  if (d.heroHealth < 1) return tk::Error{f, at + ".heroHealth", "must be at least 1"};
  auto cells = j.find("data");
  if (cells == j.end() || !cells->is_array()) return tk::Error{f, at + ".data", "must be a list of cell types"};
  auto warn = [&](const std::string& field, const std::string& message) {
    if (warnings) warnings->push_back({f, field, message});
  };
  // Every cell starts empty, so whatever the loop skips or never reaches stays empty. On a 4 × 4
  // board with 14 entries, ids 14 and 15 do; entries beyond width × height are not read.
  d.data.assign(size_t(d.Cells()), kEmpty);
  if (int(cells->size()) < d.Cells())
    warn(at + ".data", "holds " + std::to_string(cells->size()) + " cells, fewer than width × height (" +
                           std::to_string(d.Cells()) + "); the rest stay empty");
  for (int id = 0; id < d.Cells() && id < int(cells->size()); ++id) {
    const tk::Json& c = (*cells)[size_t(id)];
    // Anything but a whole number becomes -1, which is below kEmpty and so takes the same path as
    // an unknown type.
    const int type = c.is_number_integer() ? c.get<int>() : -1;
    if (type < kEmpty || type > kLastObstacle) {
      warn(at + ".data[" + std::to_string(id) + "]", "unknown cell type " + c.dump() + " (0 empty, 1 hero, 2 to " +
                                                         std::to_string(kLastObstacle) + " obstacle); left empty");
      continue;
    }
    d.data[size_t(id)] = type;
  }
  if (d.firstCell < 0 || d.firstCell >= d.Cells())
    return tk::Error{f, at + ".firstCell", "cell " + std::to_string(d.firstCell) + " is outside the " +
                                               std::to_string(d.width) + " × " + std::to_string(d.height) + " board"};
  // Works on the filled cells, so a start cell whose type was unknown, and was therefore left
  // empty, refuses the whole record.
  if (d.TypeAt(d.firstCell) != kHero)
    return tk::Error{f, at + ".firstCell", "cell " + std::to_string(d.firstCell) + " is not a hero cell"};
  return d;
}

tk::Json LevelMergeData::ToJson() const {
  return {{"level", level}, {"data", data}, {"width", width}, {"height", height},
          {"firstCell", firstCell}, {"bossHealth", bossHealth}, {"heroHealth", heroHealth}};
}

bool LevelMergeData::Neighbours(int a, int b) const {
  if (a < 0 || b < 0 || a >= Cells() || b >= Cells()) return false;
  // The distance is taken in columns and rows because consecutive ids need not touch. With height
  // 4, ids 3 and 4 are (column 0, row 3) and (column 1, row 0), a distance of 1 + 3 = 4, while ids
  // 3 and 7 are 1 apart.
  return std::abs(Column(a) - Column(b)) + std::abs(Row(a) - Row(b)) == 1;
}

int LevelMergeData::HeroCells() const { return int(std::count(data.begin(), data.end(), kHero)); }

std::string LevelMergeData::ChainFault(const std::vector<int>& chain) const {
  if (chain.empty()) return "the chain is empty";
  if (chain[0] != firstCell) return "starts at cell " + std::to_string(chain[0]) + ", not the start cell " + std::to_string(firstCell);
  for (size_t i = 0; i < chain.size(); ++i) {
    const int id = chain[i];
    // TypeAt gives empty for an id outside `data`, so negative ids fail here too, before
    // Neighbours is asked.
    if (TypeAt(id) != kHero || id >= Cells()) return "cell " + std::to_string(id) + " is not a hero cell";
    // Searches only the part of the chain before position i, so a cell is not compared with
    // itself.
    if (std::find(chain.begin(), chain.begin() + long(i), id) != chain.begin() + long(i))
      return "cell " + std::to_string(id) + " is chained twice";
    if (i > 0 && !Neighbours(chain[i - 1], id))
      return "cell " + std::to_string(id) + " is not next to cell " + std::to_string(chain[i - 1]);
  }
  return "";
}

int LevelMergeData::LongestChain() const {
  if (TypeAt(firstCell) != kHero) return 0;
  std::vector<bool> used(size_t(Cells()), false);
  int best = 0;
  // Depth-first search over paths that use no cell twice. On a 2 × 2 board of heroes starting at
  // 0, the first path tried is 0, 1, 3, 2, which gives 4. Every path is followed to its end, so
  // the work climbs steeply with the number of connected hero cells.
  std::function<void(int, int)> walk = [&](int id, int length) {
    used[size_t(id)] = true;
    best = std::max(best, length);
    const int c = Column(id), r = Row(id);
    const int steps[4][2] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};
    for (auto& s : steps) {
      const int nc = c + s[0], nr = r + s[1];
      if (nc < 0 || nr < 0 || nc >= width || nr >= height) continue;
      const int next = nr + height * nc;
      if (!used[size_t(next)] && TypeAt(next) == kHero) walk(next, length + 1);
    }
    // Frees the cell on the way back, so that other paths may pass through it; without this the
    // result would depend on the order of the steps.
    used[size_t(id)] = false;
  };
  walk(firstCell, 1);
  return best;
}
