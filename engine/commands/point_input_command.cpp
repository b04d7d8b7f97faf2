/*
 * Gives point-asking commands their shared helpers for steps, rubber base, angle input, markers
 * and mode lines. Angle input pairs AnglePrompt, which names the unit, with DirectionReader, which
 * checks the typed text.
 */
#include "commands/point_input_command.h"

#include "commands/window.h"
#include "database/drawing.h"
#include "database/measure_text.h"
#include "database/view.h"
#include "display/view_drawing.h"
#include "foundation/engine_options.h"
#include "foundation/lang_tables.h"

#include <algorithm>
#include <cmath>
#include <iterator>

namespace kx {

KxCmdPointInput::KxCmdPointInput(std::u16string_view name, int commandId, KxWindow& window)
    : KxCommand(name, commandId, &window)
{
    usesObjectSnap = true;
}

// The text may be a language key or a finished line; the commands pass both kinds.
void KxCmdPointInput::SetStep(int newStep, std::u16string_view commandLine)
{
    step = newStep;
    PromptLine(commandLine);
}

void KxCmdPointInput::SetRubberBase(const CGePoint* point)
{
    if (KxWindow* window = Window())
        window->SetRubberBase(point);
}

std::optional<double> KxCmdPointInput::ReadDirection(std::u16string_view text, bool relative) const
{
    // The angle reader takes a text without a number as 0, and a point's first coordinate as an
    // angle; here neither is an angle.
    if (std::none_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }) ||
        text.find_first_of(u",<@") != std::u16string_view::npos)
        return std::nullopt;
    const std::optional<double> angle = ParseAngle(kAngleUnitOfDrawing, GetDrawing(), text, relative);
    // A full turn or more in either direction is refused: 400 degrees is about 6.98 radians, above
    // 6.28, while -90 degrees, about -1.57, is accepted.
    if (!angle || std::fabs(*angle) >= 2 * M_PI)
        return std::nullopt;
    return angle;
}

KxCommand::ValueReader KxCmdPointInput::DirectionReader(bool relative) const
{
    // The reader captures this command by pointer, so it must not be used after the command is
    // destroyed.
    return [this, relative](std::u16string_view text) { return ReadDirection(text, relative); };
}

std::u16string KxCmdPointInput::AnglePrompt(std::u16string_view promptKey) const
{
    // By the angle unit codes 0 to 4.
    constexpr const char16_t* kUnitKeys[] = {u"AUNIT_DEGREE", u"AUNIT_DMS", u"AUNIT_GRAD", u"AUNIT_RADIAN",
                                             u"AUNIT_SURVEY"};
    const KxDbDrawing* drawing = GetDrawing();
    // The drawing's own unit goes before the general option, which serves only when there is no
    // drawing.
    const int unit = drawing ? drawing->units.aunits : CurrentOptions().units.angularUnits;
    std::u16string prompt(GetLangText(promptKey));
    // The code is checked before it indexes the table: 2 adds the AUNIT_GRAD text, while an
    // unknown code leaves the prompt without a unit.
    if (unit >= 0 && unit < static_cast<int>(std::size(kUnitKeys)))
        prompt += u" (" + std::u16string(GetLangText(kUnitKeys[unit])) + u")";
    return prompt;
}

void KxCmdPointInput::DrawMarker(platform::Canvas& dc, const CGePoint& point)
{
    if (KxDbView* view = GetView())
        DrawViewMarker(view->State(), &dc, point.x, point.y);
}

std::u16string KxCmdPointInput::ModeLine(std::u16string_view modeKey, std::u16string_view nameKey)
{
    return std::u16string(GetLangText(modeKey)) + u"  " + std::u16string(GetLangText(nameKey));
}

} // namespace kx
