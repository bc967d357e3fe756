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
// A switch of the settings, its label over its pill, in its box at (x, y); the off covers draw
// the same face switched off, so that a cover replaces the switch instead of printing over it.
void drawSwitchFace(Context& context, Canvas& canvas, float x, float y, float w, float h, const std::string& label,
                    const std::string& state, assets::Language language, bool on);
void paintTutorialCover(const assets::AssetFile& file, Canvas& canvas, Context& context);

}  // namespace art
