#include "tools/LevelSolver.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <cmath>
#include <functional>
#include <limits>
#include <sstream>
#include <unordered_map>

#include "battle/CharacterGroup.h"
#include "battle/GroupManager.h"
#include "flow/GameController.h"
#include "flow/LevelManager.h"
#include "mechanics/castles/Castle.h"
#include "mechanics/castles/CastleManager.h"
#include "mechanics/castles/Floor.h"
#include "mechanics/connect/ConnectNode.h"
#include "mechanics/connect/TopHook.h"
#include "mechanics/levels/LevelMap.h"
#include "mechanics/merge/Cell.h"
#include "mechanics/merge/MergeLevelController.h"
#include "mechanics/merge/MergeManager.h"
#include "mechanics/pathfinding/AINavMeshGenerator.h"
#include "mechanics/pins/TouchPin.h"
#include "mechanics/platforms/Platform.h"
#include "mechanics/platforms/PlatformManager.h"
#include "platform/automation/ScriptRunner.h"
#include "platform/core/Assets.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneLoader.h"
#include "platform/physics/Collider2D.h"
#include "platform/runtime/Runtime.h"
#include "ui/GameUI.h"
#include "ui/ScreenQuery.h"
#include "ui/framework/Panel.h"

namespace tktools {

namespace {

std::string Num(float v) {
  std::ostringstream s;
  s << std::round(v * 1000.f) / 1000.f;
  return s.str();
}

std::string Point(tk::Vec2 p) { return Num(p.x) + " " + Num(p.y); }

// The path of `o` below `root` ("Pins/Pin2"); its own name when it is not below.
std::string RelativePath(const tk::GameObject& o, const tk::GameObject* root) {
  std::string path = o.name;
  for (const tk::GameObject* p = o.parent(); p && p != root; p = p->parent()) path = p->name + "/" + path;
  return path;
}

// Where a finger taps an object: the centre of its first collider, else its position.
tk::Vec2 TapPoint(const tk::GameObject& o) {
  if (auto* col = o.GetComponent<tk::Collider2D>()) return o.transform().TransformPoint(col->offset);
  return o.transform().position();
}

// What the search sees of a play after each move.
struct Observation {
  Ending ending = Ending::Open;
  std::vector<Move> moves;
  std::string key;
};

}  // namespace

std::string Move::Script() const {
  if (points.size() == 1) return "tap " + Point(points[0]) + "\n";
  std::string s = "down " + Point(points.front()) + "\n";
  for (size_t i = 1; i < points.size(); ++i) s += "move " + Point(points[i]) + "\n";
  return s + "wait 0.4\nup " + Point(points.back()) + "\n";
}

const char* EndingName(Ending e) {
  switch (e) {
    case Ending::Won: return "won";
    case Ending::Lost: return "lost";
    case Ending::Stuck: return "stuck";
    default: return "open";
  }
}

bool SolveResult::OffersChoice() const {
  for (const SolveNode& n : nodes) {
    int live = 0;
    for (int next : n.next) live += next >= 0;
    if (live >= 2) return true;
  }
  return false;
}

std::vector<Move> SolveResult::ShortestWin() const {
  std::vector<Move> out;
  if (nodes.empty() || Root().shortestWin < 0) return out;
  for (int at = 0; nodes[at].ending == Ending::Open;) {
    const SolveNode& n = nodes[at];
    for (size_t i = 0; i < n.moves.size(); ++i)
      if (n.next[i] >= 0 && nodes[n.next[i]].shortestWin == n.shortestWin - 1) {
        out.push_back(n.moves[i]);
        at = n.next[i];
        break;
      }
  }
  return out;
}

std::vector<Move> SolveResult::SequenceEnding(Ending e) const {
  std::vector<Move> path;
  std::vector<bool> seen(nodes.size(), false);
  std::function<bool(int)> find = [&](int at) {
    if (nodes[at].ending == e) return true;
    if (nodes[at].ending != Ending::Open || seen[at]) return false;
    seen[at] = true;
    const SolveNode& n = nodes[at];
    for (size_t i = 0; i < n.moves.size(); ++i) {
      if (n.next[i] < 0) continue;
      path.push_back(n.moves[i]);
      if (find(n.next[i])) return true;
      path.pop_back();
    }
    return false;
  };
  if (nodes.empty() || !find(0)) path.clear();
  return path;
}

std::optional<double> SolveResult::Difficulty() const {
  if (nodes.empty() || Root().wins == 0 || Root().winChance <= 0) return std::nullopt;
  const double bits = -std::log2(Root().winChance);
  return bits > 0 ? bits : 0.0;  // no "-0" when every sequence wins
}

int SolveResult::DecisiveDepth() const {
  std::vector<Move> win = ShortestWin();
  int at = 0, depth = 0;
  for (const Move& m : win) {
    if (nodes[at].decided) return depth;
    const SolveNode& n = nodes[at];
    for (size_t i = 0; i < n.moves.size(); ++i)
      if (n.moves[i].label == m.label && n.next[i] >= 0) {
        at = n.next[i];
        break;
      }
    ++depth;
  }
  return depth;
}

Ending SolveResult::Follow(const std::vector<std::vector<tk::Vec2>>& inputs, std::string& why) const {
  if (nodes.empty()) return Ending::Open;
  int at = 0;
  for (size_t step = 0; step < inputs.size(); ++step) {
    const SolveNode& n = nodes[at];
    if (n.ending != Ending::Open) {
      why = "the level has ended (" + std::string(EndingName(n.ending)) + ") before input " + std::to_string(step + 1);
      return Ending::Open;
    }
    const auto& in = inputs[step];
    int best = -1;
    float bestDistance = 0.6f;
    for (size_t i = 0; i < n.moves.size(); ++i) {
      const Move& m = n.moves[i];
      if ((m.points.size() == 1) != (in.size() == 1)) continue;
      float d = tk::Vec2::Distance(m.points.front(), in.front());
      if (in.size() > 1) d = std::max(d, tk::Vec2::Distance(m.points.back(), in.back()));
      // A drag through as many points as the move's follows its whole way (a merge chain: the
      // same ends may hold chains through other cells).
      if (in.size() > 2 && in.size() == m.points.size())
        for (size_t k = 1; k + 1 < in.size(); ++k) d = std::max(d, tk::Vec2::Distance(m.points[k], in[k]));
      if (in.size() == 1)
        for (tk::Vec2 p : m.also) d = std::min(d, tk::Vec2::Distance(p, in.front()));
      if (d < bestDistance) {
        bestDistance = d;
        best = int(i);
      }
    }
    if (best < 0) {
      why = "input " + std::to_string(step + 1) + " at " + Point(in.front()) + " is none of the moves offered";
      return Ending::Open;
    }
    if (n.next[best] < 0) continue;  // a move that changes nothing (a jam)
    at = n.next[best];
  }
  return nodes[at].ending;
}

std::vector<std::vector<tk::Vec2>> ScriptInputs(const std::string& script) {
  std::vector<std::vector<tk::Vec2>> out;
  std::istringstream lines(script);
  std::string line;
  std::vector<tk::Vec2> drag;
  while (std::getline(lines, line)) {
    std::istringstream words(line);
    std::string command;
    tk::Vec2 p;
    if (!(words >> command >> p.x >> p.y)) continue;
    if (command == "tap") out.push_back({p});
    if (command == "down") drag = {p};
    if (command == "move" && !drag.empty()) drag.push_back(p);
    if (command == "up" && !drag.empty()) {
      drag.push_back(p);
      out.push_back(drag);
      drag.clear();
    }
  }
  return out;
}

// One level being played over and over.
struct LevelSolver::Play {
  LevelSolver& solver;
  std::string mode;
  int number = 0;
  const SolveLimits& limits;
  bool merge = false;  // a merge record's board, no level file
  bool setUpDirect = false;  // the board is started as its proof starts it (past the catalogue)
  long plays = 0;
  long frames = 0;
  double frameSeconds = 0;  // wall time spent advancing frames

