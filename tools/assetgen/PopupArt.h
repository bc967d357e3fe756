#pragma once

#include "Painters.h"

// The panels of the market, settings, book and the smaller popups.
namespace art {

void paintMarketPanel(const assets::AssetFile& file, Canvas& canvas, Context& context);
void paintSettingPanel(const assets::AssetFile& file, Canvas& canvas, Context& context);
void paintBookPanel(const assets::AssetFile& file, Canvas& canvas, Context& context);
void paintBonusTutorialPanel(const assets::AssetFile& file, Canvas& canvas, Context& context);
void paintEndPanel(const assets::AssetFile& file, Canvas& canvas, Context& context);
void paintEndText(const assets::AssetFile& file, Canvas& canvas, Context& context);
void paintAvGoldPanel(const assets::AssetFile& file, Canvas& canvas, Context& context);
void paintExplanationPanel(const assets::AssetFile& file, Canvas& canvas, Context& context);
void paintTutorialCover(const assets::AssetFile& file, Canvas& canvas, Context& context);

}  // namespace art
