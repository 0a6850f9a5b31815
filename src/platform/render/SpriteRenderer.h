// An image (SVG or PNG, by resource path) drawn at its object: size in world units (a 0 side
// follows the image's aspect), pivot, flips, the object's rotation and scale.
#pragma once
#include <string>

#include "platform/render/Renderer.h"

namespace tk {

class SpriteRenderer : public Renderer {
  TK_COMPONENT(SpriteRenderer, Renderer)
 public:
  std::string sprite;
  Vec2 size{1, 1};
  Vec2 pivot{0.5f, 0.5f};
  bool flipX = false, flipY = false;

  void SetSprite(std::string path) { sprite = std::move(path); }
  void Draw(Graphics& g) override;
};

}  // namespace tk