  GameController* Control() const { return GameController::Instance; }
  LevelMap* Map() const { return LevelManager::Instance ? LevelManager::Instance->selectedLevelMap.get() : nullptr; }
  tk::GameObject* Content() const {
    LevelMap* map = Map();
    if (!map) return nullptr;
    return map->content ? map->content.get() : map->gameObject();
  }
  std::string Kind() const { return Map() ? Map()->Kind().Name() : ""; }

  void Frames(int n) {
    const auto started = std::chrono::steady_clock::now();
    for (int i = 0; i < n; ++i) solver.rt_->AdvanceFrame();
    frames += n;
    frameSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  }
  int Run(const std::string& script) {
    std::ostringstream out, err;
    tk::ScriptRunner runner(*solver.rt_, out, err);
    return runner.Run(script, "solver");
  }

  // Closes what the last play left open (its result screen, an ad) as the player's buttons would.
  void ClearScreens() {
    if (Control() && Control()->isLevelDone)
      for (int f = 0; f < 600 && Control()->IsOutcomePending(); ++f) Frames(1);
    std::vector<Panel*> open;
    for (auto& root : solver.rt_->scene().roots())
      for (Panel* p : root->GetComponentsInChildren<Panel>())
        if (p != GameUI::Instance) open.push_back(p);
    if (open.empty()) return;
    for (Panel* p : open) p->Hide();
    Frames(60);
    for (auto& root : solver.rt_->scene().roots())
      for (Panel* p : root->GetComponentsInChildren<Panel>())
        if (p != GameUI::Instance) p->Deactive();
  }

