#pragma once
// A property window attached to a drawing window showing the model view of a new drawing, with the
// language texts its rows and filter list show.
#include "database/block.h"
#include "database/entity.h"
#include "dialogs/dialog_strings.h"
#include "dialogs/prop_window.h"
#include "engine/commands/window_fixture.h"
#include "entities/circle.h"
#include "entities/entity_strings.h"
#include "entities/line.h"
#include "platform/ui/combo_box.h"

#include <memory>
#include <string>
#include <vector>

namespace kx::test {

class PropWindowFixture : public DrawingWindowTest {
protected:
    void SetUp() override
    {
        DrawingWindowTest::SetUp();
        RegisterEntityStrings();
        RegisterDialogStrings();
        props = std::make_unique<KxPropWindow>(host, 0, 0, 100, 100);
        window->SetPropWindow(props.get());
        props->Resize(0, 0, kWidth, kHeight);
    }
    void TearDown() override
    {
        props.reset();
        DrawingWindowTest::TearDown();
    }

    KxDbBlock* Model() { return drawing.ModelSpace(); }
    KxDbLine* Line(double x0, double y0, double x1, double y1)
    {
        return AddLinePts(*Model(), CGePoint(x0, y0), CGePoint(x1, y1));
    }
    // Selects the entities as the drawing window does after a pick.
    void Select(std::initializer_list<KxDbEntity*> entities)
    {
        for (KxDbEntity* entity : entities)
            Model()->SelectEnt(*entity, true);
        props->Update(true);
    }
    std::vector<std::u16string> FilterTexts() const
    {
        std::vector<std::u16string> texts;
        for (int i = 0; i < platform::ComboGetCount(props->FilterList()); ++i)
            texts.push_back(platform::ComboGetText(props->FilterList(), i));
        return texts;
    }
    int RowOf(int32_t id) const
    {
        for (int i = 0; i < props->RowCount(); ++i)
            if (props->Row(i).id == id)
                return i;
        return -1;
    }
    // The client point in the middle of a row's name or value cell.
    platform::Point NameCell(int row) const { return {props->LeftMargin() + 10, RowMiddle(row)}; }
    platform::Point ValueCell(int row) const { return {props->SplitX() + 10, RowMiddle(row)}; }
    int RowMiddle(int row) const { return props->Row(row).y - props->ScrollOffset() + props->RowHeight() / 2; }
    void SendToProps(uint32_t kind, platform::Point at, uintptr_t wparam = 0)
    {
        platform::SendMessage(props->Hwnd(), kind, wparam, platform::PackPoint(at.x, at.y));
    }
    void Click(platform::Point at)
    {
        SendToProps(platform::Message::LButtonDown, at);
        SendToProps(platform::Message::LButtonUp, at);
    }
    void Key(uint32_t key) { platform::SendMessage(props->Hwnd(), platform::Message::KeyDown, key, 0); }

    static constexpr int kWidth = 260;
    static constexpr int kHeight = 520;
    std::unique_ptr<KxPropWindow> props;
};

} // namespace kx::test
