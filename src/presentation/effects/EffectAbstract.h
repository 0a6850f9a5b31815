// The base of the pooled effects that EffectManager hands out. An instance lives hidden under
// the manager; a caller takes a free one with EffectManager::Get(type) and activates it with
// one of the Active variants. `isUsing` marks an instance busy for kinds that track it by hand.
#pragma once
#include "platform/core/Component.h"
#include "platform/core/TypeBuilder.h"

namespace tk {
class SpriteRenderer;
}

class EffectAbstract : public tk::Component {
  TK_COMPONENT(EffectAbstract, tk::Component)
 public:
  bool isUsing = false;

  // The activation variants. The first three do nothing here; the others log that the kind
  // does not support them. Callable any time on a pooled instance (it shows itself).
  virtual void Active() {}
  virtual void Active(tk::GameObject* /*parent*/) {}
  virtual void Active(tk::SpriteRenderer* /*sr*/) {}
  virtual void Active(tk::Vec2 pos, tk::Color color);
  virtual void Active(tk::Vec2 pos);
  virtual void Active(tk::Vec2 pos, tk::Vec2 direction);
  // Busy: the pool skips it. Kinds decide (a playing particle system, or `isUsing`).
  virtual bool IsUsing() const { return isUsing; }
  // Hides the object and frees it.
  virtual void Deactive();

  // Automation entry points (one name per variant).
  void ActiveAt(tk::Vec2 pos) { Active(pos); }

 protected:
  void Unsupported(const char* variant) const;
};
