// tollkeep_ramp: the level report from tollkeep_solve's JSON (scripts/level-report runs both).
//   tollkeep_ramp SOLVE.json RAMP.png LEVELS.md
// Draws the ramp (each mode's levels in catalogue order, a bar a level as high as its difficulty,
// coloured by its kind; a level the solver could not finish is a grey stub) with SDL's software
// surfaces and writes it with SDL_image, and puts the table of every level between the markers
// "<!-- level-report -->" and "<!-- /level-report -->" of LEVELS.md (added at its end when missing).
#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <vector>

namespace {

using nlohmann::json;

const char* kBegin = "<!-- level-report -->";
const char* kEnd = "<!-- /level-report -->";

struct Kind {
  const char* name;
  SDL_Color color;
};
const std::vector<Kind> kKinds = {{"pin", {231, 120, 56, 255}},   {"route", {66, 133, 214, 255}},
                                  {"castle", {146, 98, 196, 255}}, {"rope", {76, 170, 92, 255}},
                                  {"merge", {222, 178, 40, 255}}};
SDL_Color ColorOf(const std::string& kind) {
  for (const Kind& k : kKinds)
    if (kind == k.name) return k.color;
  return {150, 150, 150, 255};
}

void Fill(SDL_Surface* s, int x, int y, int w, int h, SDL_Color c) {
  SDL_Rect r{x, y, w, h};
  SDL_FillRect(s, &r, SDL_MapRGB(s->format, c.r, c.g, c.b));
}

void Text(SDL_Surface* s, TTF_Font* font, const std::string& text, int x, int y, SDL_Color c = {40, 40, 48, 255}) {
  if (!font) return;
  SDL_Surface* t = TTF_RenderUTF8_Blended(font, text.c_str(), c);
  if (!t) return;
  SDL_Rect r{x, y, t->w, t->h};
  SDL_BlitSurface(t, nullptr, s, &r);
  SDL_FreeSurface(t);
}

std::string Mode(const std::string& level) { return level.substr(0, level.find('/')); }

int Draw(const std::vector<json>& levels, const std::string& png) {
  std::vector<std::string> modes;
  for (const json& l : levels)
    if (std::find(modes.begin(), modes.end(), Mode(l.value("level", ""))) == modes.end())
      modes.push_back(Mode(l.value("level", "")));
  size_t most = 1;
  for (const auto& m : modes)
    most = std::max<size_t>(most, std::count_if(levels.begin(), levels.end(),
                                                [&](const json& l) { return Mode(l.value("level", "")) == m; }));
  double top = 4;
  for (const json& l : levels)
    if (l.contains("difficulty") && l["difficulty"].is_number()) top = std::max(top, std::ceil(l["difficulty"].get<double>()));
  const int bar = 18, gap = 4, left = 60, panelH = 220, header = 50;
  const int width = left + int(most) * (bar + gap) + 30;
  const int height = header + int(modes.size()) * (panelH + 50) + 10;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32);
  if (!s) return std::fprintf(stderr, "tollkeep_ramp: %s\n", SDL_GetError()), 2;
  Fill(s, 0, 0, width, height, {250, 248, 242, 255});
  TTF_Font* font = TTF_OpenFont("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", 13);
  Text(s, font, "difficulty = -log2(the chance that a player choosing at random wins), levels in catalogue order", left, 8);
  int lx = left;
  for (const Kind& k : kKinds) {
    Fill(s, lx, 30, 12, 12, k.color);
    Text(s, font, k.name, lx + 16, 28);
    lx += 80;
  }
  Fill(s, lx, 30, 12, 12, {190, 190, 190, 255});
  Text(s, font, "not solved", lx + 16, 28);
  for (size_t m = 0; m < modes.size(); ++m) {
    const int y0 = header + int(m) * (panelH + 50) + 20;  // the panel's top
    const int base = y0 + panelH;
    Text(s, font, modes[m], 8, y0 - 18);
    for (int v = 0; v <= int(top); ++v) {
      const int y = base - int(v * panelH / top);
      Fill(s, left - 6, y, width - left - 20, 1, {215, 212, 205, 255});
      Text(s, font, std::to_string(v), left - 24, y - 8, {120, 120, 120, 255});
    }
    int i = 0;
    for (const json& l : levels) {
      const std::string name = l.value("level", "");
      if (Mode(name) != modes[m]) continue;
      const int x = left + i * (bar + gap);
      if (l.contains("difficulty") && l["difficulty"].is_number()) {
        const int h = std::max(3, int(l["difficulty"].get<double>() * panelH / top));
        Fill(s, x, base - h, bar, h, ColorOf(l.value("kind", "")));
      } else {
        Fill(s, x, base - 6, bar, 6, {190, 190, 190, 255});
      }
      const int n = std::atoi(name.c_str() + name.find("Level ") + 6);
      if (n % 5 == 0 || n == 1) Text(s, font, std::to_string(n), x, base + 4, {90, 90, 90, 255});
      ++i;
    }
  }
  if (font) TTF_CloseFont(font);
  const int status = IMG_SavePNG(s, png.c_str()) == 0 ? 0 : 2;
  if (status) std::fprintf(stderr, "tollkeep_ramp: cannot write %s: %s\n", png.c_str(), IMG_GetError());
  SDL_FreeSurface(s);
  return status;
}

