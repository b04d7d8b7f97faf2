/*
 * Collects clicked points in paint, shows them with a band to the cursor, and turns them into one
 * polyline when the run ends. The right button and the texts F and A all leave through kxCmdExit,
 * so the polyline is made in Finish; A empties paint first, which leaves Finish nothing to make.
 * mode decides between open and closed for the preview, for the number of points needed and for
 * the entity. The results go to the command's slots for the caller.
 */
#include "app/commands/line_command.h"

#include "app/model/drawing_holder.h"
#include "app/model/drawing_records.h"
#include "app/model/engine_properties.h"
#include "app/model/highlight_canvas.h"
#include "app/model/highlight_painter.h"
#include "app/model/line_entities.h"
#include "app/model/text_fields.h"

#include "platform/core/number_text.h"

namespace line_command_detail {

// Host-driven command values the engine keeps for the run.
constexpr int kEntityKey = kxPropCmdUserInt1 + 9;
constexpr int kLength = kxPropCmdUserReal1;
constexpr int kArea = kxPropCmdUserReal1 + 1;
constexpr int kMadeEntity = kxPropCmdUserHandle1;

} // namespace line_command_detail

using namespace line_command_detail;

int ccLigne::Start(int)
{
    // mode is raised here but not lowered: a command built without outline keeps the mode its
    // caller set and closes its figure when that is 1.
    if (outline)
        mode = 1;
    SnapToEndsAndFocus();
    paint->Clear();
    Prompt(GetField(text, 1, u"|") + u"  : Saisissez le premier point ou (A)bandon");
    return 0;
}

void ccLigne::MouseDown(int button, int, int, int, double x, double y)
{
    if (button == kRightButton)
        EngineApi::kxCmdExit();
    else
        paint->AddPoint(paint->Count() > 0 ? 1 : 0, x, y, 0, colour, penWidth);
    // paint already holds the new point: after two clicks Count is 2 and the prompt asks for No 3.
    Prompt(u"Saisissez le point No " + platform::FormatInteger(paint->Count() + 1) +
           u" ou (F)in (P)récédent (A)bandon");
}

void ccLigne::MouseMove(KxHandle dc, int, int px, int py, double, double)
{
    if (paint->Count() == 0)
        return;
    HighlightCanvas canvas(dc, colour, penWidth, false);
    const KxHandle window = ViewWindow();
    canvas.MoveTo(HighlightCanvas::ToPixels(window, paint->Get(0)->x, paint->Get(0)->y));
    for (int i = 1; i < paint->Count(); ++i)
        canvas.LineTo(HighlightCanvas::ToPixels(window, paint->Get(i)->x, paint->Get(i)->y));
    canvas.LineTo({px, py});
    if (Closed())
        canvas.LineTo(HighlightCanvas::ToPixels(window, paint->Get(0)->x, paint->Get(0)->y));
}

void ccLigne::String(const std::u16string& typed)
{
    if (typed == u"F") {
        EngineApi::kxCmdExit();
        return;
    }
    if (typed == u"A") {
        paint->Clear();
        EngineApi::kxCmdExit();
        return;
    }
    if ((typed == u"U" || typed == u"P") && paint->Count() > 0)
        paint->RemoveLast();
    RedrawView();
}

void ccLigne::PutOnPrototypeLayer(cPline& polyline)
{
    const KxHandle drawing = ViewDrawing();
    const cTable model = cTable::AttachLayer(cEnt(prototype).GetLayer());
    cTable cursor;
    const KxHandle layer = SelectOrCreateLayer(cursor, drawing, model.GetName(), model.GetColorText(),
                                               PropHandle(model.GetHandle(), kxPropLayerLinetype),
                                               PropInt(model.GetHandle(), kxPropLayerLineweight));
    if (view)
        view->Regen(layer);
    cursor.MakeCurrent();
    polyline.CopyAttributesFrom(prototype);
    // Set after the copy, so that the layer found or created in this drawing has the last word.
    polyline.SetLayer(layer);
}

void ccLigne::Finish()
{
    // A block a caller gave for an earlier drawing (before "Nouveau" or "Ouvrir") is not this one's.
    if (view && (!block || !cDrw(view->Drawing()).HoldsBlock(block)))
        block = view->FirstBlock();
    KxHandle made = nullptr;
    // An open line needs two points and a closed one three: mode 0 tests Count > 1, mode 1 tests
    // Count > 2. Below that made stays null and the length and area slots are not written.
    if (paint->Count() > mode + 1) {
        cPline polyline;
        polyline.AddToBlock(block, 0, Closed() ? 1 : 0, 0);
        for (int i = 0; i < paint->Count(); ++i)
            polyline.AddVertex(nullptr, paint->Get(i)->x, paint->Get(i)->y, paint->Get(i)->z);
        if (prototype)
            PutOnPrototypeLayer(polyline);
        polyline.SetKey(PropInt(handle, kEntityKey));
        if (view)
            view->Regen(polyline.GetHandle());
        PutFloat(handle, kLength, polyline.Length());
        PutFloat(handle, kArea, Closed() ? polyline.Area() : 0.0);
        made = polyline.GetHandle();
        // The callback runs before the kMadeEntity slot is written, so it must take the polyline
        // from its argument.
        if (callback)
            callback(id, this, made, mode);
    }
    paint->Clear();
    // Written even when null, so the slot does not go on showing the polyline of an earlier run.
    PutHandle(handle, kMadeEntity, made);
    if (view)
        view->AnnounceEntity(view->Drawing(), block, made);
    RedrawView();
}
