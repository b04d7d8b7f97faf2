/*
 * Lets the user click an entity of a requested sort and leaves it in the command's kPicked slot.
 * Start keeps the sort in an engine slot, from which each press reads it back. MouseDown asks the
 * engine for the entities in a small square round the cursor and passes those on shown layers to
 * Picks, which compares types and, for a segment, also finds and highlights it. As long as nothing
 * has been picked, a miss text tells the user what was expected.
 */
#include "app/commands/pick_command.h"

#include "app/model/engine_properties.h"
#include "app/model/entity.h"
#include "app/model/highlight_painter.h"
#include "app/model/line_entities.h"

namespace pick_command_detail {

// Host-driven command values the engine keeps for the run.
constexpr int kSort = kxPropCmdUserInt1;
constexpr int kPicked = kxPropCmdUserHandle1;
constexpr int kSegmentStart = kxPropCmdUserHandle1 + 1;
// From this number up, MouseDown returns before any search.
constexpr int kFirstUnknownSort = 13;

struct SortTexts {
    int sort;
    const char16_t* prompt;
    // Shown when a click finds nothing of the sort; none for sorts without one.
    const char16_t* miss;
};

constexpr SortTexts kSortTexts[] = {
    {ccSelect::Polyline, u"Selectionnez une ligne", u"Ce n'est pas une ligne ou polyligne, Sélectionnez une ligne"},
    {ccSelect::Point, u"Selectionnez un ponctuel", u"Ce n'est pas un Point, Sélectionnez un Point"},
    {ccSelect::BlockRef, u"Selectionnez un Bloc", u"Ce n'est pas un Bloc, Sélectionnez un Bloc"},
    {ccSelect::Text, u"Selectionnez un Texte", u"Ce n'est pas un Texte, Sélectionnez un Texte"},
    {ccSelect::Contour, u"Selectionnez un Contour", u"Ce n'est pas un Contour, Sélectionnez un Contour"},
    {ccSelect::Symbol, u"Selectionnez un Ponctuel", u"Ce n'est pas un Ponctuel, Sélectionnez un Ponctuel"},
    {ccSelect::AnyObject, u"Selectionnez un Objet", nullptr},
    {ccSelect::Marking, u"Sélectionnez les objets", nullptr},
    {ccSelect::Segment, u"Selectionnez un Segment", nullptr},
};

// A sort without a row, such as 8, gets a general prompt and no miss text.
SortTexts TextsOf(int sort)
{
    for (const SortTexts& texts : kSortTexts)
        if (texts.sort == sort)
            return texts;
    return {sort, u"Selectionnez un objet", nullptr};
}

} // namespace pick_command_detail

using namespace pick_command_detail;

int ccSelect::Start(int sort)
{
    PutInt(handle, kSort, sort);
    EngineApi::kxWndSetFocus(PropHandle(handle, kxPropCmdWindow));
    // Emptied for each run; otherwise the caller and the miss test in MouseDown would see the
    // previous answer.
    PutHandle(handle, kPicked, nullptr);
    EngineApi::kxBlockSelectEnt(PropHandle(handle, kxPropCmdBlock), nullptr, 0);
    Prompt(text.empty() ? TextsOf(sort).prompt : text);
    return 0;
}

double ccSelect::PickTolerance() const
{
    return PropFloat(PropHandle(handle, kxPropCmdWindow), kxPropWindowPickTolerance);
}

bool ccSelect::Picks(int sort, KxHandle entity, double x, double y)
{
    const int type = EntityTypeOf(entity);
    switch (sort) {
    case Polyline:
        return type == kxEntPolyline;
    case Point:
        return type == kxEntPoint;
    case BlockRef:
        return type == kxEntBlockRef;
    case Text:
        return type == kxEntText;
    case Contour:
        // The type is tested first, so only a polyline is wrapped in cPline here.
        return type == kxEntPolyline && cPline(entity).IsClosed();
    case Symbol:
        return type == kxEntBlockRef || type == kxEntPoint;
    case AnyObject:
        return true;
    case Segment:
        break;
    default:
        // Marking has no case of its own and ends here, so no click picks anything for it.
        return false;
    }
    if (type != kxEntPolyline)
        return false;
    const KxHandle start = EngineApi::kxPlineGetSeg(entity, x, y, PickTolerance());
    // Without a segment near the click, the start slot and the highlights stay as they were.
    if (!start) {
        Prompt(u"Segment non trouvé");
        return false;
    }
    PutHandle(handle, kSegmentStart, start);
    // A closed polyline's last segment ends on its first vertex.
    KxHandle next = EngineApi::kxPlineGetNextVer(entity, start);
    if (!next)
        next = EngineApi::kxPlineGetFirstVer(entity);
    // On the view's own list, so that the segment stays shown after the run for the caller.
    if (cLPaint* highlights = view ? view->Highlights() : nullptr)
        for (KxHandle end : {start, next})
            highlights->AddPoint(end == start ? 0 : 1, PropFloat(end, kxPropVertexX), PropFloat(end, kxPropVertexY),
                                 PropFloat(end, kxPropVertexZ), 255, 3);
    return true;
}

void ccSelect::MouseDown(int button, int, int, int, double x, double y)
{
    if (button == kRightButton)
        EngineApi::kxCmdExit();
    const int sort = PropInt(handle, kSort);
    if (sort >= kFirstUnknownSort)
        return;
    // The window's pick tolerance in drawing units: an empty square would make the engine search
    // the whole visible window.
    const double t = PickTolerance();
    // With a tolerance of 0.5, a click at (10, 20) searches from 9.5 to 10.5 in x and from 19.5 to
    // 20.5 in y.
    const int count =
        EngineApi::kxViewGetEntsByRect(PropHandle(handle, kxPropCmdView), x - t, y - t, x + t, y + t, 1, -1);
    for (int i = 0; i < count; ++i) {
        const KxHandle entity = EngineApi::kxViewGetEntity(i);
        // Picks comes last because for a segment it writes a slot and adds highlights; an entity
        // on a hidden layer must not get that far.
        if (!entity || !cEnt(entity).IsLayerShown() || !Picks(sort, entity, x, y))
            continue;
        // The loop goes on after a hit, so of several matches the last one stays in the slot.
        PutHandle(handle, kPicked, entity);
        if (keepOpen == 0)
            EngineApi::kxCmdExit();
    }
    const SortTexts texts = TextsOf(sort);
    // With keepOpen set, an earlier pick of the same run still fills the slot and silences the
    // miss text.
    if (!PropHandle(handle, kPicked) && texts.miss)
        Prompt(texts.miss);
    EngineApi::kxViewGetEntity(-1);
}

void ccSelect::MouseMove(KxHandle dc, int, int px, int py, double, double)
{
    EngineApi::kxCmdDrawPickbox(handle, px, py);
    if (const cLPaint* highlights = view ? view->Highlights() : nullptr)
        highlights->Paint(ViewWindow(), dc);
}