  // A fresh play of the level; false when the level controller did not start it.
  bool Start(std::string& why) {
    if (limits.freshGame && plays > 0) {
      if (!solver.StartGame()) {
        why = "the game did not start again: " + solver.error_;
        return false;
      }
    }
    ++plays;
    ClearScreens();
    std::string setup = "pref-set-int TotalUnlockedLevel_Block " + std::to_string(mode == "Block" ? number : 13) + "\n";
    if (mode != "Block") setup += "pref-set-int TotalUnlockedLevel_" + mode + " " + std::to_string(number) + "\n";
    // A level never won before ("01": no stars, open): a replay of a won level does not move the progress on, and the
    // progress is how the search tells a win.
    setup += "pref-set-str Stats_" + std::to_string(number) + "_" + mode + " \"01\"\n";
    const std::string setUp = "call @GameController SetUp " + std::to_string(number) + " " + mode + " false false\n";
    setup += setUpDirect ? setUp : "call @Controller PlayChallenge " + std::to_string(number) + " " + mode + "\n";
    // Every play draws the same random numbers, so that a sequence ends the same way whenever it
    // is replayed (figures' steps and some fights draw them).
    tk::Random::Global().Seed(1);
    if (Run(setup) != 0 || !Control()) {
      why = "the main scene has no level controller";
      return false;
    }
    // The controller opens the level over a short transition (the proofs wait 2 s too).
    Frames(120);
    // A merge board the catalogue does not reach (a fixture's) starts as its proof starts it.
    if (merge && !setUpDirect && Control() && Control()->currentLevel != number) {
      ClearScreens();  // the end-of-content dialog it opened instead
      Run(setUp);
      Frames(60);
      setUpDirect = true;
    }
    if (!Map() || Control()->isLevelDone || Control()->currentLevel != number) {
      why = "the level controller did not start it (see the game's log)";
      return false;
    }
    const auto shown = ScreenQuery::ShownIn(solver.rt_->scene());
    if (shown != std::vector<std::string>{"Level"}) {
      why = "the level did not come up alone on the screen (shown:";
      for (auto& name : shown) why += " " + name;
      why += ")";
      return false;
    }
    return true;
  }

  MergeManager* Board() const {
    tk::GameObject* c = Content();
    MergeManager* board = c ? c->GetComponentInChildren<MergeManager>() : nullptr;
    return board ? board : MergeManager::Instance;
  }

  // Every chain a finger can drag on the merge board from its start cell through neighbouring
  // hero cells, two cells or more (released, each is one sequence). Stops past the sequence cap.
  void MergeChains(std::vector<Move>& out) const {
    MergeManager* board = Board();
    if (!board) return;
    Cell* start = nullptr;
    for (auto& cell : board->cells)
      if (cell && cell->gameObject()->activeInHierarchy() && cell->isStart) start = cell.get();
    if (!start) return;
    std::vector<Cell*> chain{start};
    std::function<void()> grow = [&] {
      if (long(out.size()) > limits.maxSequences) return;
      if (chain.size() >= 2) {
        Move m;
        m.label = "Chain";
        for (Cell* cell : chain) {
          m.label += (cell == start ? " " : "-") + std::to_string(cell->id);
          m.points.push_back(cell->transform().position());
        }
        out.push_back(std::move(m));
      }
      for (auto& next : chain.back()->connectedCells) {
        Cell* n = next.get();
        if (!n || n->type != LevelMergeData::kHero || !n->gameObject()->activeInHierarchy()) continue;
        if (std::find(chain.begin(), chain.end(), n) != chain.end()) continue;
        chain.push_back(n);
        grow();
        chain.pop_back();
      }
    };
    grow();
  }

