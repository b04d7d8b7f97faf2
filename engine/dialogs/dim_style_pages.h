#pragma once
// The pages of the dimension style sheet and what they share while it is open.
#include "dialogs/dialog_conventions.h"
#include "platform/ui/dialog.h"

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>

namespace platform {
struct DrawItemInfo;
}

namespace kx {

class KxDbBlock;
class KxDbDimStyle;
class KxDbDimStyleTable;
class KxDbDrawing;
class KxDbView;

struct DimStyleSheet {
    explicit DimStyleSheet(KxDbDrawing& d) : drawing(d) {}

    KxDbDrawing& drawing;
    KxDbDimStyle* edited = nullptr;
    KxDbBlock* sampleBlock = nullptr;
    KxDbView* sampleView = nullptr;
    int result = 2;
    std::array<DialogUpdateGuard, 5> filling; // one per page
    bool placed = false;

    KxDbDimStyleTable& Styles() const;
    // The drawing's edit lock: the pages show the style but change nothing.
    bool Locked() const;
    // The style shown on every page from now on.
    void Edit(KxDbDimStyle* style);
    // The sample redrawn in the edited style and the page's sample control repainted.
    void RebuildSample(platform::Window* page) const;
};

// The characters of a number edit that are read.
inline constexpr int kDimStyleNumberChars = 11;

// An empty page of the sheet's size holding the sample control at the given place (dialog units).
platform::DialogTemplate DimStylePageTemplate(int sampleLeft, int sampleTop, int sampleWidth, int sampleHeight);

// What every page answers alike: activation remembers the page and sets the sheet's caption, OK
// sets the result, the sample control is painted. True when the message was one of them; page
// notifications come back in notifyCode (0 for none).
bool AnswerDimStylePage(DimStyleSheet& sheet, int page, std::uint32_t kind, std::intptr_t lparam,
                        std::uint32_t& notifyCode);

// Lists shared by the Geometry and Text pages: colours (ByLayer, ByBlock, 1 to 255) and their
// painting; a colour index is selected by value.
void FillColourList(platform::Window* combo);
void SelectColour(platform::Window* combo, int32_t colour);
int32_t SelectedColour(platform::Window* combo, int32_t otherwise);

// A page showing some of the edited style's values: filled when it becomes active, read back when it
// is left, at OK and after each change of one of its controls (then the sample is rebuilt). Only a
// page filled from the edited style reads into it: a control may speak up before the page is filled
// (the focus it takes when the page is made), or after another style was chosen on the list.
class DimStyleValuesPage {
public:
    DimStyleValuesPage(DimStyleSheet& sheet, int index) : sheet_(sheet), index_(index) {}
    virtual ~DimStyleValuesPage() = default;
    DimStyleValuesPage(const DimStyleValuesPage&) = delete;
    DimStyleValuesPage& operator=(const DimStyleValuesPage&) = delete;

    std::intptr_t Handle(platform::Window* page, std::uint32_t kind, std::uintptr_t w, std::intptr_t l);

protected:
    // Texts and fixed lists, once.
    virtual void Start() = 0;
    virtual void Fill(const KxDbDimStyle& style) = 0;
    // Whether a notification of the control reads the page.
    virtual bool Reads(int control) const = 0;
    virtual void Read(KxDbDimStyle& style) = 0;
    // A control with an action of its own; true when it took the notification.
    virtual bool Act(KxDbDimStyle& /*style*/, int /*control*/, int /*code*/) { return false; }
    virtual bool DrawItem(const platform::DrawItemInfo& /*item*/) { return false; }

    platform::Window* Item(int control) const { return platform::GetDialogItem(page_, control); }
    DialogUpdateGuard& Filling() { return sheet_.filling[size_t(index_)]; }
    // A text shown in an edit, and whether the user has changed it since.
    void ShowText(int control, const std::u16string& text);
    bool Edited(int control) const;
    // A number shown in an edit, and read back: the stored value while its text is as shown, so that
    // a value finer than the edit shows it is not rounded by a read.
    void ShowNumber(int control, double value);
    double ReadNumber(int control, double stored) const;

    DimStyleSheet& sheet_;
    platform::Window* page_ = nullptr;

private:
    void ReadUnlessLocked();

    int index_;
    const KxDbDimStyle* filledFrom_ = nullptr;
    std::map<int, std::u16string> shown_;
};

// The procedure of a page object the sheet keeps while it runs.
template <class Page>
platform::DialogProc DimStylePageProc(std::shared_ptr<Page> page)
{
    return [page](platform::Window* window, std::uint32_t kind, std::uintptr_t w, std::intptr_t l) {
        return page->Handle(window, kind, w, l);
    };
}

platform::DialogProc DimStyleListPage(DimStyleSheet& sheet);
platform::DialogProc DimStyleGeometryPage(DimStyleSheet& sheet);
platform::DialogProc DimStyleTextPage(DimStyleSheet& sheet);
platform::DialogProc DimStyleUnitsPage(DimStyleSheet& sheet);
platform::DialogProc DimStylePreviewPage(DimStyleSheet& sheet);

} // namespace kx
