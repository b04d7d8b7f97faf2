/*
 * Asks the user for values through two input windows: one with a text field for a single number,
 * the other hosting a panel given by the caller, which the coordinate pair question uses. Both
 * numeric questions repeat after an unreadable entry and end with 1 when accepted or 2 when given
 * up.
 */
#include "app/workspace/workspace_form.h"

#include "app/desktop/info_message.h"
#include "app/model/decimal_text.h"

int TFormG::CheckNumericInput(const std::u16string& title, const std::u16string& content, int decimals, double& value,
                              double defaultValue)
{
    value = defaultValue;
    Inp.title = title;
    Inp.content = content;
    // Filled once, before the loop, so running the window again after a refused entry does not put
    // the default back.
    Inp.text = FormatDecimal(program_.decimalSeparator, decimals, false, defaultValue);
    for (;;) {
        const int result = Inp.Run(Handle());
        if (result == 2)
            return result;
        if (result == 1) {
            // An unreadable entry leaves the default in place for a cancel that may follow.
            const double read = TextToFloat(program_.decimalSeparator, Inp.text, kUnread);
            if (read != kUnread) {
                value = read;
                return result;
            }
            ShowInfoMessage(u"Entrez une valeur numérique !", u"");
        }
    }
}

int TFormG::ShowInputPanel(platform::forms::Control& panel, const std::u16string& title, const std::u16string& content)
{
    InputStandard.title = title;
    InputStandard.content = content;
    InputStandard.custom = &panel;
    return InputStandard.Run(Handle());
}

int TFormG::AskAbscissaOrdinate(const std::u16string& title, const std::u16string& content, double& abscissa,
                                double& ordinate)
{
    panAbsOrd.SetValues(program_.decimalSeparator, abscissa, ordinate);
    for (;;) {
        // Every result other than 1 counts as giving up and is answered as 2.
        if (ShowInputPanel(panAbsOrd, title, content) != 1)
            return 2;
        if (panAbsOrd.ReadValues(program_.decimalSeparator, abscissa, ordinate))
            return 1;
        ShowInfoMessage(u"Entrez une valeur numérique !", u"");
    }
}
