/*
 * Stateless helpers, apart from the C library's random generator and the two engine options, which
 * are global to the process. The range test builds on the two comparisons, and clearing a
 * rectangle goes through the setter.
 */
#include "app/model/shared_functions.h"

#include "app/model/engine_api.h"

#include <cstdio>
#include <cstdlib>
#include <ctime>

const std::u16string& NonEmptyText(const std::u16string& text)
{
    // Static, so the returned reference stays valid after the call.
    static const std::u16string blank = u" ";
    return text.empty() ? blank : text;
}

const char16_t* WideTextCharAt(const std::u16string& text, int i)
{
    return text.c_str() + (i - 1);
}

double MinOf(double a, double b)
{
    return b < a ? b : a;
}

double MaxOf(double a, double b)
{
    return b > a ? b : a;
}

bool InRange(double d1, double d2, double v)
{
    return MinOf(d1, d2) <= v && v <= MaxOf(d1, d2);
}

void SeedRandom()
{
    std::srand(static_cast<unsigned>(std::time(nullptr)));
}

int RandomBelow(int n)
{
    // The test for 0 keeps the modulo from dividing by zero.
    return n == 0 ? 0 : std::rand() % n;
}

std::u16string KmlColorText(int colour, int opacityPercent)
{
    char digits[32];
    // Opacity 50 gives 50 * 255 / 100 = 127, or 7F; with colour 255 the text is "7F0000FF". Two
    // unsigned values take at most 16 digits, well within the buffer.
    std::snprintf(digits, sizeof digits, "%02X%06X", static_cast<unsigned>(opacityPercent * 255 / 100),
                  static_cast<unsigned>(colour));
    return std::u16string(digits, digits + std::char_traits<char>::length(digits));
}

void SetGridRect(GridRect& rect, int left, int top, int right, int bottom)
{
    rect = {left, top, right, bottom};
}

void ZeroRect(GridRect& rect)
{
    SetGridRect(rect, 0, 0, 0, 0);
}

void SetEngineOption46(bool on)
{
    EngineApi::kxPropPutBool(nullptr, kxPropGlobalPickAdd, on ? 1 : 0);
}

void SetEngineOption48(bool on)
{
    EngineApi::kxPropPutBool(nullptr, kxPropGlobalSelectByLayer, on ? 1 : 0);
}
