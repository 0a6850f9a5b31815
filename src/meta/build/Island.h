// Island: an islet in the sea around build mode's island (scenery). When it starts it tries up to
// kTries random places inside its parent's rectangle and takes the first where its circle of
// `radius` (canvas units) keeps clear of the `keepClear` elements (the island itself) and of the
// islets placed before it; after kTries misses it hides. Drawn by its own Image.
#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/TypeBuilder.h"
#include "platform/ui/RectTransform.h"

class Island : public tk::Component {
  TK_COMPONENT(Island, tk::Component)
 public:
  static constexpr int kTries = 10;
  tk::Ref<tk::RectTransform> t;  // its own rectangle; found on the object when unset
  float radius = 100;
  std::vector<tk::Ref<tk::RectTransform>> keepClear;
  bool placed = false;  // set once a free place was found

  void Start() override;
  // Tries the random places now; false (and hidden) when none was free.
  bool Place();
  // Whether a circle at `center` (in the parent's units, from its centre) keeps clear.
  bool IsClear(tk::Vec2 center) const;
};
