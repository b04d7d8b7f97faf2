#pragma once
// DIST measures the length of a path of clicked points, AREA the areas of closed contours of clicked
// points (summed), and SELPGON selects what lies inside a polygon of clicked points. None changes the
// drawing: the values go to the command line and the points stay drawn over the view while the
// command runs. A click within five pixels of a contour's first point closes it.
#include "commands/command.h"

#include <span>
#include <vector>

namespace kx {

class KxCmdMeasure : public KxCommand {
public:
    // A path's (AREA: a contour's) first point, then every next one.
    enum Step : int { kFirstPoint = 1, kNextPoint = 2 };
    KxCmdMeasure(std::u16string_view name, int commandId, KxWindow& window, size_t maxPoints);

    void Finish() override {}
    void OnText(std::u16string_view text) override { OnTextAsPoint(text); }
    void OnLButtonUp(const CGePoint&) override {}
    void OnRButtonDown(const CGePoint&) override { Cancel(); }
    void OnRButtonUp(const CGePoint&) override {}

    // The collected points over the view, drawn after each paint of the window.
    virtual void DrawOverlay(platform::Canvas& dc) = 0;

    const std::vector<CGePoint>& Points() const { return points_; }

protected:
    // Empties the points; the first point's step with its prompt.
    void Begin();
    bool Full() const { return points_.size() >= maxPoints_; }
    // The first point of a path: step 2 with the next point's prompt.
    void StartPath(const CGePoint& point);
    // At step 1 the first point's cursor prompt, and true: nothing more to preview.
    bool PromptFirstStep();
    // The rubber line from the last point to the cursor and, with two points in the contour, the one
    // from the cursor back to its first point.
    void ContourRubberLines(platform::Canvas& dc, std::span<const CGePoint> contour, const CGePoint& cursor);
    // The point becomes the last point and the rubber band's base.
    void SetLast(const CGePoint& point);
    // The rubber line from the point to the cursor in the preview colour.
    void RubberLine(platform::Canvas& dc, const CGePoint& from, const CGePoint& cursor);
    // A result line on the command line, then the prompt of the key after it.
    void ShowResult(std::u16string_view formatKey, double value, double total, std::u16string_view promptKey);
    // The cursor prompt of the key's format filled with the value and the total.
    void PromptValues(std::u16string_view formatKey, double value, double total);
    // The run of points as pixels of the view.
    std::vector<platform::Point> Pixels(size_t from, size_t count) const;
    // Each point as a filled square of 7 by 7 pixels in MEASCOLORPNT, outlined in the view's
    // foreground colour.
    void DrawPointSquares(platform::Canvas& dc) const;
    // The 11-by-11 square outline where a click closes the contour.
    void DrawCloseMark(platform::Canvas& dc, const CGePoint& point) const;
    void Redraw();

    std::vector<CGePoint> points_;
    CGePoint last_;

private:
    size_t maxPoints_;
};

class KxCmd_DIST : public KxCmdMeasure {
public:
    static constexpr int kId = 124;
    KxCmd_DIST(std::u16string_view name, KxWindow& window);

    bool Start(int param) override;
    void OnLButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;
    void DrawOverlay(platform::Canvas& dc) override;

    double Total() const { return total_; }

private:
    double total_ = 0;
};

class KxCmd_AREA : public KxCmdMeasure {
public:
    static constexpr int kId = 125;
    static constexpr size_t kMaxContours = 100;
    KxCmd_AREA(std::u16string_view name, KxWindow& window);

    bool Start(int param) override;
    void OnLButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;
    void DrawOverlay(platform::Canvas& dc) override;

    double Total() const { return total_; }
    // The absolute area of the polygon.
    static double ContourArea(std::span<const CGePoint> points);

private:
    std::span<const CGePoint> OpenContour() const;

    std::vector<size_t> contourSizes_; // the closed contours, then the open one while step is 2
    size_t closed_ = 0;
    size_t contourStart_ = 0;
    double total_ = 0;
};

class KxCmd_SELPGON : public KxCmdMeasure {
public:
    static constexpr int kId = 126;
    KxCmd_SELPGON(std::u16string_view name, KxWindow& window);

    bool Start(int param) override;
    // Shift held at the closing click takes the entities out of the selection.
    void OnLButtonDown(const CGePoint& point) override;
    void DrawPreview(platform::Canvas& dc, int keys, const CGePoint& point) override;
    void DrawOverlay(platform::Canvas& dc) override;
};

} // namespace kx