  GroupManager* Groups() const {
    tk::GameObject* c = Content();
    return c ? c->GetComponentInChildren<GroupManager>() : nullptr;
  }

  // The level takes the player's input now.
  bool Ready() const {
    GameController* gc = Control();
    tk::GameObject* c = Content();
    if (!gc || !c) return false;
    GroupManager* gm = Groups();
    const std::string kind = Kind();
    if (kind == "castle") {
      auto* cm = c->GetComponentInChildren<CastleManager>();
      return cm && cm->CanTap();
    }
    if (kind == "merge") {
      MergeManager* board = Board();
      return board && board->CanTouch() && board->list.empty();
    }
    if (!gc->canDrawPin) return false;
    if (kind == "route") {
      // The route's own gate (as a finger meets it): the registry may still count a walk onto an
      // empty platform as moving long after the heroes stand there.
      auto* pm = c->GetComponentInChildren<PlatformManager>();
      return pm && pm->canMove && PlatformManager::InputOpen(*pm);
    }
    if (gm && gm->isMoving()) return false;
    if (gm && !gm->canDrag) return false;
    for (TouchPin* p : c->GetComponentsInChildren<TouchPin>())
      if (p->isMoving && !p->isDone) return false;
    for (TopHook* h : c->GetComponentsInChildren<TopHook>())
      if (h->isDown) return false;
    return true;
  }

  std::vector<Move> Moves() const {
    std::vector<Move> out = OfferedMoves();
    // Only what lies on the screen can be touched (the next castles wait off it).
    std::erase_if(out, [](const Move& m) {
      const tk::Vec2 p = m.points.front();
      return std::abs(p.x) > 2.5f || std::abs(p.y) > 4.44f;
    });
    return out;
  }

  std::vector<Move> OfferedMoves() const {
    std::vector<Move> out;
    tk::GameObject* c = Content();
    if (!c) return out;
    const std::string kind = Kind();
    if (kind == "pin") {
      for (TouchPin* p : c->GetComponentsInChildren<TouchPin>())
        if (!p->isDone && !p->isMoving) out.push_back({RelativePath(*p->gameObject(), c), {p->transform().position()}, {}});
    } else if (kind == "route") {
      for (Platform* p : c->GetComponentsInChildren<Platform>()) {
        if (p->onPlatformSelected.empty()) continue;
        Move m{RelativePath(*p->gameObject(), c), {p->GetPos()}, {}};
        // The arrows that point here from the platforms offering it.
        for (auto& from : p->onPlatformSelected) {
          if (!from) continue;
          for (size_t i = 0; i < from->linkedPlatform.size() && i < from->stocks.size(); ++i)
            if (from->linkedPlatform[i].get() == p && from->stocks[i])
              m.also.push_back(TapPoint(*from->stocks[i]->gameObject()));
        }
        out.push_back(std::move(m));
      }
    } else if (kind == "castle") {
      for (Floor* f : c->GetComponentsInChildren<Floor>())
        if (f->CanBeAttacked()) out.push_back({RelativePath(*f->gameObject(), c), {TapPoint(*f->gameObject())}, {}});
    } else if (kind == "merge") {
      MergeChains(out);
    } else if (kind == "rope") {
      std::vector<ConnectNode*> free;
      for (ConnectNode* n : c->GetComponentsInChildren<ConnectNode>())
        if (!n->isInUse) free.push_back(n);
      for (TopHook* h : c->GetComponentsInChildren<TopHook>()) {
        const tk::Vec2 from = h->transform().position();
        for (ConnectNode* n : free) {
          const tk::Vec2 to = n->pos;
          out.push_back({RelativePath(*h->gameObject(), c) + ">" + RelativePath(*n->gameObject(), c),
                         {from, (from + to) * 0.5f, to},
                         {}});
        }
      }
    }
    return out;
  }

