#include "platform/forms/string_grid.h"

#include "platform/core/number_text.h"

#include <algorithm>

namespace platform::forms {

namespace string_grid_detail {

const std::u16string kEmpty;

bool ReadsAsNumber(const std::u16string& text, double& value)
{
    std::u16string dotted = text;
    std::replace(dotted.begin(), dotted.end(), u',', u'.');
    size_t used = 0;
    value = ParseDouble(dotted, &used);
    return !dotted.empty() && used == dotted.size();
}

bool AllDigits(std::u16string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

bool LessThan(const std::u16string& a, const std::u16string& b)
{
    if (a.empty() || b.empty())
        return a.empty() && !b.empty();
    double x = 0, y = 0;
    if (ReadsAsNumber(a, x) && ReadsAsNumber(b, y))
        return x < y;
    return a < b;
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Day/month/year with a four-digit year, as the date editor writes it.
bool NormaliseDate(const std::u16string& text, std::u16string& normalised)
{
    const size_t first = text.find(u'/');
    const size_t second = first == std::u16string::npos ? first : text.find(u'/', first + 1);
    if (second == std::u16string::npos)
        return false;
    const std::u16string_view all(text);
    const std::u16string_view day = all.substr(0, first), month = all.substr(first + 1, second - first - 1),
                              year = all.substr(second + 1);
    if (!AllDigits(day) || !AllDigits(month) || year.size() != 4 || !AllDigits(year) || day.size() > 2 ||
        month.size() > 2)
        return false;
    const int d = ParseInt(day), m = ParseInt(month), y = ParseInt(year);
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (m < 1 || m > 12 || d < 1 || d > kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0))
        return false;
    auto twoDigits = [](int n) { return (n < 10 ? u"0" : u"") + FormatInteger(n); };
    normalised = twoDigits(d) + u"/" + twoDigits(m) + u"/" + std::u16string(year);
    return true;
}

bool Matches(const GridFilter& filter, const std::u16string& text)
{
    const std::u16string& f = filter.text;
    switch (filter.kind) {
    case FilterKind::StartsWith:
        return text.compare(0, f.size(), f) == 0;
    case FilterKind::EndsWith:
        return text.size() >= f.size() && text.compare(text.size() - f.size(), f.size(), f) == 0;
    case FilterKind::Contains:
        return text.find(f) != std::u16string::npos;
    case FilterKind::NotContains:
        return text.find(f) == std::u16string::npos;
    case FilterKind::Equal:
        return text == f;
    case FilterKind::NotEqual:
        return text != f;
    case FilterKind::OneOf:
        return std::find(filter.values.begin(), filter.values.end(), text) != filter.values.end();
    }
    return true;
}

} // namespace string_grid_detail

bool NormaliseForEditor(CellEditor editor, const std::u16string& text, std::u16string& normalised)
{
    normalised = text;
    if (text.empty())
        return true;
    switch (editor) {
    case CellEditor::PositiveNumeric:
        return string_grid_detail::AllDigits(text);
    case CellEditor::Numeric:
        return string_grid_detail::AllDigits(text[0] == u'-' ? std::u16string_view(text).substr(1)
                                                             : std::u16string_view(text));
    case CellEditor::Float: {
        double value = 0;
        if (!string_grid_detail::ReadsAsNumber(text, value) ||
            text.find_first_not_of(u"0123456789.,-+eE") != std::u16string::npos)
            return false;
        std::replace(normalised.begin(), normalised.end(), u',', u'.');
        return true;
    }
    case CellEditor::Date:
        return string_grid_detail::NormaliseDate(text, normalised);
    case CellEditor::CheckBox:
        return text == StringGrid::kChecked || text == StringGrid::kUnchecked;
    case CellEditor::Normal:
    case CellEditor::EditButton:
    case CellEditor::PickList:
    case CellEditor::SpinEdit:
        return true;
    }
    return false;
}

StringGrid::StringGrid(int fixedRows, int fixedColumns)
    : fixedRows_(fixedRows),
      fixedColumns_(fixedColumns),
      columns_(fixedColumns + 1)
{
    SetRowCount(fixedRows + 1);
}

void StringGrid::SetRowCount(int count)
{
    rows_.resize(std::max(count, fixedRows_));
    for (Row& row : rows_)
        row.cells.resize(columns_);
}

void StringGrid::SetColumnCount(int count)
{
    columns_ = std::max(count, fixedColumns_);
    for (Row& row : rows_)
        row.cells.resize(columns_);
}

void StringGrid::Clear()
{
    Ungroup();
    hidden_.clear();
    sortColumn_ = -1;
    for (Row& row : rows_)
        row.cells.assign(columns_, GridCell());
}

void StringGrid::RemoveRow(int row)
{
    if (row >= fixedRows_ && row < RowCount())
        rows_.erase(rows_.begin() + row);
}

void StringGrid::InsertRow(int row)
{
    if (row < fixedRows_ || row > RowCount())
        return;
    Row inserted;
    inserted.cells.resize(columns_);
    rows_.insert(rows_.begin() + row, std::move(inserted));
}

StringGrid::GridCell* StringGrid::Find(int column, int row)
{
    if (row < 0 || row >= RowCount() || column < 0 || column >= columns_)
        return nullptr;
    return &rows_[row].cells[column];
}

const StringGrid::GridCell* StringGrid::Find(int column, int row) const
{
    return const_cast<StringGrid*>(this)->Find(column, row);
}

const std::u16string& StringGrid::Cell(int column, int row) const
{
    const GridCell* cell = Find(column, row);
    return cell ? cell->text : string_grid_detail::kEmpty;
}

void StringGrid::SetCell(int column, int row, std::u16string text)
{
    if (GridCell* cell = Find(column, row))
        cell->text = std::move(text);
}

std::intptr_t StringGrid::Object(int column, int row) const
{
    const GridCell* cell = Find(column, row);
    return cell ? cell->object : 0;
}

void StringGrid::SetObject(int column, int row, std::intptr_t object)
{
    if (GridCell* cell = Find(column, row))
        cell->object = object;
}

int StringGrid::Integer(int column, int row) const
{
    const GridCell* cell = Find(column, row);
    return cell ? cell->integer : 0;
}

void StringGrid::SetInteger(int column, int row, int value)
{
    if (GridCell* cell = Find(column, row))
        cell->integer = value;
}

void StringGrid::SortByColumn(int column, bool ascending)
{
    if (column < 0 || column >= columns_)
        return;
    sortColumn_ = column;
    const auto isHeader = [](const Row& row) { return row.header; };
    // Each run of rows between group headers apart (all the normal rows when not grouped).
    for (auto first = rows_.begin() + fixedRows_; first != rows_.end();) {
        if (first->header) {
            ++first;
            continue;
        }
        const auto last = std::find_if(first, rows_.end(), isHeader);
        std::stable_sort(first, last, [&](const Row& a, const Row& b) {
            const std::u16string &x = a.cells[column].text, &y = b.cells[column].text;
            return ascending ? string_grid_detail::LessThan(x, y) : string_grid_detail::LessThan(y, x);
        });
        first = last;
    }
}

void StringGrid::ApplyFilter(const GridFilter& filter)
{
    if (filter.column < 0 || filter.column >= columns_)
        return;
    if (hidden_.empty())
        for (int r = fixedRows_; r < RowCount(); ++r)
            rows_[r].order = r;
    const auto firstRejected = std::stable_partition(rows_.begin() + fixedRows_, rows_.end(), [&](const Row& row) {
        return row.header || string_grid_detail::Matches(filter, row.cells[filter.column].text);
    });
    std::move(firstRejected, rows_.end(), std::back_inserter(hidden_));
    rows_.erase(firstRejected, rows_.end());
}

void StringGrid::ClearFilters()
{
    if (hidden_.empty())
        return;
    for (Row& row : hidden_) {
        row.cells.resize(columns_);
        rows_.push_back(std::move(row));
    }
    hidden_.clear();
    std::stable_sort(rows_.begin() + fixedRows_, rows_.end(),
                     [](const Row& a, const Row& b) { return a.order < b.order; });
}

void StringGrid::GroupOn(int column)
{
    Ungroup();
    if (column < fixedColumns_ || column >= columns_)
        return;
    ClearFilters();
    const auto takeColumn = [column](Row& row) {
        row.grouped = std::move(row.cells[column]);
        row.cells.erase(row.cells.begin() + column);
    };
    std::for_each(rows_.begin(), rows_.end(), takeColumn);
    std::vector<Row> normal(std::make_move_iterator(rows_.begin() + fixedRows_), std::make_move_iterator(rows_.end()));
    rows_.resize(fixedRows_);
    std::stable_sort(normal.begin(), normal.end(), [](const Row& a, const Row& b) {
        return string_grid_detail::LessThan(a.grouped.text, b.grouped.text);
    });
    --columns_;
    groupColumn_ = column;
    for (auto first = normal.begin(); first != normal.end();) {
        const auto last =
            std::find_if(first, normal.end(), [&](const Row& row) { return row.grouped.text != first->grouped.text; });
        Row header;
        header.header = true;
        header.grouped.text = first->grouped.text;
        header.cells.resize(columns_);
        header.cells[fixedColumns_].text = first->grouped.text + u" (" + FormatInteger(last - first) + u")";
        rows_.push_back(std::move(header));
        std::move(first, last, std::back_inserter(rows_));
        first = last;
    }
}

void StringGrid::Ungroup()
{
    if (groupColumn_ < 0)
        return;
    ExpandAllGroups(true);
    ClearFilters();
    std::erase_if(rows_, [](const Row& row) { return row.header; });
    for (Row& row : rows_)
        row.cells.insert(row.cells.begin() + groupColumn_, std::move(row.grouped));
    ++columns_;
    groupColumn_ = -1;
}

bool StringGrid::IsGroupHeader(int row) const
{
    return row >= fixedRows_ && row < RowCount() && rows_[row].header;
}

bool StringGrid::IsGroupExpanded(int row) const
{
    return IsGroupHeader(row) && rows_[row].folded.empty();
}

void StringGrid::ExpandGroup(int row, bool expand)
{
    if (!IsGroupHeader(row) || expand == IsGroupExpanded(row))
        return;
    const auto after = rows_.begin() + row + 1;
    if (expand) {
        std::vector<Row> folded = std::move(rows_[row].folded);
        rows_[row].folded.clear();
        rows_.insert(after, std::make_move_iterator(folded.begin()), std::make_move_iterator(folded.end()));
        return;
    }
    const auto last = std::find_if(after, rows_.end(), [](const Row& r) { return r.header; });
    std::vector<Row> folded(std::make_move_iterator(after), std::make_move_iterator(last));
    rows_.erase(after, last);
    rows_[row].folded = std::move(folded);
}

void StringGrid::ExpandAllGroups(bool expand)
{
    for (int row = fixedRows_; row < RowCount(); ++row)
        ExpandGroup(row, expand);
}

std::vector<std::u16string> StringGrid::ColumnTexts(int column) const
{
    std::vector<std::u16string> texts;
    const auto add = [&](const Row& row) {
        if (!row.header && column >= 0 && column < static_cast<int>(row.cells.size()))
            texts.push_back(row.cells[column].text);
    };
    std::for_each(rows_.begin() + fixedRows_, rows_.end(), add);
    std::for_each(hidden_.begin(), hidden_.end(), add);
    std::stable_sort(texts.begin(), texts.end(), string_grid_detail::LessThan);
    texts.erase(std::unique(texts.begin(), texts.end()), texts.end());
    return texts;
}

CellEditor StringGrid::EditorOf(int column, int row) const
{
    return OnGetEditorType ? OnGetEditorType(column, row) : CellEditor::Normal;
}

bool StringGrid::EditCell(int column, int row, const std::u16string& text)
{
    if (row < fixedRows_ || column < fixedColumns_ || !Find(column, row) || IsGroupHeader(row))
        return false;
    if (!WithinListOrRange(column, row, EditorOf(column, row), text))
        return false;
    std::u16string stored;
    if (!NormaliseForEditor(EditorOf(column, row), text, stored))
        return false;
    if (OnCellValidate && !OnCellValidate(column, row, stored))
        return false;
    SetCell(column, row, stored);
    if (OnCellEdited)
        OnCellEdited(column, row, stored);
    return true;
}

bool StringGrid::WithinListOrRange(int column, int row, CellEditor editor, const std::u16string& text) const
{
    if (text.empty())
        return true;
    if (editor == CellEditor::PickList) {
        const std::vector<std::u16string> items =
            OnGetEditorItems ? OnGetEditorItems(column, row) : std::vector<std::u16string>{};
        return std::find(items.begin(), items.end(), text) != items.end();
    }
    if (editor != CellEditor::SpinEdit)
        return true;
    std::u16string number;
    if (!NormaliseForEditor(CellEditor::Numeric, text, number))
        return false;
    const int value = ParseInt(text);
    return value >= SpinMin && value <= SpinMax;
}

bool StringGrid::ToggleCheckBox(int column, int row)
{
    if (row < fixedRows_ || column < fixedColumns_ || EditorOf(column, row) != CellEditor::CheckBox)
        return false;
    return EditCell(column, row, Cell(column, row) == kChecked ? kUnchecked : kChecked);
}

} // namespace platform::forms
