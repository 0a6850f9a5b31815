#include "platform/ui/Image.h"

#include <algorithm>

#include "platform/render/Graphics.h"

namespace tk {

TK_REGISTER_COMPONENT(Image) {
  t.Field("sprite", &Image::sprite).Field("preserveAspect", &Image::preserveAspect);
  t.Field("fillAmount", &Image::fillAmount).Field("cornerRadius", &Image::cornerRadius);
  t.Op("SetSprite", &Image::SetSprite).Op("SetFillAmount", &Image::SetFillAmount);
}

namespace {
void RoundedRect(const Rect& r, float radius, std::vector<Vec2>& pts) {
  radius = std::min({radius, r.w * 0.5f, r.h * 0.5f});
  pts.clear();
  const Vec2 centres[4] = {{r.x + r.w - radius, r.y + radius}, {r.x + r.w - radius, r.y + r.h - radius},
                           {r.x + radius, r.y + r.h - radius}, {r.x + radius, r.y + radius}};
  const float start[4] = {-90, 0, 90, 180};
  for (int c = 0; c < 4; ++c)
    for (int i = 0; i <= 6; ++i) {
      float a = (start[c] + 15.0f * float(i)) * kDeg2Rad;
      // Screen y points down: flip the sine so corners go round the right way.
      pts.push_back({centres[c].x + std::cos(a) * radius, centres[c].y + std::sin(a) * radius});
    }
}
}  // namespace

void Image::DrawUi(Graphics& g, const Rect& r, float canvasScale) {
  if (color.a <= 0 || r.w <= 0 || r.h <= 0) return;
  Rect shown = r;
  shown.w *= Clamp01(fillAmount);
  if (shown.w <= 0) return;
  if (sprite.empty()) {
    // A panel stays put for many frames: drawn as a shape, it is copied from the shape cache.
    if (cornerRadius > 0) {
      RoundedRect(shown, cornerRadius * canvasScale, outline_);
    } else {
      outline_.assign({{shown.x, shown.y}, {shown.x + shown.w, shown.y}, {shown.x + shown.w, shown.y + shown.h},
                       {shown.x, shown.y + shown.h}});
    }
    g.DrawShape(outline_, color, Color::Clear(), 0, Space::Screen);
    return;
  }
  SpriteDraw d;
  d.space = Space::Screen;
  d.pivot = {0, 1};  // screen space: the top-left corner at the position
  d.position = {shown.x, shown.y};
  d.size = {shown.w, r.h};
  d.tint = color;
  if (preserveAspect) {
    auto tex = g.Textures().Get(sprite, int(std::max(r.w, r.h)));
    if (tex && tex->Width() > 0 && tex->Height() > 0) {
      float aspect = float(tex->Width()) / float(tex->Height());
      Vec2 size = r.w / r.h > aspect ? Vec2{r.h * aspect, r.h} : Vec2{r.w, r.w / aspect};
      d.position = {r.x + (r.w - size.x) * 0.5f, r.y + (r.h - size.y) * 0.5f};
      d.size = size;
    }
  }
  // A turned object turns its picture about the picture's centre (the prize wheel); the
  // rectangle itself stays upright, so this is for round pictures.
  if (const float turn = transform().localRotation(); turn != 0) {
    d.position = {d.position.x + d.size.x * 0.5f, d.position.y + d.size.y * 0.5f};
    d.pivot = {0.5f, 0.5f};
    d.rotation = turn;
  }
  g.DrawSprite(sprite, d);
}

bool Image::PaintsItsRect(float alpha) const {
  return sprite.empty() && cornerRadius <= 0 && fillAmount >= 1 && color.a * alpha >= 1;
}

}  // namespace tk