  // The state a move leads to, as far as the rest of the level depends on it: every crowd (side,
  // number, shield, alive, where its leader stands to 0.25), and every piece the player or a
  // hazard changes (pins out, stays left, links open, floors down, anchors in use, and whether
  // each object with a collider outside the crowds is switched on).
  // `paths`: with the ways between crowds of a rope level (path searches: read once the rest holds).
  std::string Key(bool paths = true) const {
    std::ostringstream k;
    tk::GameObject* c = Content();
    if (!c) return "";
    // On rope levels the ways between crowds stand for where they are (below), once read.
    const bool where = !(paths && Kind() == "rope");
    std::vector<std::string> groups;
    for (CharacterGroup* g : c->GetComponentsInChildren<CharacterGroup>()) {
      std::ostringstream s;
      const tk::Vec2 p = g->LeaderPosition();
      s << g->gameObject()->name << g->isAlly << g->isDead << ':' << g->amount << ':' << g->shieldLevel;
      if (where) s << '@' << std::lround(p.x * 4) << ',' << std::lround(p.y * 4);
      groups.push_back(s.str());
    }
    std::sort(groups.begin(), groups.end());
    for (auto& g : groups) k << g << ';';
    k << '|';
    for (TouchPin* p : c->GetComponentsInChildren<TouchPin>(true)) k << p->isDone;
    k << '|';
    for (Platform* p : c->GetComponentsInChildren<Platform>(true)) {
      k << p->travelCount << (p->otherObj && p->otherObj->activeInHierarchy());
      for (bool b : p->isBlocked) k << b;
      k << ',';
    }
    k << '|';
    for (Floor* f : c->GetComponentsInChildren<Floor>(true)) k << f->isDown << bool(f->group);
    k << '|';
    if (Kind() != "rope") {
      for (ConnectNode* n : c->GetComponentsInChildren<ConnectNode>(true)) k << n->isInUse;
      k << '|';
    } else if (auto* grid = paths ? c->GetComponentInChildren<AINavMeshGenerator>() : nullptr) {
      // Not where the rope ends hang but which crowds can reach which (the doorways the ropes
      // leave open): a drop that opens or closes no way between crowds is no move (as a jam), or
      // every quiet shuffle of the ends would count as a choice.
      std::vector<CharacterGroup*> alive;
      for (CharacterGroup* g : c->GetComponentsInChildren<CharacterGroup>())
        if (!g->isDead) alive.push_back(g);
      std::sort(alive.begin(), alive.end(),
                [](CharacterGroup* a, CharacterGroup* b) { return a->gameObject()->name < b->gameObject()->name; });
      grid->Refresh();
      for (size_t i = 0; i < alive.size(); ++i)
        for (size_t j = i + 1; j < alive.size(); ++j) {
          bool found = false;
          grid->FindPath(alive[i]->LeaderPosition(), alive[j]->LeaderPosition(), found);
          k << found;
        }
      k << '|';
    }
    if (Kind() == "merge")
      if (MergeManager* board = Board()) {
        k << board->isAttacking;
        for (int id : board->ChainIds()) k << ',' << id;
        k << '|';
      }
    for (tk::Collider2D* col : c->GetComponentsInChildren<tk::Collider2D>(true)) {
      const tk::GameObject* o = col->gameObject();
      if (o->GetComponentInParent<CharacterGroup>()) continue;
      k << o->activeInHierarchy();
    }
    return k.str();
  }

  Ending Outcome() const {
    auto unlocked = solver.rt_->PrefInt("TotalUnlockedLevel_" + mode);
    return unlocked && *unlocked > number ? Ending::Won : Ending::Lost;
  }

