#pragma once

#include <string>
#include <vector>

#include "Progress.h"

namespace bot {

// The pacing chart a designer looks at: two panels over simulated play time, the best level on
// the board and the gold owned, one line a run, with a legend. A whole SVG document.
std::string progressChart(const std::vector<ProgressRow>& rows);

// A round step for an axis from 0 to top: the smallest of 1, 2 or 5 times a power of ten that
// splits it into at most `ticks` steps.
double niceStep(double top, int ticks);

}  // namespace bot
