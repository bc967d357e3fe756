/*
 * Builds the chart as one string of SVG, written front to back. The scales are worked out first
 * from the rows of all runs together, so that the runs share their axes and can be compared. Both
 * panels then go through the same loop, grid and axes before curves, because later SVG elements
 * are painted over earlier ones. The legend comes last and finds a run's colour by the same index
 * as its curves.
 */
#include "Chart.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

namespace bot {

namespace {

constexpr double kWidth = 900, kPanelHeight = 300, kLeft = 90, kRight = 170, kTop = 40, kGap = 70, kBottom = 50;
// Colours are taken by the run's index modulo seven, so an eighth run repeats the first colour.
constexpr const char* kColours[] = {"#d62728", "#1f77b4", "#2ca02c", "#9467bd", "#ff7f0e", "#8c564b", "#e377c2"};
// The level panel's upper edge, whatever levels the rows hold. With a step of 5 the highest grid
// line is at 30, since 35 would lie above the edge.
constexpr double kTopLevel = 33;

// Shortens an axis label only when nothing is lost: 2000000 becomes "2M", 2500000 becomes "2500k",
// 3000 becomes "3k" and 1500 stays "1500".
std::string number(double value) {
    char text[32];
    if (value >= 1e6 && std::fmod(value, 1e6) == 0) {
        std::snprintf(text, sizeof text, "%gM", value / 1e6);
    } else if (value >= 1e3 && std::fmod(value, 1e3) == 0) {
        std::snprintf(text, sizeof text, "%gk", value / 1e3);
    } else {
        std::snprintf(text, sizeof text, "%g", value);
    }
    return text;
}

std::string fixed(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.1f", value);
    return text;
}

// "x,y" of a polyline's point.
std::string point(double x, double y) {
    char text[64];
    std::snprintf(text, sizeof text, "%.1f,%.1f", x, y);
    return text;
}

// One plot area. The value function picks the column of a row to draw, which lets one loop serve
// both panels. yMax must be above 0, as heights are divided by it.
struct Panel {
    std::string title;
    double top;      // y of the panel's upper edge in the picture
    double yMax;     // the value at the upper edge
    double yStep;
    std::function<double(const ProgressRow&)> value;
};

// Appends elements to a string in painting order. The constructor opens the document and lays down
// the white background, so it lies beneath whatever is added later.
class Svg {
public:
    explicit Svg(double height) {
        out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + fixed(kWidth) + "\" height=\"" + fixed(height) +
                "\" viewBox=\"0 0 " + fixed(kWidth) + " " + fixed(height) + "\" font-family=\"sans-serif\" font-size=\"13\">\n";
        out_ += "<rect width=\"100%\" height=\"100%\" fill=\"white\"/>\n";
    }
    void line(double x1, double y1, double x2, double y2, const char* colour, double width = 1) {
        out_ += "<line x1=\"" + fixed(x1) + "\" y1=\"" + fixed(y1) + "\" x2=\"" + fixed(x2) + "\" y2=\"" + fixed(y2) +
                "\" stroke=\"" + colour + "\" stroke-width=\"" + fixed(width) + "\"/>\n";
    }
    // Only the words are escaped; anchor and weight go into their attributes as they stand.
    void text(double x, double y, const std::string& words, const char* anchor = "start", const char* weight = "normal") {
        out_ += "<text x=\"" + fixed(x) + "\" y=\"" + fixed(y) + "\" text-anchor=\"" + anchor + "\" font-weight=\"" +
                weight + "\">" + escaped(words) + "</text>\n";
    }
    void polyline(const std::string& points, const char* colour) {
        out_ += "<polyline fill=\"none\" stroke=\"" + std::string(colour) + "\" stroke-width=\"2\" points=\"" + points +
                "\"/>\n";
    }
    // The closing tag is added to the returned copy, not to the stored text.
    std::string finish() { return out_ + "</svg>\n"; }

private:
    // One pass over the characters, so the ampersands it inserts are not escaped again: "a<b"
    // becomes "a&lt;b". Quotes may stay because the words are put between tags, not inside an
    // attribute.
    static std::string escaped(const std::string& words) {
        std::string safe;
        for (const char c : words) {
            if (c == '<') safe += "&lt;";
            else if (c == '>') safe += "&gt;";
            else if (c == '&') safe += "&amp;";
            else safe += c;
        }
        return safe;
    }
    std::string out_;
};

}  // namespace

// For a top of 60 and 8 ticks the rough step is 7.5 and the power 1; 1, 2 and 5 are too small, so
// the step is 10 and the axis has six. For 1000 and 5 ticks the rough step is 200, which 2 times
// 100 meets exactly.
double niceStep(double top, int ticks) {
    // The logarithm below needs a positive number, so an empty axis gets a step of 1.
    if (top <= 0 || ticks < 1) return 1;
    const double rough = top / ticks;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    for (const double factor : {1.0, 2.0, 5.0}) {
        if (factor * power >= rough) return factor * power;
    }
    return 10 * power;
}

std::string progressChart(const std::vector<ProgressRow>& rows) {
    const std::vector<std::string> runs = runNames(rows);
    // Starting at 1 keeps both axes longer than zero when there are no rows or no gold, so the
    // scaling below does not divide by zero.
    double lastMinute = 1, mostGold = 1;
    for (const ProgressRow& row : rows) {
        lastMinute = std::max(lastMinute, static_cast<double>(row.minute));
        mostGold = std::max(mostGold, static_cast<double>(row.gold));
    }
    const double xStep = niceStep(lastMinute, 8);
    // The axis is lengthened to a whole number of steps: a last minute of 90 gives a step of 20
    // and an axis up to 100.
    const double xMax = std::ceil(lastMinute / xStep) * xStep;
    const double goldStep = niceStep(mostGold, 5);

    // The gold panel's edge is rounded up in the same way: 2300 gold gives a step of 500 and an
    // edge of 2500, so its top grid line lies on the edge.
    const std::vector<Panel> panels = {
        {"Best weapon level on the board", kTop, kTopLevel, 5, [](const ProgressRow& r) { return r.bestLevel; }},
        {"Gold owned", kTop + kPanelHeight + kGap, std::ceil(mostGold / goldStep) * goldStep, goldStep,
         [](const ProgressRow& r) { return r.gold; }},
    };
    const double height = kTop + 2 * kPanelHeight + kGap + kBottom;
    const double plotWidth = kWidth - kLeft - kRight;
    Svg svg(height);

    for (const Panel& panel : panels) {
        const double bottom = panel.top + kPanelHeight;
        // SVG's y grows downwards, so values are subtracted from the bottom: in the first panel 0
        // lands at 340 and level 33 at 40.
        const auto toY = [&](double v) { return bottom - v / panel.yMax * kPanelHeight; };
        const auto toX = [&](double minute) { return kLeft + minute / xMax * plotWidth; };
        svg.text(kLeft, panel.top - 12, panel.title, "start", "bold");
        // The small allowance keeps the last grid line when adding up fractional steps ends
        // slightly above the edge.
        for (double v = 0; v <= panel.yMax + 1e-9; v += panel.yStep) {
            svg.line(kLeft, toY(v), kLeft + plotWidth, toY(v), "#e0e0e0");
            svg.text(kLeft - 8, toY(v) + 4, number(v), "end");
        }
        for (double m = 0; m <= xMax + 1e-9; m += xStep) {
            svg.line(toX(m), bottom, toX(m), bottom + 5, "#404040");
            svg.text(toX(m), bottom + 20, number(m), "middle");
        }
        svg.line(kLeft, bottom, kLeft + plotWidth, bottom, "#404040");
        svg.line(kLeft, panel.top, kLeft, bottom, "#404040");
        svg.text(kLeft + plotWidth / 2, bottom + 38, "simulated minutes of play", "middle");

        for (std::size_t i = 0; i < runs.size(); ++i) {
            // Each curve starts at the origin and then joins the run's rows in the order given, so
            // a run's rows must be in order of time or the line would double back.
            std::string points = point(toX(0), toY(0));
            for (const ProgressRow& row : rows) {
                if (row.run != runs[i]) continue;
                points.append(" ").append(point(toX(static_cast<double>(row.minute)), toY(panel.value(row))));
            }
            svg.polyline(points, kColours[i % std::size(kColours)]);
        }
    }
    for (std::size_t i = 0; i < runs.size(); ++i) {
        // Entries stand in the right margin, 22 apart: the first at y 60, the second at 82. The
        // colour stroke is raised by 4 to sit near the middle of the letters.
        const double y = kTop + 20 + 22 * static_cast<double>(i);
        const double x = kWidth - kRight + 20;
        svg.line(x, y - 4, x + 24, y - 4, kColours[i % std::size(kColours)], 3);
        svg.text(x + 30, y, runs[i]);
    }
    return svg.finish();
}

}  // namespace bot
