#pragma once

#include "Painters.h"

// Full-screen pictures: the forge, the title, the logo and the popups' backdrops.
namespace art {

void paintForgeBackground(const assets::AssetFile& file, Canvas& canvas, Context& context);
void paintTitleBackground(Canvas& canvas);
void paintLogo(const assets::AssetFile& file, Canvas& canvas, Context& context);
void paintRays(Canvas& canvas, Color centre, Color rays, Color outer, int count);
void paintBookBackground(Canvas& canvas);
void paintMoonPicture(Canvas& canvas, bool flash);

}  // namespace art
