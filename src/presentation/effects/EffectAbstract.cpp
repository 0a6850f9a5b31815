/*
 * Supplies the fallback behaviour of pooled effects: the position variants only log a warning
 * unless a kind overrides them.
 */
#include "presentation/effects/EffectAbstract.h"

#include "platform/core/Log.h"

TK_REGISTER_COMPONENT(EffectAbstract) {
  t.Field("isUsing", &EffectAbstract::isUsing);
  t.Op("IsUsing", &EffectAbstract::IsUsing).Op("Deactive", &EffectAbstract::Deactive);
  t.Op("ActiveAt", &EffectAbstract::ActiveAt);
  t.Runtime({"isUsing"});
}

void EffectAbstract::Unsupported(const char* variant) const {
  tk::Log::Warn("effects", std::string(Type().name) + " does not support Active(" + variant + ") (" +
                               gameObject()->Path() + ")");
}

void EffectAbstract::Active(tk::Vec2, tk::Color) { Unsupported("pos, color"); }
void EffectAbstract::Active(tk::Vec2) { Unsupported("pos"); }
void EffectAbstract::Active(tk::Vec2, tk::Vec2) { Unsupported("pos, direction"); }

void EffectAbstract::Deactive() {
  gameObject()->SetActive(false);
  // This frees just the kinds whose IsUsing reads the flag; an override that looks elsewhere
  // decides for itself.
  isUsing = false;
}