  // Advances until the level ends or takes input again. `afterMove`: a move was just made (the
  // level may take a few frames to close its input).
  Observation Settle(bool afterMove) {
    Observation o;
    const int settleFrames = int(limits.settleSeconds * 60);
    const int stuckFrames = int(limits.stuckSeconds * 60);
    // A fresh play shows its level for a moment before its pieces set themselves up (the proofs
    // wait too); a move may take a few frames to close the input.
    Frames(afterMove ? 30 : 0);
    // Settled: input open and the state unchanged over kStill frames. A quick player taps as soon
    // as the level takes input (castles grow meanwhile, so waiting longer would play another level).
    constexpr int kStill = 2;
    int readyFor = 0, idleFrames = 0;
    std::string lastKey;
    for (int f = 0; f < settleFrames; ++f) {
      GameController* gc = Control();
      if (!gc) break;
      if (gc->isLevelDone) {
        o.ending = Outcome();
        return o;
      }
      LevelMap* map = Map();
      const bool deciding = map && map->isFinished;
      if (!deciding && Ready()) {
        std::string key = Key(false);
        readyFor = key == lastKey ? readyFor + 1 : 0;
        lastKey = std::move(key);
        if (readyFor >= kStill) {
          o.moves = Moves();
          if (!o.moves.empty()) {
            o.key = Key(true);
            return o;
          }
          if (++idleFrames >= stuckFrames) break;
        }
      } else {
        readyFor = 0;
        lastKey.clear();
      }
      Frames(1);
    }
    o.ending = Ending::Stuck;
    o.moves.clear();
    if (limits.trace && Content()) {
      GroupManager* gm = Groups();
      std::fprintf(stderr, "  stuck: ready %d, moving groups %zu, canDrawPin %d\n", Ready(), gm ? gm->movingGroups.size() : 0,
                   Control() ? Control()->canDrawPin : -1);
      for (CharacterGroup* g : Content()->GetComponentsInChildren<CharacterGroup>())
        std::fprintf(stderr, "    %s ally %d amount %d moving %d dead %d at %s\n", g->gameObject()->name.c_str(), g->isAlly,
                     g->amount, g->isMoving, g->isDead, Point(g->LeaderPosition()).c_str());
    }
    return o;
  }