std::string Cell(const json& l, const char* key) {
  if (!l.contains(key) || l[key].is_null()) return "–";
  return l[key].dump();
}

std::string Table(const std::vector<json>& levels) {
  std::ostringstream t;
  t << kBegin << "\n"
    << "Written by `scripts/level-report` from `tollkeep_solve` (docs/level-format.md, \"Solving a level\"); do not edit by hand.\n\n"
    << "![The ramp: each level's difficulty in catalogue order](images/ramp.png)\n\n"
    << "| level | kind | sequences | wins | losses | stuck | shortest win | difficulty | depth | notes |\n"
    << "|---|---|---|---|---|---|---|---|---|---|\n";
  for (const json& l : levels) {
    std::string note = l.contains("error") ? l["error"].get<std::string>() : "";
    if (l.contains("gates"))
      for (const auto& g : l["gates"]) note += (note.empty() ? "" : "; ") + g.get<std::string>();
    t << "| " << l.value("level", "") << " | " << l.value("kind", "") << " | " << Cell(l, "sequences") << " | "
      << Cell(l, "wins") << " | " << Cell(l, "losses") << " | " << Cell(l, "stuck") << " | " << Cell(l, "shortestWin")
      << " | " << Cell(l, "difficulty") << " | " << Cell(l, "decisiveDepth") << " | " << note << " |\n";
  }
  t << kEnd;
  return t.str();
}

int WriteTable(const std::vector<json>& levels, const std::string& md) {
  std::string text;
  {
    std::ifstream in(md);
    std::stringstream ss;
    ss << in.rdbuf();
    text = ss.str();
  }
  const std::string table = Table(levels);
  const auto b = text.find(kBegin), e = text.find(kEnd);
  if (b != std::string::npos && e != std::string::npos && e > b) {
    text.replace(b, e + std::string(kEnd).size() - b, table);
  } else {
    if (text.empty()) text = "# The levels\n";
    text += "\n## The solver's report\n\n" + table + "\n";
  }
  std::ofstream out(md);
  out << text;
  if (!out) return std::fprintf(stderr, "tollkeep_ramp: cannot write %s\n", md.c_str()), 2;
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: tollkeep_ramp SOLVE.json RAMP.png LEVELS.md\n");
    return 2;
  }
  std::ifstream in(argv[1]);
  const json report = json::parse(in, nullptr, false);
  if (report.is_discarded() || !report.contains("levels") || !report["levels"].is_array()) {
    std::fprintf(stderr, "tollkeep_ramp: %s: not a tollkeep_solve report (no \"levels\" list)\n", argv[1]);
    return 2;
  }
  const std::vector<json> levels = report["levels"].get<std::vector<json>>();
  if (SDL_Init(0) != 0 || TTF_Init() != 0) return std::fprintf(stderr, "tollkeep_ramp: %s\n", SDL_GetError()), 2;
  int status = Draw(levels, argv[2]);
  if (status == 0) status = WriteTable(levels, argv[3]);
  TTF_Quit();
  SDL_Quit();
  return status;
}
