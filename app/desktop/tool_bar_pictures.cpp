/*
 * Draws the tool bar's pictures from code, looked up by action name. Drawings holds a map from
 * each name to a function that paints on a PictureInk, and ToolBarPicture runs the one found on a
 * fresh white square of 16 pixels. Coordinates are pixels from the top left, with y growing
 * downwards. Later strokes cover earlier ones, so the order of calls inside a drawing is part of
 * the picture. A new button picture needs only a new entry in the map.
 */
#include "app/desktop/tool_bar_pictures.h"

#include "app/desktop/drawn_picture.h"

#include <algorithm>
#include <map>
#include <string>

namespace tool_bar_pictures_detail {

using platform::Color;
using platform::Rgb;
using Draw = std::function<void(PictureInk&)>;

constexpr Color kBlack = Rgb(0, 0, 0), kGrey = Rgb(128, 128, 128), kBlue = Rgb(0, 80, 200), kRed = Rgb(210, 0, 0),
                kGreen = Rgb(0, 150, 0), kYellow = Rgb(240, 200, 40), kPaper = Rgb(255, 255, 255),
                kSky = Rgb(170, 200, 240);
// Given as a fill, this leaves the inside of a shape as it was.
constexpr auto kNone = std::nullopt;

// A sheet with its corner folded.
void Sheet(PictureInk& ink, int left, int top, int right, int bottom)
{
    // The fold takes 4 pixels off the top right corner. Sheet(ink, 1, 1, 10, 11) cuts it from (6,
    // 1) to (10, 5), and the line below adds the turned flap through (6, 5).
    ink.Shape({{left, top}, {right - 4, top}, {right, top + 4}, {right, bottom}, {left, bottom}}, kGrey, kPaper);
    ink.Line({{right - 4, top}, {right - 4, top + 4}, {right, top + 4}}, kGrey);
}

void Floppy(PictureInk& ink)
{
    // The body comes first, as the shutter and label are painted over it.
    ink.Box({1, 1, 15, 15}, kBlack, kBlue);
    ink.Box({4, 1, 12, 6}, kBlack, kPaper);
    ink.Box({4, 9, 12, 15}, kBlack, Rgb(60, 60, 60));
}

void Magnifier(PictureInk& ink)
{
    // The lens is filled and centred on (6, 6). The zoom pictures call this before adding their
    // sign, which the fill would otherwise cover.
    ink.Round({1, 1, 11, 11}, kBlack, kSky);
    ink.Line({{9, 9}, {14, 14}}, kBlack, 3);
}

// Two shapes: the original in grey, the result in blue.
void Before(PictureInk& ink, std::initializer_list<platform::Point> shape)
{
    // The line is open, so a closed shape must repeat its first point at the end, as the mirror
    // picture does.
    ink.Line(shape, kGrey);
}

const std::map<std::u16string, Draw, std::less<>>& Drawings()
{
    // Built on the first call and kept for the rest of the run. The transparent comparison,
    // less<>, lets find take a string view without building a string. Each name belongs here once,
    // since the map keeps a single entry per key.
    static const std::map<std::u16string, Draw, std::less<>> drawings = {
        // Files
        {u"AdvToolBarButton1",
         [](PictureInk& ink) {
             // PictureInk has no arc of its own, so the canvas is used directly and the pen must
             // be selected first; otherwise the arc would take whichever pen was last in use.
             ink.Canvas().SelectPen({platform::PenStyle::Solid, 2, kGreen});
             ink.Canvas().Arc({2, 2, 14, 14}, {14, 4}, {8, 2});
             ink.Shape({{10, 1}, {15, 1}, {15, 6}}, kGreen, kGreen);
         }},
        {u"fOuvrir",
         [](PictureInk& ink) {
             ink.Shape({{1, 3}, {6, 3}, {7, 5}, {13, 5}, {13, 13}, {1, 13}}, kBlack, kYellow);
             ink.Shape({{3, 8}, {15, 8}, {13, 13}, {1, 13}}, kBlack, Rgb(250, 225, 120));
         }},
        {u"fSauve", [](PictureInk& ink) { Floppy(ink); }},
        {u"fSaveAs",
         [](PictureInk& ink) {
             Floppy(ink);
             // The red stroke crosses the disk's lower right corner, which sets this picture apart
             // from the plain save.
             ink.Line({{9, 14}, {15, 8}}, kRed, 2);
         }},
        {u"fImprime",
         [](PictureInk& ink) {
             ink.Box({4, 1, 12, 7}, kBlack, kPaper);
             ink.Box({1, 6, 15, 12}, kBlack, kGrey);
             // Painted last, so the printed sheet lies in front of the printer's body.
             ink.Box({4, 10, 12, 15}, kBlack, kPaper);
         }},
        {u"fRecent",
         [](PictureInk& ink) {
             ink.Round({1, 1, 15, 15}, kBlack, kPaper);
             ink.Line({{8, 3}, {8, 8}, {12, 10}}, kBlack);
         }},
        {u"oCouper",
         [](PictureInk& ink) {
             ink.Line({{4, 1}, {10, 10}}, kBlack);
             ink.Line({{12, 1}, {6, 10}}, kBlack);
             ink.Round({1, 9, 7, 15}, kBlack, kNone);
             ink.Round({9, 9, 15, 15}, kBlack, kNone);
         }},
        {u"oCopie",
         [](PictureInk& ink) {
             Sheet(ink, 1, 1, 10, 11);
             // The second sheet's white fill hides the part of the first that it overlaps, from
             // (6, 5) on.
             Sheet(ink, 6, 5, 15, 15);
         }},
        {u"oColler",
         [](PictureInk& ink) {
             ink.Box({2, 2, 13, 15}, kBlack, Rgb(190, 140, 80));
             ink.Box({5, 1, 10, 4}, kBlack, kGrey);
             Sheet(ink, 7, 6, 15, 15);
         }},
        {u"fLayer",
         [](PictureInk& ink) {
             // Drawn from the lowest sheet up, so each covers the back of the one beneath. The
             // last, at y = 2, is the yellow one on top.
             for (int y : {10, 6, 2})
                 ink.Shape({{1, y + 3}, {8, y}, {15, y + 3}, {8, y + 6}}, kBlack, y == 2 ? kYellow : kSky);
         }},
        {u"fTLigne",
         [](PictureInk& ink) {
             ink.Line({{1, 3}, {15, 3}}, kBlack, 2);
             // Dashes start at x = 1, 6 and 11, each 3 long with a gap of 2.
             for (int x = 1; x < 15; x += 5)
                 ink.Line({{x, 8}, {x + 3, 8}}, kBlack, 2);
             // Dots start at x = 1, 4, 7, 10 and 13, each 1 long.
             for (int x = 1; x < 15; x += 3)
                 ink.Line({{x, 13}, {x + 1, 13}}, kBlack, 2);
         }},
        {u"fTextStyle", [](PictureInk& ink) { ink.Letters(u"Aa", {0, 1}, 12, kBlue); }},
        {u"fNew", [](PictureInk& ink) { Sheet(ink, 2, 1, 13, 15); }},
        {u"ddXRef",
         [](PictureInk& ink) {
             Sheet(ink, 1, 1, 11, 13);
             ink.Line({{7, 12}, {14, 5}}, kBlue, 2);
             // The arrow head goes over the upper end of the line, at (14, 5).
             ink.Shape({{10, 4}, {15, 4}, {15, 9}}, kBlue, kBlue);
         }},
        // Drawing
        {u"dPolyligne", [](PictureInk& ink) { ink.Line({{1, 13}, {5, 3}, {10, 11}, {15, 2}}, kBlue, 2); }},
        {u"dMline",
         [](PictureInk& ink) {
             ink.Line({{1, 11}, {7, 5}, {15, 5}}, kBlue);
             ink.Line({{1, 15}, {8, 9}, {15, 9}}, kBlue);
         }},
        {u"dCercle", [](PictureInk& ink) { ink.Round({1, 1, 15, 15}, kBlue, kNone, 2); }},
        {u"dArc",
         [](PictureInk& ink) {
             ink.Canvas().SelectPen({platform::PenStyle::Solid, 2, kBlue});
             // The box is centred on (8, 10) and both end points lie level with that centre, so
             // the arc is half a circle of radius 7.
             ink.Canvas().Arc({1, 3, 15, 17}, {15, 10}, {1, 10});
         }},
        {u"dHachure",
         [](PictureInk& ink) {
             ink.Box({1, 1, 15, 15}, kBlack, kNone);
             // The stripes slant up to the right, and the clamps keep their ends between 1 and 14.
             // With d = 4 the line runs from (1, 4) to (4, 1); with d = 20 it runs from (6, 14) to
             // (14, 6).
             for (int d = 4; d < 28; d += 4)
                 ink.Line({{std::max(1, d - 14), std::min(14, d)}, {std::min(14, d), std::max(1, d - 14)}}, kBlue);
         }},
        {u"dRectangle", [](PictureInk& ink) { ink.Box({1, 3, 15, 13}, kBlue, kNone); }},
        {u"dLeader",
         [](PictureInk& ink) {
             ink.Shape({{1, 14}, {6, 12}, {3, 9}}, kBlue, kBlue);
             ink.Line({{3, 12}, {9, 4}, {15, 4}}, kBlue);
         }},
        {u"dIBlock",
         [](PictureInk& ink) {
             ink.Box({1, 5, 11, 15}, kBlack, kSky);
             ink.Line({{12, 1}, {12, 7}}, kGreen, 2);
             ink.Line({{9, 4}, {15, 4}}, kGreen, 2);
         }},
        {u"dText", [](PictureInk& ink) { ink.Letters(u"T", {3, 0}, 14, kBlue); }},
        {u"dWText",
         [](PictureInk& ink) {
             ink.Box({1, 1, 15, 15}, kGrey, kNone);
             ink.Letters(u"T", {4, 1}, 12, kBlue);
         }},
        {u"dImage",
         [](PictureInk& ink) {
             ink.Box({1, 2, 15, 14}, kBlack, kSky);
             ink.Shape({{2, 13}, {6, 7}, {9, 11}, {11, 9}, {14, 13}}, kGreen, kGreen);
             ink.Round({10, 3, 13, 6}, kYellow, kYellow);
         }},
        {u"dPoint",
         [](PictureInk& ink) {
             ink.Line({{8, 2}, {8, 14}}, kBlack);
             ink.Line({{2, 8}, {14, 8}}, kBlack);
             ink.Round({5, 5, 11, 11}, kRed, kRed);
         }},
        {u"dBoundary",
         [](PictureInk& ink) { ink.Shape({{2, 4}, {9, 1}, {14, 6}, {12, 14}, {3, 12}}, kBlue, Rgb(200, 230, 200)); }},
        // Changes
        {u"fBlock",
         [](PictureInk& ink) {
             ink.Box({1, 1, 15, 15}, kGrey, kNone);
             // The round and the square are unfilled, so both stay whole where they cross.
             ink.Round({3, 3, 9, 9}, kBlue, kNone);
             ink.Box({7, 7, 13, 13}, kBlue, kNone);
         }},
        {u"oCopier",
         [](PictureInk& ink) {
             ink.Box({1, 1, 9, 9}, kGrey, kNone);
             ink.Box({6, 6, 14, 14}, kBlue, kNone);
         }},
        {u"oErase",
         [](PictureInk& ink) {
             ink.Shape({{1, 11}, {8, 4}, {14, 9}, {9, 14}, {4, 14}}, kBlack, Rgb(240, 150, 170));
             ink.Line({{4, 8}, {10, 13}}, kBlack);
         }},
        {u"oExplode",
         [](PictureInk& ink) {
             // Four sides of a diamond that stop short of its tips: the top ones end at x = 6 and
             // x = 10, leaving a gap of 4.
             ink.Line({{1, 6}, {6, 1}}, kBlue);
             ink.Line({{10, 1}, {15, 6}}, kBlue);
             ink.Line({{15, 10}, {10, 15}}, kBlue);
             ink.Line({{6, 15}, {1, 10}}, kBlue);
         }},
        {u"oExtend",
         [](PictureInk& ink) {
             ink.Line({{14, 1}, {14, 15}}, kBlack, 2);
             // Grey is the line as it was, up to x = 7; the blue piece carries it on to the edge
             // at x = 14.
             Before(ink, {{1, 8}, {7, 8}});
             ink.Line({{7, 8}, {13, 8}}, kBlue, 2);
         }},
        {u"oJoindre",
         [](PictureInk& ink) {
             ink.Line({{1, 12}, {8, 5}}, kBlue, 2);
             ink.Line({{8, 5}, {15, 12}}, kBlue, 2);
             // The red dot is drawn last, over the point (8, 5) where the two lines meet.
             ink.Round({6, 3, 11, 8}, kRed, kRed);
         }},
        {u"oMiror",
         [](PictureInk& ink) {
             ink.Line({{8, 1}, {8, 15}}, kGrey);
             Before(ink, {{6, 3}, {1, 13}, {6, 13}, {6, 3}});
             // Each x is mirrored about the axis at 8, so 6 becomes 10 and 1 becomes 15, while the
             // y values stay.
             ink.Line({{10, 3}, {15, 13}, {10, 13}, {10, 3}}, kBlue);
         }},
        {u"oMove",
         [](PictureInk& ink) {
             ink.Line({{8, 1}, {8, 15}}, kBlack);
             ink.Line({{1, 8}, {15, 8}}, kBlack);
             // The four heads have their tips on the picture's border and cover the ends of the
             // cross.
             ink.Shape({{8, 0}, {5, 4}, {11, 4}}, kBlack, kBlack);
             ink.Shape({{8, 15}, {5, 11}, {11, 11}}, kBlack, kBlack);
             ink.Shape({{0, 8}, {4, 5}, {4, 11}}, kBlack, kBlack);
             ink.Shape({{15, 8}, {11, 5}, {11, 11}}, kBlack, kBlack);
         }},
        {u"oOffset",
         [](PictureInk& ink) {
             Before(ink, {{1, 10}, {6, 4}, {15, 4}});
             // The same bend set lower: the level part moves from y = 4 to y = 8.
             ink.Line({{1, 15}, {8, 8}, {15, 8}}, kBlue);
         }},
        {u"oBreak",
         [](PictureInk& ink) {
             // An octagon, made from a square of 14 by cutting 4 off each corner, with a white bar
             // laid over it.
             ink.Shape({{5, 1}, {11, 1}, {15, 5}, {15, 11}, {11, 15}, {5, 15}, {1, 11}, {1, 5}}, kRed, kRed);
             ink.Line({{4, 8}, {12, 8}}, kPaper, 2);
         }},
        {u"oRotate",
         [](PictureInk& ink) {
             Before(ink, {{2, 13}, {14, 13}});
             ink.Line({{2, 13}, {11, 3}}, kBlue, 2);
             ink.Canvas().SelectPen({platform::PenStyle::Solid, 1, kBlack});
             // The box is centred on (2, 13), where the grey and blue lines meet, with a radius of
             // 8. The arc's ends lie on or close to those two lines, so it marks the angle between
             // them.
             ink.Canvas().Arc({-6, 5, 10, 21}, {10, 13}, {7, 7});
         }},
        {u"oScale",
         [](PictureInk& ink) {
             // Both boxes share the corner (1, 15), so the square seems to grow from side 6 to
             // side 14.
             ink.Box({1, 9, 7, 15}, kGrey, kNone);
             ink.Box({1, 1, 15, 15}, kBlue, kNone);
             ink.Line({{6, 10}, {13, 3}}, kBlack);
         }},
        {u"oTrim",
         [](PictureInk& ink) {
             ink.Line({{8, 1}, {8, 15}}, kBlack, 2);
             ink.Line({{1, 8}, {8, 8}}, kBlue, 2);
             // The grey piece beyond the edge at x = 8 is the part cut away; the red cross is
             // centred on it at (13, 8).
             Before(ink, {{9, 8}, {15, 8}});
             ink.Line({{11, 5}, {15, 11}}, kRed);
             ink.Line({{15, 5}, {11, 11}}, kRed);
         }},
        // Measures
        {u"mSurface", [](PictureInk& ink) { ink.Shape({{1, 13}, {4, 2}, {14, 4}, {12, 14}}, kBlack, kSky); }},
        {u"mDist",
         [](PictureInk& ink) {
             ink.Line({{1, 8}, {15, 8}}, kBlack);
             ink.Line({{1, 4}, {1, 12}}, kBlack);
             ink.Line({{14, 4}, {14, 12}}, kBlack);
             // The arrow tips touch the end bars at x = 1 and x = 14.
             ink.Shape({{1, 8}, {5, 5}, {5, 11}}, kBlack, kBlack);
             ink.Shape({{14, 8}, {10, 5}, {10, 11}}, kBlack, kBlack);
         }},
        // Zoom
        {u"ZoomAll",
         [](PictureInk& ink) {
             // The frame takes the full 16 pixels and is drawn first, leaving the magnifier in
             // front.
             ink.Box({0, 0, 16, 16}, kGrey, kNone);
             Magnifier(ink);
         }},
        {u"ZoomWin",
         [](PictureInk& ink) {
             Magnifier(ink);
             ink.Box({3, 3, 9, 9}, kBlue, kNone);
         }},
        {u"ZoomMoins",
         [](PictureInk& ink) {
             Magnifier(ink);
             ink.Line({{3, 6}, {9, 6}}, kBlack, 2);
         }},
        {u"ZoomPlus",
         [](PictureInk& ink) {
             Magnifier(ink);
             // The minus sign again, crossed by an upright of the same length through the lens's
             // centre (6, 6).
             ink.Line({{3, 6}, {9, 6}}, kBlack, 2);
             ink.Line({{6, 3}, {6, 9}}, kBlack, 2);
         }},
        {u"ZoomPrev",
         [](PictureInk& ink) {
             Magnifier(ink);
             ink.Shape({{2, 6}, {6, 3}, {6, 9}}, kBlue, kBlue);
         }},
        {u"ZoomRT",
         [](PictureInk& ink) {
             Magnifier(ink);
             ink.Line({{6, 2}, {6, 10}}, kRed);
         }},
        {u"ZoomSel",
         [](PictureInk& ink) {
             Magnifier(ink);
             ink.Round({4, 4, 8, 8}, kRed, kRed);
         }},
    };
    return drawings;
}

} // namespace tool_bar_pictures_detail

std::shared_ptr<platform::Bitmap> ToolBarPicture(std::u16string_view actionName)
{
    const auto& drawings = tool_bar_pictures_detail::Drawings();
    // Names match exactly, including case; an unknown one gives null, which the caller must
    // expect. A known one is drawn anew at each call, so two calls give two separate bitmaps.
    const auto found = drawings.find(actionName);
    return found == drawings.end() ? nullptr : DrawnPicture(16, found->second);
}
