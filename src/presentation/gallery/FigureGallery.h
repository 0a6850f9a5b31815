// Contact sheets of the figures: every figure kind in every animation family at a frame inside
// the motion, the skins, the bosses and dragon, and the props (chest, logo, banner, tutorial
// hand, badges, pickups, icons), written as PNG files for review.
#pragma once
#include <filesystem>

namespace tk {
class Graphics;
}

// Draws each sheet on `g` (a headless target about 1024 × 1024 suits it; the grid fits whatever
// size it has) and writes figures.png, skins.png, bosses.png and props.png into outDir (made
// when missing). Failures are logged with the "gallery" prefix; nothing throws.
void RenderFigureGallery(tk::Graphics& g, const std::filesystem::path& outDir);
