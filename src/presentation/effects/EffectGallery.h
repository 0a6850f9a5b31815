// A contact sheet of every pooled effect type the game uses, each caught mid-flight, written
// as `effects.png` in `outDir` (created when missing). Builds and tears down its own scene; the
// scene that was current before is current again afterwards. Draws from tk::Random::Global().
#pragma once
#include <filesystem>

namespace tk {
class Graphics;
}

// The effect types shown, in sheet order.
inline constexpr int kGalleryEffectTypes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 13};

void RenderEffectGallery(tk::Graphics& g, const std::filesystem::path& outDir);
