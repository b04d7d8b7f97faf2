#pragma once
// The pages of the drafting settings sheet and what they share while it is open.
#include "database/snap_settings.h"
#include "dialogs/dialog_conventions.h"
#include "platform/ui/button.h"
#include "platform/ui/dialog.h"

namespace kx {

class KxViewState;

struct DraftingSheet {
    DraftingSheet(KxViewState& v, const KxSnap& s, const KxPolarSnap& p) : view(v), snap(s), polar(p) {}

    KxViewState& view;
    KxSnap snap;       // edited, copied into the view at OK
    KxPolarSnap polar; // edited, copied into the view at OK
    int result = 2;
    DialogUpdateGuard polarFilling;
    DialogUpdateGuard snapFilling;
};

// An empty page of the sheet's size, and the style of its check boxes.
platform::DialogTemplate DraftingPageTemplate();
inline constexpr std::uint32_t kPageCheckBox = platform::style::TabStop | platform::button_style::AutoCheckBox;

// Each registers its page's template and answers the page's procedure.
platform::DialogProc GridPage(DraftingSheet& sheet);
platform::DialogProc PolarPage(DraftingSheet& sheet);
platform::DialogProc ObjectSnapPage(DraftingSheet& sheet);

// The answers every page gives the sheet alike: activation remembers the page, OK confirms. True
// when the message was one of them.
bool AnswerSheetNotify(DraftingSheet& sheet, int page, std::uint32_t kind, std::intptr_t lparam);

} // namespace kx