  void Do(const Move& m) {
    if (limits.trace) std::fprintf(stderr, "  move %s at %s (%.2f s)\n", m.label.c_str(), Point(m.points.front()).c_str(), frames / 60.0);
    Run(m.Script());
  }
};

LevelSolver::LevelSolver(const std::string& assets, const std::string& dataDir) : assets_(assets), dataDir_(dataDir) {
  // No ads between plays: an interstitial over a level would take the search's taps.
  std::ofstream(std::filesystem::path(dataDir) / "services.json") << R"({"adFill": "never"})";
  StartGame();
}

bool LevelSolver::StartGame() {
  if (rt_) {
    rt_.reset();
    // A fresh save as well: what a play writes (progress, stats, first-time flags) stays out of
    // the next. Only the game's own save files go: the folder is the caller's.
    std::error_code ec;
    for (const char* file : {"prefs.db", "prefs.db-wal", "prefs.db-shm", "analytics.jsonl"})
      std::filesystem::remove(std::filesystem::path(dataDir_) / file, ec);
  }
  tk::RuntimeOptions o;
  o.headless = true;
  o.dataDir = dataDir_;
  o.assetsDir = assets_;
  auto rt = tk::Runtime::Create(o);
  if (!rt) {
    error_ = rt.error().ToString();
    return false;
  }
  rt_ = std::move(*rt);
  auto main = tk::SceneLoader::Load("scenes/Main");
  if (!main) {
    error_ = main.error().ToString();
    rt_.reset();
    return false;
  }
  rt_->scene().Adopt(std::move(*main));
  for (int i = 0; i < 5; ++i) rt_->AdvanceFrame();
  return true;
}

LevelSolver::~LevelSolver() = default;

SolveResult LevelSolver::Solve(const std::string& level, const SolveLimits& limits) {
  using Clock = std::chrono::steady_clock;
  const auto started = Clock::now();
  SolveResult r;
  r.level = level;
  if (!rt_) {
    r.error = "the game did not start: " + error_;
    return r;
  }
  const auto slash = level.find("/Level ");
  if (slash == std::string::npos) {
    r.error = "not a level name (Mode/Level N)";
    return r;
  }
  Play play{*this, level.substr(0, slash), std::atoi(level.c_str() + slash + 7), limits};
  if (play.mode != "Block" && play.mode != "Dungeon") {
    r.error = "unknown mode " + play.mode;
    return r;
  }
  // A Block number with a merge record is played on the main scene's merge board.
  const bool merge = play.mode == "Block" && MergeLevelController::Instance &&
                     MergeLevelController::Instance->CheckExist(play.number);
  play.merge = merge;
  if (!merge && !tk::Assets::Find("levels/" + level + ".json")) {
    r.error = "cannot be loaded: no file levels/" + level + ".json" +
              (play.mode == "Block" ? " and no merge record in data/MergeLevelData.json" : "");
    return r;
  }
  std::string why;
  if (!play.Start(why)) {
    r.error = "cannot be loaded: " + why;
    return r;
  }
  r.kind = play.Kind();
  if (r.kind != "pin" && r.kind != "route" && r.kind != "castle" && r.kind != "rope" && r.kind != "merge") {
    r.error = "the solver does not play " + r.kind + " levels";
    return r;
  }
  Observation first = play.Settle(false);
  if (limits.trace) std::fprintf(stderr, "  first play: %s\n", first.key.c_str());
  if (first.ending == Ending::Open && first.moves.empty()) first.ending = Ending::Stuck;
  if (first.ending != Ending::Open || first.moves.empty()) {
    r.error = "no choices: the level offers no move at its start (it ends " + std::string(EndingName(first.ending)) + ")";
    return r;
  }
  if (long(first.moves.size()) > limits.maxSequences) {
    r.error = "more than " + std::to_string(limits.maxSequences) + " sequences (the sequence cap): " +
              std::to_string(first.moves.size()) + " first moves or more";
    return r;
  }

  std::unordered_map<std::string, int> byKey;
  std::vector<bool> onPath;
  auto add = [&](const Observation& o) {
    SolveNode n;
    n.ending = o.ending;
    n.moves = o.moves;
    n.next.assign(n.moves.size(), -1);
    r.nodes.push_back(std::move(n));
    onPath.push_back(false);
    if (!o.key.empty()) byKey[o.key] = int(r.nodes.size() - 1);
    return int(r.nodes.size() - 1);
  };
  add(first);
  const std::string rootKey = first.key;

  // The play stands at `livePath` (moves from the start) while nothing else has been played.
  std::vector<int> livePath;  // move indices
  bool liveValid = true;
  std::vector<int> path;
  long counted = 0;
  auto overLimits = [&] {
    if (counted > limits.maxSequences) {
      r.error = "more than " + std::to_string(limits.maxSequences) + " sequences (the sequence cap)";
      return true;
    }
    const double s = std::chrono::duration<double>(Clock::now() - started).count();
    if (s > limits.maxSeconds) {
      r.error = "the search took more than " + std::to_string(int(limits.maxSeconds)) + " s (the time cap)";
      return true;
    }
    return false;
  };
  // Replays `path` on a fresh play.
  auto replay = [&]() -> bool {
    if (liveValid && livePath == path) return true;
    if (!play.Start(why)) {
      r.error = "a replay failed: " + why;
      return false;
    }
    Observation fresh = play.Settle(false);
    if (limits.trace) std::fprintf(stderr, "  fresh play: %s\n", fresh.key.c_str());
    int at = 0;
    for (int m : path) {
      play.Do(r.nodes[at].moves[m]);
      Observation o = play.Settle(true);
      if (limits.trace) std::fprintf(stderr, "  replayed: %s\n", o.key.c_str());
      at = r.nodes[at].next[m];
    }
    livePath = path;
    liveValid = true;
    return true;
  };

  std::function<bool(int, const std::string&)> expand = [&](int at, const std::string& key) -> bool {
    onPath[at] = true;
    for (size_t i = 0; i < r.nodes[at].moves.size(); ++i) {
      if (overLimits() || !replay()) return false;
      const Move move = r.nodes[at].moves[i];
      play.Do(move);
      Observation o = play.Settle(true);
      if (limits.trace) {
        std::string offered;
        for (const Move& m : o.moves) offered += " " + m.label;
        std::fprintf(stderr, "  -> %s, offers%s %s\n", EndingName(o.ending), offered.c_str(), o.key.c_str());
      }
      liveValid = false;
      if (o.ending == Ending::Open && o.key == key) continue;  // nothing changed: a jam
      if (o.ending == Ending::Open) {
        auto seen = byKey.find(o.key);
        if (seen != byKey.end()) {
          // A state met before: explored once. A way back to a state on the current path is no move.
          if (!onPath[seen->second]) r.nodes[at].next[i] = seen->second;
          else r.nodes[at].leadsBack = true;
          continue;
        }
      }
      const int child = add(o);
      r.nodes[at].next[i] = child;
      if (o.ending != Ending::Open) {
        ++counted;
        continue;
      }
      path.push_back(int(i));
      livePath = path;
      liveValid = true;
      const bool ok = expand(child, o.key);
      path.pop_back();
      if (!ok) return false;
    }
    onPath[at] = false;
    return true;
  };
  const bool finished = expand(0, rootKey);

  // Counts, bottom up (children are always added after their parents, so reverse order works
  // for tree edges; shared states are counted through a memo).
  std::vector<bool> done(r.nodes.size(), false);
  // How the sequences below a state end, move for move, whatever the moves are: its ending, or
  // the sorted futures of its moves ("(L,(W))": one move loses, the other wins after one more).
  std::vector<std::string> futures(r.nodes.size());
  std::function<const std::string&(int)> future = [&](int at) -> const std::string& {
    std::string& f = futures[at];
    if (!f.empty()) return f;
    const SolveNode& n = r.nodes[at];
    if (n.ending != Ending::Open) return f = EndingName(n.ending);
    f = "?";  // a way back to a state on the way here
    std::vector<std::string> below;
    for (int next : n.next)
      if (next >= 0) below.push_back(future(next));
    std::sort(below.begin(), below.end());
    below.erase(std::unique(below.begin(), below.end()), below.end());
    std::string joined = "(";
    for (const auto& b : below) joined += (joined.size() > 1 ? "," : "") + b;
    return f = joined + ")";
  };
  std::function<void(int)> count = [&](int at) {
    if (done[at]) return;
    done[at] = true;
    SolveNode& n = r.nodes[at];
    if (n.ending != Ending::Open) {
      n.sequences = 1;
      n.wins = n.ending == Ending::Won;
      n.losses = n.ending == Ending::Lost;
      n.stuck = n.ending == Ending::Stuck;
      n.shortestWin = n.ending == Ending::Won ? 0 : -1;
      n.winChance = n.ending == Ending::Won ? 1 : 0;
      n.decided = true;
      return;
    }
    bool any = false;
    double chances = 0;
    int choices = 0;
    // Moves that lead to the same state are one choice. On rope levels a drop is a gesture: either
    // end of a rope, onto any of several anchors, opens the same doorway; so drops from one state
    // whose futures play out alike (Future) are one choice there.
    std::vector<int> seenNext;
    std::vector<std::string> seenFutures;
    for (int next : n.next) {
      if (next < 0) continue;
      count(next);
      const SolveNode& c = r.nodes[next];
      any = true;
      if (std::find(seenNext.begin(), seenNext.end(), next) != seenNext.end()) continue;
      seenNext.push_back(next);
      if (r.kind == "rope") {
        const std::string& f = future(next);
        if (std::find(seenFutures.begin(), seenFutures.end(), f) != seenFutures.end()) continue;
        seenFutures.push_back(f);
      }
      n.sequences += c.sequences;
      if (c.sequences > 0) {  // a state with only ways back ends nothing: no choice to count
        chances += c.winChance;
        ++choices;
      }
      n.wins += c.wins;
      n.losses += c.losses;
      n.stuck += c.stuck;
      if (c.shortestWin >= 0 && (n.shortestWin < 0 || c.shortestWin + 1 < n.shortestWin)) n.shortestWin = c.shortestWin + 1;
    }
    if (!any && !n.leadsBack) {
      // Every move left changes nothing (jammed pins): the player can do nothing more.
      n.ending = Ending::Stuck;
      n.sequences = n.stuck = 1;
    }
    n.winChance = choices ? chances / choices : 0;
    // With only moves back to earlier states (a rope end moved back) no sequence ends here: the
    // player goes on from the earlier state, which counts its own endings.
    n.decided = n.wins == n.sequences || n.losses == n.sequences || n.stuck == n.sequences;
  };
  if (finished) count(0);
  if (limits.trace)
    for (size_t at = 0; at < r.nodes.size(); ++at) {
      const SolveNode& n = r.nodes[at];
      std::fprintf(stderr, "node %zu: %s, %ld sequences, %ld wins, chance %.3f\n", at, EndingName(n.ending), n.sequences,
                   n.wins, n.winChance);
      for (size_t i = 0; i < n.moves.size(); ++i)
        if (n.next[i] >= 0) std::fprintf(stderr, "  %s -> %d\n", n.moves[i].label.c_str(), n.next[i]);
    }
  r.plays = play.plays;
  r.gameSeconds = play.frames / 60.0;
  r.frameSeconds = play.frameSeconds;
  r.wallSeconds = std::chrono::duration<double>(Clock::now() - started).count();
  return r;
}

}  // namespace tktools
