/*
 * Translates sound ids to their enumerator names and back, with an empty result for input not
 * listed.
 */
#include "presentation/sound/SFX.h"

std::string_view SFXName(SFX id) {
  const std::string* name = tk::EnumDescription<SFX>::Get().NameOf(int(id));
  return name ? std::string_view(*name) : std::string_view{};
}

std::optional<SFX> ParseSFX(std::string_view name) {
  if (auto v = tk::EnumDescription<SFX>::Get().ValueOf(name)) return SFX(*v);
  return std::nullopt;
}
