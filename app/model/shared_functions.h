#pragma once
// Small helpers shared by the program's modules: text guards for engine calls, number ranges, the
// KML colour text, a random-number pair, grid rectangles and two engine selection options.
#include <string>

// The text itself, or one blank when it is empty: the engine never receives an empty name,
// comment or colour text from the program. Not kept past the expression that asks for it.
const std::u16string& NonEmptyText(const std::u16string& text);
// Character i of the text, counted from 1; the caller keeps i within the text.
const char16_t* WideTextCharAt(const std::u16string& text, int i);

// The smaller (larger) of two values: b when strictly smaller (larger), else a.
double MinOf(double a, double b);
double MaxOf(double a, double b);
// min(d1, d2) <= v <= max(d1, d2), bounds in either order, no tolerance.
bool InRange(double d1, double d2, double v);

// Seeds the C library's generator with the current time in seconds.
void SeedRandom();
// 0 for n = 0 (nothing drawn), else the generator's next value modulo n.
int RandomBelow(int n);

// Alpha (opacityPercent * 255 / 100) as two hex digits, then the colour value as six: with red in
// the low byte this reads alpha, blue, green, red, the KML order. Never cut to width.
std::u16string KmlColorText(int colour, int opacityPercent);

// A grid selection rectangle, in the order left, top, right, bottom.
struct GridRect {
    int left = 0, top = 0, right = 0, bottom = 0;
};
void SetGridRect(GridRect& rect, int left, int top, int right, int bottom);
void ZeroRect(GridRect& rect);

// Engine selection options: a pick adds to the selection without Shift; picking selects only on the
// current layer.
void SetEngineOption46(bool on);
void SetEngineOption48(bool on);
