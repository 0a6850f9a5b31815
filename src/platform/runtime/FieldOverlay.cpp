/*
 * Turns the inspected object into rows of text and paints them on a dark strip across the top of
 * the screen. Draw rebuilds the rows through Lines on each visible call, so they show the target's
 * current values.
 */
#include "platform/runtime/FieldOverlay.h"

#include "platform/core/Component.h"
#include "platform/core/SceneLoader.h"
#include "platform/render/Graphics.h"

namespace tk {

std::vector<std::string> FieldOverlay::Lines() const {
  std::vector<std::string> out;
  GameObject* o = target_.get();
  if (!o) {
    out.push_back("(nothing under the pointer)");
    return out;
  }
  const Vec2 p = o->transform().position();
  out.push_back(o->Path() + (o->tag.empty() ? "" : "  [" + o->tag + "]"));
  out.push_back("position " + std::to_string(p.x).substr(0, 6) + ", " + std::to_string(p.y).substr(0, 6) +
                "  layer " + std::to_string(o->layer));
  for (auto& c : o->components()) {
    if (c->IsDestroyed()) continue;
    Json fields = SceneLoader::DumpComponent(*c);
    out.push_back(c->Type().name + (c->enabled() ? "" : " (disabled)"));
    for (auto& [k, v] : fields.items()) {
      if (k == "type" || k == "runtime") continue;
      std::string text = v.dump();
      // Keeps a value to 60 bytes: a longer one becomes its first 57 plus three dots.
      if (text.size() > 60) text = text.substr(0, 57) + "...";
      const FieldInfo* f = c->Type().FindField(k);
      out.push_back("  " + k + (f && f->runtime ? " (runtime)" : "") + ": " + text);
    }
  }
  return out;
}

void FieldOverlay::Draw(Graphics& g) const {
  if (!visible) return;
  const auto lines = Lines();
  TextStyle style;
  style.size = 13;
  style.color = Color::White();
  const float lineH = 16;
  // Six pixels of padding above and below: five rows give 5 × 16 + 12 = 92. Where the screen
  // height caps it, the loop stops before a row that would not fit whole.
  const float h = std::min(float(g.Height()), lineH * float(lines.size()) + 12);
  g.FillRect({0, 0, float(g.Width()), h}, Color{0.08f, 0.1f, 0.2f, 0.82f}, Space::Screen);
  float y = 6;
  for (const std::string& line : lines) {
    if (y + lineH > h) break;
    g.DrawText(RichText::Plain(line), style, {6, y}, Space::Screen);
    y += lineH;
  }
}

}  // namespace tk
