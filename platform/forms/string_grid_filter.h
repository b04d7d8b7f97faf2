#pragma once
// The drop-down of a string grid's filter cell. It lists the column's values, each with a tick
// ("Tout" ticks or clears them all; a check-box column shows its values as "Coché" and "Décoché"):
// ticking filters the grid on the ticked values at once and the menu stays open. Below the list, a
// text and the conditions that filter on it ("Commence par", "Finit par", "Contient",
// "ne contient pas", "Égal à", "Différent de"), "Annule", which takes the column's filter away, and
// "Annule tout", which takes every filter of the grid away. A column keeps one filter at a time.
#include "platform/forms/check_list_box.h"
#include "platform/forms/control.h"
#include "platform/forms/edit_field.h"
#include "platform/forms/sticky_menu.h"
#include "platform/forms/string_grid.h"

#include <functional>
#include <string>
#include <vector>

namespace platform::forms {

// What a filter row's cell shows of its column's filter: the condition and its text, or the ticked
// values; empty without a filter.
std::u16string FilterSummary(const StringGrid& grid, int column);

class StringGridFilterMenu {
public:
    // The list and the text live on a hidden panel of the parent while the menu is closed.
    StringGridFilterMenu(Window* parent, StringGrid& grid);

    // Opens on the column at the screen point until the user leaves it.
    void Popup(int column, Point screen, Window* owner);
    // Runs after each change of the grid's filters.
    std::function<void()> OnFiltered;

    StickyMenu menu;
    Panel panel;
    CheckListBox values;
    EditField text;

private:
    void Ticked(int index);
    void Refilter(const GridFilter* filter);

    StringGrid& grid_;
    int column_ = 0;
    // The grid texts of the list's items after "Tout".
    std::vector<std::u16string> shown_;
};

} // namespace platform::forms
