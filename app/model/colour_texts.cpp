/*
 * Converts between palette entries, colour names, 24-bit colour values and their decimal text.
 */
#include "app/model/colour_texts.h"

#include "app/model/engine_api.h"

#include "platform/core/number_text.h"

int PaletteColorToRgb(int index)
{
    int red = 0, green = 0, blue = 0;
    EngineApi::kxColorGetPalette(index, &red, &green, &blue);
    return red + 256 * green + 65536 * blue;
}

int ColorNameToRgb(const std::u16string& text)
{
    if (text.empty() || text == u"ByLayer" || text == u"ByBlock")
        return 0;
    int kind = 0, index = 0, red = 0, green = 0, blue = 0;
    EngineApi::kxColorToVal(text.c_str(), &kind, &index, &red, &green, &blue);
    return red + 256 * green + 65536 * blue;
}

// Takes the bytes from the low end: 33023 is 255 + 256 * 128, so the text is "255,128,0".
std::u16string ColorToRgbText(int value)
{
    return platform::FormatInteger(value % 256) + u"," + platform::FormatInteger((value / 256) % 256) + u"," +
        platform::FormatInteger((value / 65536) % 256);
}

std::u16string ColorRefToRgbText(int value)
{
    // Masking keeps each part within 0 to 255 for a negative value too: -1 gives "255,255,255".
    return platform::FormatInteger(value & 255) + u"," + platform::FormatInteger((value >> 8) & 255) + u"," +
        platform::FormatInteger((value >> 16) & 255);
}
