// DecoTreeGroup: a decoration of the island (trees, fences, flowers): its children are the
// pictures. Hidden until the decoration (`id`, `type`) is owned; bought, it grows in: the first
// three pictures one by one with the island moving to each, the others together after 0.5 s.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Sequence.h"
#include "platform/core/TypeBuilder.h"

class DecoTreeGroup : public tk::Component {
  TK_COMPONENT(DecoTreeGroup, tk::Component)
 public:
  int type = 5;  // the decorations' item type (a scene file's "type" names the component)
  int id = 0;
  bool revealing = false;
  ~DecoTreeGroup() override;

  void Start() override;
  // Shows the owned state at once (start-up).
  void Refresh();
  // The animated reveal after a purchase.
  void Reveal();
  // Every group of a decoration.
  static std::vector<DecoTreeGroup*> Of(int id, int type);

 private:
  tk::Sequence DoReveal();
};
