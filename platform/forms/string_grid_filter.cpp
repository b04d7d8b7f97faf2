/*
 * Turns a column's filter into its summary text and runs the pop-up that edits it. Popup loads the
 * list and the text from the grid; the tick and condition handlers then build a GridFilter and
 * pass it to Refilter, which swaps the column's filter and tells the owner. column_ and shown_
 * carry the column and its values from Popup to those handlers, so Popup has to run before them.
 */
#include "platform/forms/string_grid_filter.h"

#include <algorithm>
#include <utility>

namespace platform::forms {

namespace string_grid_filter_detail {

// Feeds both the menu's entries and the summaries, so the order here is the order in the menu.
constexpr std::pair<FilterKind, const char16_t*> kConditions[] = {
    {FilterKind::StartsWith, u"Commence par"}, {FilterKind::EndsWith, u"Finit par"},
    {FilterKind::Contains, u"Contient"},       {FilterKind::NotContains, u"ne contient pas"},
    {FilterKind::Equal, u"Égal à"},            {FilterKind::NotEqual, u"Différent de"},
};

// Judged by the first normal row alone, so one cell's editor decides for the whole column.
bool IsCheckBoxColumn(const StringGrid& grid, int column)
{
    return grid.EditorOf(column, grid.FixedRows()) == CellEditor::CheckBox;
}

std::u16string Shown(const StringGrid& grid, int column, const std::u16string& value)
{
    if (!IsCheckBoxColumn(grid, column))
        return value;
    return value == StringGrid::kChecked ? u"Coché" : value == StringGrid::kUnchecked ? u"Décoché" : value;
}

// Null when the column has no filter. The pointer leads into the grid's own filters, so it must
// not be used once they change.
const GridFilter* FilterOf(const StringGrid& grid, int column)
{
    for (const GridFilter& filter : grid.Filters())
        if (filter.column == column)
            return &filter;
    return nullptr;
}

} // namespace string_grid_filter_detail

std::u16string FilterSummary(const StringGrid& grid, int column)
{
    using namespace string_grid_filter_detail;
    const GridFilter* filter = FilterOf(grid, column);
    if (!filter)
        return u"";
    if (filter->kind != FilterKind::OneOf) {
        // The brackets join the space to the text first, as two bare literals cannot be added:
        // StartsWith with "ab" gives "Commence par ab".
        for (const auto& [kind, caption] : kConditions)
            if (kind == filter->kind)
                return caption + (u" " + filter->text);
        return filter->text;
    }
    std::u16string summary;
    for (const std::u16string& value : filter->values)
        summary += (summary.empty() ? u"" : u", ") + Shown(grid, column, value);
    return summary;
}

StringGridFilterMenu::StringGridFilterMenu(Window* parent, StringGrid& grid)
    : panel(u"panFiltre", parent),
      values(u"lstFiltre", panel.Handle()),
      text(u"edFiltre", panel.Handle(), u""),
      grid_(grid)
{
    panel.SetBounds(0, 0, 180, 150);
    values.SetBounds(0, 0, 180, 124);
    text.SetBounds(0, 126, 180, 22);
    panel.Show(false);
    values.OnClickCheck = [this](int index) { Ticked(index); };
    menu.AddControl(panel);
    for (const auto& [kind, caption] : string_grid_filter_detail::kConditions) {
        const FilterKind chosen = kind;
        menu.AddItem(caption, [this, chosen] {
            const GridFilter filter{column_, chosen, text.Text(), {}};
            // Choosing a condition with an empty text takes the column's filter away.
            Refilter(text.Text().empty() ? nullptr : &filter);
        });
    }
    menu.AddItem(u"Annule", [this] { Refilter(nullptr); });
    menu.AddItem(u"Annule tout", [this] {
        grid_.ClearFilters();
        if (OnFiltered)
            OnFiltered();
    });
}

void StringGridFilterMenu::Popup(int column, Point screen, Window* owner)
{
    using namespace string_grid_filter_detail;
    column_ = column;
    // Item i of the list stands for shown_[i - 1], item 0 being "Tout". Ticked relies on this, so
    // both must be filled in the same order.
    shown_ = grid_.ColumnValues(column);
    const GridFilter* filter = FilterOf(grid_, column);
    const bool byValues = filter && filter->kind == FilterKind::OneOf;
    values.Clear();
    values.Add(u"Tout", nullptr);
    bool all = true;
    for (const std::u16string& value : shown_) {
        const int item = values.Add(Shown(grid_, column, value), nullptr);
        // Without a value filter every item starts ticked, even when a text condition is set.
        const bool ticked = !byValues || std::count(filter->values.begin(), filter->values.end(), value) > 0;
        values.SetChecked(item, ticked);
        all = all && ticked;
    }
    values.SetChecked(0, all);
    text.SetText(filter && !byValues ? filter->text : u"");
    menu.Popup(screen, owner);
    panel.Show(false);
}

// Rebuilds the filter from all the ticks rather than from the one changed. With values a, b, c and
// b cleared, the filter holds a and c and "Tout" is cleared; ticking b again makes all true, and
// the filter is removed.
void StringGridFilterMenu::Ticked(int index)
{
    const int count = values.Count();
    if (index == 0)
        for (int i = 1; i < count; ++i)
            values.SetChecked(i, values.Checked(0));
    bool all = true;
    GridFilter filter{column_, FilterKind::OneOf, u"", {}};
    for (int i = 1; i < count; ++i) {
        if (values.Checked(i))
            filter.values.push_back(shown_[i - 1]);
        else
            all = false;
    }
    values.SetChecked(0, all);
    Refilter(all ? nullptr : &filter);
}

// The old filter goes first, so the column never holds two. The argument must not point into the
// grid's own filters, since removal comes before its use; the callers pass a local one or null.
void StringGridFilterMenu::Refilter(const GridFilter* filter)
{
    grid_.RemoveFilter(column_);
    if (filter)
        grid_.ApplyFilter(*filter);
    if (OnFiltered)
        OnFiltered();
}

} // namespace platform::forms
