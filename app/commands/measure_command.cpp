/*
 * Measures a figure while it is being clicked: the points are stored in the engine's command, and
 * each mouse move reads them back, adds the cursor and works out length and area anew. pointCount
 * must stay in step with the engine's list, since it is both the next index to write and the
 * number of points to read. Mode 1 closes the figure and shows its area in place of the running
 * length.
 */
#include "app/commands/measure_command.h"

#include "app/model/engine_api.h"
#include "app/model/highlight_canvas.h"
#include "app/model/highlight_painter.h"

#include "platform/core/number_text.h"

#include <cmath>
#include <vector>

namespace measure_command_detail {

constexpr int kYellow = 255 + 255 * 256;
constexpr int kPenWidth = 4;
// The label's 12 points, at the screen's 96 pixels an inch.
constexpr int kLabelPixels = 16;

} // namespace measure_command_detail

using namespace measure_command_detail;

int ccMesure::Start(int param)
{
    if (param != 0)
        mode = 1;
    pointCount = 0;
    SnapToEndsAndFocus();
    EngineApi::kxCmdClearPoints(handle);
    prompt = u"Saisissez le premier point (A)bandon";
    Prompt(prompt);
    return 0;
}

void ccMesure::Finish()
{
    paint->Clear();
}

void ccMesure::MouseDown(int button, int, int, int, double x, double y)
{
    if (button == kRightButton) {
        EngineApi::kxCmdExit();
    } else {
        EngineApi::kxCmdAddPoint(handle, pointCount, x, y);
        ++pointCount;
    }
    Prompt(prompt);
}

void ccMesure::MouseMove(KxHandle dc, int, int px, int py, double x, double y)
{
    total = 0;
    shoelace = 0;
    if (pointCount == 0)
        return;
    std::vector<std::pair<double, double>> figure;
    for (int i = 0; i < pointCount; ++i) {
        double fx = 0, fy = 0;
        EngineApi::kxCmdGetPoint(handle, i, &fx, &fy);
        figure.emplace_back(fx, fy);
    }
    HighlightCanvas canvas(dc, kYellow, kPenWidth, false);
    const KxHandle window = ViewWindow();
    canvas.MoveTo(HighlightCanvas::ToPixels(window, figure[0].first, figure[0].second));
    for (size_t i = 1; i < figure.size(); ++i)
        canvas.LineTo(HighlightCanvas::ToPixels(window, figure[i].first, figure[i].second));
    canvas.LineTo({px, py});
    if (mode == 1)
        canvas.LineTo(HighlightCanvas::ToPixels(window, figure[0].first, figure[0].second));

    // Taken before the cursor joins the figure, while back() is still the last clicked point.
    lastSegment = std::hypot(x - figure.back().first, y - figure.back().second);
    figure.emplace_back(x, y);
    // The repeated first point adds the closing side to both sums, so total becomes the perimeter.
    if (mode == 1)
        figure.push_back(figure.front());
    for (size_t i = 1; i < figure.size(); ++i) {
        const auto& [px0, py0] = figure[i - 1];
        const auto& [cx, cy] = figure[i];
        total += std::hypot(cx - px0, cy - py0);
        // Adds twice the signed area between this side and the x axis. The square (0,0), (2,0),
        // (2,2), (0,2) gives 0, 0, 2 * 4 = 8 and 0; half of 8 is its area, 4. The label takes the
        // absolute value, so the clicking direction does not matter.
        shoelace += (px0 - cx) * (cy + py0);
    }
    const auto number = [this](double value) { return view ? view->DecimalText(value, 2) : u""; };
    label = platform::FormatInteger(pointCount + 1) + u" D=" + number(lastSegment) +
        (mode == 1 ? u" S=" + number(std::abs(shoelace * 0.5)) : u" /" + number(total));
    platform::FontSpec labelFont;
    labelFont.height = -kLabelPixels;
    canvas.SetFont(platform::Font(labelFont));
    EngineApi::kxTextOut(dc, px, py, label.c_str(), kYellow);
}

void ccMesure::String(const std::u16string& typed)
{
    if (typed == u"A") {
        pointCount = 0;
        EngineApi::kxCmdExit();
    }
    RedrawView();
}
