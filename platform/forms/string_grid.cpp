/*
 * Stores, sorts, filters, groups and edits a grid of texts. A row on screen is an entry of rows_
 * naming a slot, and a slot keeps its place in the storage while rows move, so sorting, filtering
 * and folding only shuffle slot numbers. Texts lie end to end in chars_, each found by its span in
 * spans_, and replaced text leaves gaps until Compact closes them. Slots out of sight wait in
 * hidden_ (filtered), folded_ (under a closed group) or free_ (for reuse). Edits pass through
 * EditCell, which checks and normalises the text before storing it.
 */
#include "platform/forms/string_grid.h"

#include "platform/core/number_text.h"

#include <algorithm>
#include <bit>
#include <cstdint>
#include <functional>
#include <iterator>
#include <new>
#include <numeric>

namespace platform::forms {

namespace string_grid_detail {

bool ReadsAsNumber(std::u16string_view text, double& value)
{
    // A comma counts as the decimal point, and the parse must use up the whole text: "3,5" becomes
    // "3.5" with 3 of 3 characters used, while "3,5 kg" stops early and is no number. The value is
    // written even when the answer is false.
    std::u16string dotted(text);
    std::replace(dotted.begin(), dotted.end(), u',', u'.');
    size_t used = 0;
    value = ParseDouble(dotted, &used);
    return !dotted.empty() && used == dotted.size();
}

bool AllDigits(std::u16string_view text)
{
    return !text.empty() && std::all_of(text.begin(), text.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; });
}

// What a cell sorts by, read once per sort: empty cells first, two numbers by value, others as text.
struct SortKey {
    // The order of these kinds is the sort order, as Compare compares them directly.
    enum Kind : unsigned char { Empty, Number, Text } kind;
    double value;
    // A view of the cell's characters, not a copy: the key holds good only until those characters
    // move.
    std::u16string_view text;
};

// A plain decimal ("-12.50", "3,5") of at most 15 digits: its digits as a whole number, how many of
// them follow the point, and its sign.
struct ShortDecimal {
    std::int64_t digits;
    int decimals;
    bool negative;
};

// Indexed by a count of decimals, which 15 digits at most keep within 0 to 15; each of these
// powers is exact as a double.
constexpr double kPowers[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};

// Needs a non-empty text, as it looks at the first character at once. "-12,50" gives digits 1250,
// decimals 2 and the negative sign; a second point, an exponent or a space makes it fail, and the
// caller turns to a slower way.
bool ReadsAsShortDecimal(std::u16string_view text, ShortDecimal& number)
{
    size_t i = text[0] == u'-' || text[0] == u'+' ? 1 : 0;
    std::int64_t digits = 0;
    int count = 0, decimals = -1;
    for (; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c >= u'0' && c <= u'9') {
            // Fifteen digits, leading zeros included, stay below 2^53, so the whole number is
            // exact as a double too.
            if (++count > 15)
                return false;
            digits = digits * 10 + (c - u'0');
            // Stays at -1 until the point is met, then counts the digits after it.
            decimals += decimals >= 0 ? 1 : 0;
        } else if ((c == u'.' || c == u',') && decimals < 0) {
            decimals = 0;
        } else {
            return false;
        }
    }
    // A lone sign or point has no digits and is no number.
    if (count == 0)
        return false;
    number = {digits, std::max(decimals, 0), text[0] == u'-'};
    return true;
}

// Read exactly as the full parse reads it: both the digits and the power of ten are exact doubles,
// so one division rounds as the parse does.
double ValueOf(const ShortDecimal& number)
{
    const double digits = static_cast<double>(number.digits);
    return (number.decimals > 0 ? digits / kPowers[number.decimals] : digits) * (number.negative ? -1 : 1);
}

// The short form is tried first because it needs no copy of the text; "1e3" or a number of more
// than 15 digits falls through to the full parse.
SortKey KeyOf(std::u16string_view text)
{
    if (text.empty())
        return {SortKey::Empty, 0, text};
    if (ShortDecimal number; ReadsAsShortDecimal(text, number))
        return {SortKey::Number, ValueOf(number), text};
    double value = 0;
    // Not-a-number would not order; such a cell sorts as text.
    if (ReadsAsNumber(text, value) && value == value)
        return {SortKey::Number, value, text};
    return {SortKey::Text, 0, text};
}

// Empty cells, then numbers by value, then texts: an order in which no three cells go round in a
// circle, as "9" < "10" by value, "10" < "1a" and "1a" < "9" as texts would. Negative, zero or
// positive as a comes before, with or after b.
int Compare(const SortKey& a, const SortKey& b)
{
    if (a.kind != b.kind)
        return a.kind < b.kind ? -1 : 1;
    if (a.kind == SortKey::Number)
        return a.value < b.value ? -1 : b.value < a.value ? 1 : 0;
    return a.kind == SortKey::Text ? a.text.compare(b.text) : 0;
}

// A number as an unsigned key that orders as the number does (both zeros alike), reversed on demand.
std::uint64_t OrderedBits(double value, bool ascending)
{
    // Minus zero is turned into zero first, since its sign bit would set it apart from zero.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value == 0 ? 0.0 : value);
    // Positive doubles already order as their bits do, so setting the top bit places them above
    // the negatives. Negative ones order backwards, larger sizes having larger bits, so they are
    // inverted, which also clears their top bit.
    const std::uint64_t key = bits >> 63 ? ~bits : bits | (std::uint64_t(1) << 63);
    return ascending ? key : ~key;
}

// Sorts the items on their keys and keeps equal keys in their order: one placing pass per 11-bit
// digit that is not the same in every key.
template <class Items, class Key>
void RadixSort(Items& items, Key key)
{
    using Item = typename Items::value_type;
    // 64 bits in digits of 11 make (64 + 10) / 11 = 6 digits, the last one partly filled.
    constexpr int kBits = 11, kDigits = (64 + kBits - 1) / kBits;
    constexpr std::size_t kBuckets = std::size_t(1) << kBits, kMask = kBuckets - 1;
    std::uint64_t differing = 0;
    // Collects each bit in which some key departs from the first; a digit with none of them would
    // leave the items where they are, so its pass is skipped.
    for (const Item& item : items)
        differing |= key(item) ^ key(items.front());
    std::vector<int> shifts;
    for (int digit = 0; digit < kDigits; ++digit)
        if ((differing >> (digit * kBits)) & kMask)
            shifts.push_back(digit * kBits);
    if (shifts.empty())
        return;
    // From here on there are at least two items, as a single one or none differs from nothing.
    Items buffer(items.size());
    std::vector<std::size_t> counts(shifts.size() * (kBuckets + 1));
    // One reading counts for all the passes, as moving items does not change how many hold a
    // digit. Each count goes one place up, so that the sums below give the number of items with a
    // smaller digit, which is where a bucket starts. Digits 2, 0, 2 give starts 0, 1, 1.
    for (const Item& item : items)
        for (size_t d = 0; d < shifts.size(); ++d)
            ++counts[d * (kBuckets + 1) + ((key(item) >> shifts[d]) & kMask) + 1];
    for (size_t d = 0; d < shifts.size(); ++d) {
        std::size_t* const starts = counts.data() + d * (kBuckets + 1);
        std::partial_sum(starts, starts + kBuckets, starts);
        // Items are placed in their present order, which keeps what the passes on lower digits
        // achieved; the passes must therefore run from the lowest digit up.
        for (const Item& item : items)
            buffer[starts[(key(item) >> shifts[d]) & kMask]++] = item;
        items.swap(buffer);
    }
}

bool IsLeapYear(int year)
{
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

// Day/month/year with a four-digit year, as the date editor writes it.
bool NormaliseDate(const std::u16string& text, std::u16string& normalised)
{
    // Without a first slash the second search is skipped and its result is "not found" too. A
    // third slash ends up in the year, which then fails as digits.
    const size_t first = text.find(u'/');
    const size_t second = first == std::u16string::npos ? first : text.find(u'/', first + 1);
    if (second == std::u16string::npos)
        return false;
    const std::u16string_view all(text);
    const std::u16string_view day = all.substr(0, first), month = all.substr(first + 1, second - first - 1),
                              year = all.substr(second + 1);
    // The lengths are checked before parsing, so ParseInt gets at most four digits.
    if (!AllDigits(day) || !AllDigits(month) || year.size() != 4 || !AllDigits(year) || day.size() > 2 ||
        month.size() > 2)
        return false;
    const int d = ParseInt(day), m = ParseInt(month), y = ParseInt(year);
    static const int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // The month is checked first because it indexes kDays. 29/2/2024 passes, as February gets a
    // 29th day in a leap year, and 29/2/2023 does not.
    if (m < 1 || m > 12 || d < 1 || d > kDays[m - 1] + (m == 2 && IsLeapYear(y) ? 1 : 0))
        return false;
        // GCC 12 at -O2 wrongly sees an overlapping copy in the inlined literal + string.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
    auto twoDigits = [](int n) { return (n < 10 ? u"0" : u"") + FormatInteger(n); };
#pragma GCC diagnostic pop
    // "5/3/2024" becomes "05/03/2024". The result is written on success only.
    normalised = twoDigits(d) + u"/" + twoDigits(m) + u"/" + std::u16string(year);
    return true;
}

bool Matches(const GridFilter& filter, std::u16string_view text)
{
    const std::u16string& f = filter.text;
    switch (filter.kind) {
    case FilterKind::StartsWith:
        // A text shorter than the filter's is compared as far as it goes and so does not match.
        return text.compare(0, f.size(), f) == 0;
    case FilterKind::EndsWith:
        // The length is tested first, as the subtraction would wrap round on a shorter text.
        return text.size() >= f.size() && text.compare(text.size() - f.size(), f.size(), f) == 0;
    case FilterKind::Contains:
        return text.find(f) != text.npos;
    case FilterKind::NotContains:
        return text.find(f) == text.npos;
    case FilterKind::Equal:
        return text == f;
    case FilterKind::NotEqual:
        return text != f;
    case FilterKind::OneOf:
        // This kind looks in the filter's list of values and ignores its single text.
        return std::find(filter.values.begin(), filter.values.end(), text) != filter.values.end();
    }
    return true;
}

} // namespace string_grid_detail

// Answers whether the editor takes the text, with the form to store in normalised. An empty text
// suits each editor, so a cell can be emptied. On refusal normalised is still overwritten, with
// the text as given.
bool NormaliseForEditor(CellEditor editor, const std::u16string& text, std::u16string& normalised)
{
    normalised = text;
    if (text.empty())
        return true;
    switch (editor) {
    case CellEditor::PositiveNumeric:
        return string_grid_detail::AllDigits(text);
    // One leading minus is set aside; a minus alone leaves nothing and is refused.
    case CellEditor::Numeric:
        return string_grid_detail::AllDigits(text[0] == u'-' ? std::u16string_view(text).substr(1)
                                                             : std::u16string_view(text));
    case CellEditor::Float: {
        double value = 0;
        // The character list also keeps out words such as "nan" or "inf", which a number parser
        // may accept.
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
    // These take the text as it is; for lists and spin editors EditCell has already called
    // WithinListOrRange.
    case CellEditor::Normal:
    case CellEditor::EditButton:
    case CellEditor::PickList:
    case CellEditor::SpinEdit:
        return true;
    }
    return false;
}

StringGrid::StringGrid(int fixedRows, int fixedColumns) : GridCells(fixedRows, fixedColumns)
{
    // One ordinary row below the fixed ones.
    SetRowCount(fixedRows + 1);
}

void StringGrid::TakeCells(StringGrid&& other)
{
    // Only the GridCells part is moved; what StringGrid itself adds to it stays with each grid.
    static_cast<GridCells&>(*this) = std::move(static_cast<GridCells&>(other));
}

// Hands out a slot with empty cells, a freed one if there is one. The caller puts it into rows_.
// Freed slots keep their old contents until this point, so the clearing here is what stops them
// from showing again.
int StringGrid::NewSlot()
{
    if (!free_.empty()) {
        const int slot = free_.back();
        free_.pop_back();
        // header_ grows only in GroupOn and may be shorter than the number of slots.
        if (slot < static_cast<int>(header_.size()))
            header_[slot] = 0;
        for (int column = 0; column < columnCount_; ++column) {
            StoreText(slot, column, {});
            ColumnExtras& extras = extras_[column];
            if (!extras.objects.empty())
                extras.objects[slot] = 0;
            if (!extras.integers.empty())
                extras.integers[slot] = 0;
        }
        return slot;
    }
    // spans_ holds one span per column for each slot, slot after slot, so a new slot is simply
    // added at the end. The arrays kept per slot must grow together; an empty extras array means
    // that the column holds none and stays empty.
    spans_.resize(spans_.size() + columnCount_);
    for (ColumnExtras& extras : extras_) {
        if (!extras.objects.empty())
            extras.objects.push_back(0);
        if (!extras.integers.empty())
            extras.integers.push_back(0);
    }
    order_.push_back(0);
    return slotCount_++;
}

void StringGrid::SetRowCount(int count)
{
    // The fixed rows cannot be cut off. Rows taken off the end give their slots to free_, to be
    // used again before the storage grows: adding 10 rows with 3 free slots reuses 3 and appends
    // 7.
    count = std::max(count, fixedRows_);
    while (RowCount() > count) {
        free_.push_back(rows_.back());
        rows_.pop_back();
    }
    while (RowCount() < count && !free_.empty())
        rows_.push_back(NewSlot());
    // The rest in one go: a table of many rows is filled at once.
    const int added = count - RowCount();
    if (added <= 0)
        return;
    spans_.resize(spans_.size() + static_cast<size_t>(added) * columnCount_);
    order_.resize(order_.size() + added);
    for (ColumnExtras& extras : extras_) {
        if (!extras.objects.empty())
            extras.objects.resize(extras.objects.size() + added);
        if (!extras.integers.empty())
            extras.integers.resize(extras.integers.size() + added);
    }
    rows_.resize(rows_.size() + added);
    // The new rows take the new slots in order, from slotCount_ on, so slotCount_ is raised only
    // afterwards.
    std::iota(rows_.end() - added, rows_.end(), slotCount_);
    slotCount_ += added;
}

void StringGrid::ReserveRows(int count)
{
    // Sets aside room only; the number of rows does not change, and cells longer than the guess of
    // eight characters merely make chars_ grow later.
    const auto slots = static_cast<size_t>(std::max(count, 0));
    rows_.reserve(slots);
    order_.reserve(slots);
    spans_.reserve(slots * columnCount_);
    constexpr size_t kCharactersPerCell = 8;
    chars_.reserve(slots * columnCount_ * kCharactersPerCell);
}

void StringGrid::SetColumnCount(int count)
{
    // Groups are dissolved even when the count turns out unchanged.
    Ungroup();
    count = std::max(count, fixedColumns_);
    if (count == columnCount_)
        return;
    // A span's place depends on the number of columns, so each has to move: slot 2, column 1 lies
    // at 2 * 3 + 1 = 7 with three columns and at 9 with four.
    decltype(spans_) spans(static_cast<size_t>(slotCount_) * count);
    for (int slot = 0; slot < slotCount_; ++slot)
        for (int column = 0; column < columnCount_; ++column) {
            const TextSpan span = spans_[static_cast<size_t>(slot) * columnCount_ + column];
            if (column < count)
                spans[static_cast<size_t>(slot) * count + column] = span;
            else
                unusedChars_ += span.size;
        }
    spans_ = std::move(spans);
    columnCount_ = count;
    extras_.resize(count);
}

void StringGrid::Clear()
{
    // Empties the cells but keeps the columns and the rows in view. Rows hidden by a filter do not
    // come back: their slots go to free_.
    Ungroup();
    free_.insert(free_.end(), hidden_.begin(), hidden_.end());
    hidden_.clear();
    filters_.clear();
    sortColumn_ = -1;
    chars_.clear();
    // The spans must be reset along with the characters, as they would point past the end of the
    // emptied chars_.
    std::fill(spans_.begin(), spans_.end(), TextSpan{});
    unusedChars_ = 0;
    for (ColumnExtras& extras : extras_) {
        extras.objects.clear();
        extras.integers.clear();
    }
}

void StringGrid::RemoveRow(int row)
{
    // Fixed rows and rows out of range are left alone.
    if (row < fixedRows_ || row >= RowCount())
        return;
    free_.push_back(rows_[row]);
    rows_.erase(rows_.begin() + row);
}

void StringGrid::InsertRow(int row)
{
    // A row equal to RowCount() appends.
    if (row >= fixedRows_ && row <= RowCount())
        rows_.insert(rows_.begin() + row, NewSlot());
}

// The view points into chars_, and a later store may move or overwrite those characters: copy the
// text before changing the grid. A cell outside the grid reads as empty.
std::u16string_view StringGrid::Cell(int column, int row) const
{
    const int slot = SlotOf(column, row);
    return slot < 0 ? std::u16string_view() : Text(slot, Stored(column));
}

// Puts a text into a slot's cell, in place if it is no longer than the old one, else at the end of
// chars_. Throughout, the sizes of the spans plus unusedChars_ add up to the size of chars_.
// Replacing "abcde" by "xy" keeps the place, with size 2 and 3 more characters unused.
void StringGrid::StoreText(int slot, int column, std::u16string_view text)
{
    TextSpan& span = spans_[static_cast<size_t>(slot) * columnCount_ + column];
    if (text.size() <= span.size) {
        // Another cell's text may overlap the place.
        std::char_traits<char16_t>::move(chars_.data() + span.first, text.data(), text.size());
        unusedChars_ += span.size - text.size();
        span.size = static_cast<std::uint32_t>(text.size());
        return;
    }
    // Another cell's text would move as the characters grow.
    const std::less<const char16_t*> before;
    // The copy lives until the inner call returns and lies outside chars_, so the call does not
    // come back here again.
    if (!before(text.data(), chars_.data()) && before(text.data(), chars_.data() + chars_.size()))
        return StoreText(slot, column, std::u16string(text));
    unusedChars_ += span.size;
    // Emptied before any compacting, so that the old text is not carried along.
    span = {};
    // Spans hold 32-bit positions. Closing the gaps may make room; if not, the store fails with
    // the cell left empty.
    if (chars_.size() + text.size() > UINT32_MAX)
        Compact();
    if (chars_.size() + text.size() > UINT32_MAX)
        throw std::bad_alloc();
    span = {static_cast<std::uint32_t>(chars_.size()), static_cast<std::uint32_t>(text.size())};
    chars_.insert(chars_.end(), text.begin(), text.end());
    // Small grids keep what they left: their edits cost no copy of the whole.
    constexpr size_t kCompactedFrom = 4096;
    // Gaps must make up more than half: with 10000 characters, 5001 unused ones start the copy and
    // 5000 do not. The cost is thus spread over many edits.
    if (unusedChars_ >= kCompactedFrom && unusedChars_ * 2 > chars_.size())
        Compact();
}

void StringGrid::Compact()
{
    decltype(chars_) chars;
    chars.reserve(chars_.size() - unusedChars_);
    // Goes through the spans of all slots, hidden, folded and free ones included, since each must
    // point into the new characters. Views taken earlier are no longer valid.
    for (TextSpan& span : spans_) {
        const auto text = chars_.begin() + span.first;
        span.first = static_cast<std::uint32_t>(chars.size());
        chars.insert(chars.end(), text, text + span.size);
    }
    chars_ = std::move(chars);
    unusedChars_ = 0;
}

std::intptr_t StringGrid::Object(int column, int row) const
{
    const int slot = SlotOf(column, row);
    // A column without an array has had no object other than 0 stored, so 0 is the answer.
    return slot < 0 || extras_[Stored(column)].objects.empty() ? 0 : extras_[Stored(column)].objects[slot];
}

void StringGrid::SetObject(int column, int row, std::intptr_t object)
{
    const int slot = SlotOf(column, row);
    if (slot < 0)
        return;
    PerRow<std::intptr_t>& objects = extras_[Stored(column)].objects;
    // Storing 0 where nothing is kept would create a whole array for no gain.
    if (objects.empty() && object == 0)
        return;
    objects.resize(slotCount_);
    objects[slot] = object;
}

int StringGrid::Integer(int column, int row) const
{
    const int slot = SlotOf(column, row);
    return slot < 0 || extras_[Stored(column)].integers.empty() ? 0 : extras_[Stored(column)].integers[slot];
}

void StringGrid::SetInteger(int column, int row, int value)
{
    const int slot = SlotOf(column, row);
    if (slot < 0)
        return;
    PerRow<int>& integers = extras_[Stored(column)].integers;
    if (integers.empty() && value == 0)
        return;
    integers.resize(slotCount_);
    integers[slot] = value;
}

void StringGrid::SortByColumn(int column, bool ascending)
{
    // When grouped, the headers stay where they are and rows are sorted within their own group. A
    // closed group shows no rows between its header and the next, and so gives nothing to sort.
    if (column < 0 || column >= ColumnCount())
        return;
    sortColumn_ = column;
    if (groupColumn_ < 0) {
        SortRows(fixedRows_, rows_.size(), column, ascending);
        return;
    }
    // Each run of rows between group headers apart.
    for (size_t first = fixedRows_; first < rows_.size();) {
        if (IsHeaderSlot(rows_[first])) {
            ++first;
            continue;
        }
        size_t last = first;
        while (last < rows_.size() && !IsHeaderSlot(rows_[last]))
            ++last;
        SortRows(first, last, Stored(column), ascending);
        first = last;
    }
}

void StringGrid::SortRows(size_t first, size_t last, int stored, bool ascending)
{
    using string_grid_detail::SortKey;
    // Three ways, fastest first: plain decimals as whole numbers, other numbers as ordered bits,
    // and anything mixed by comparison. The first changes no row when it answers false, so the
    // next starts from the same order.
    if (SortPlainDecimals(first, last, stored, ascending))
        return;
    // Other columns of numbers sort on the values alone, in counting passes that keep equal values in
    // their order.
    std::vector<std::pair<std::uint64_t, int>> numbers;
    numbers.reserve(last - first);
    for (size_t r = first; r < last; ++r) {
        const SortKey key = string_grid_detail::KeyOf(Text(rows_[r], stored));
        // One cell that is no number leaves the list short, which the size test below notices.
        if (key.kind != SortKey::Number)
            break;
        numbers.emplace_back(string_grid_detail::OrderedBits(key.value, ascending), rows_[r]);
    }
    if (numbers.size() == last - first) {
        string_grid_detail::RadixSort(numbers, [](const auto& number) { return number.first; });
        for (size_t i = 0; i < numbers.size(); ++i)
            rows_[first + i] = numbers[i].second;
        return;
    }
    // Keys with their place: an unstable sort that breaks ties by place keeps equal rows in order.
    std::vector<std::pair<SortKey, int>> keyed;
    keyed.reserve(last - first);
    for (size_t r = first; r < last; ++r)
        keyed.emplace_back(string_grid_detail::KeyOf(Text(rows_[r], stored)), static_cast<int>(r));
    std::sort(keyed.begin(), keyed.end(), [ascending](const auto& a, const auto& b) {
        const int order = string_grid_detail::Compare(a.first, b.first);
        // Only the comparison of keys is turned round for a descending sort; ties still go by
        // place, so equal rows keep their order both ways.
        return order != 0 ? (ascending ? order < 0 : order > 0) : a.second < b.second;
    });
    // The old order is copied because rows_ is overwritten while it is still being read.
    const std::vector<int> before(rows_.begin() + first, rows_.begin() + last);
    for (size_t i = 0; i < keyed.size(); ++i)
        rows_[first + i] = before[keyed[i].second - first];
}

// Worked example, ascending: "1.5", "2" and "1.25" have at most 2 decimals and scale to 150, 200
// and 125. The least is 125, so their ranks are 25, 75 and 0, and the rows come out as 1.25, 1.5,
// 2.
bool StringGrid::SortPlainDecimals(size_t first, size_t last, int stored, bool ascending)
{
    using string_grid_detail::ShortDecimal;
    const size_t count = last - first;
    PerRow<ShortDecimal> numbers;
    numbers.reserve(count);
    int decimals = 0;
    // The cells lie a row apart, in any order once sorted: they are fetched a few rows ahead.
    constexpr size_t kAhead = 16;
    for (size_t r = first; r < last; ++r) {
        if (r + kAhead < last)
            __builtin_prefetch(Text(rows_[r + kAhead], stored).data());
        const std::u16string_view text = Text(rows_[r], stored);
        ShortDecimal number;
        // An empty cell or one in another form ends the attempt for the whole range.
        if (text.empty() || !string_grid_detail::ReadsAsShortDecimal(text, number))
            return false;
        decimals = std::max(decimals, number.decimals);
        numbers.push_back(number);
    }
    // Each scaled to the most decimals, as a whole number below 10^15 in size: two that differ are
    // then at least 10^-15 of the larger apart, more than a double rounds away, so they order as their
    // values do, and are equal when their values are.
    std::int64_t limits[std::size(string_grid_detail::kPowers)];
    // limits[k] is 10^(15 - k): digits below it can be multiplied by 10^k and remain below 10^15.
    for (size_t k = 0; k < std::size(limits); ++k)
        limits[k] = static_cast<std::int64_t>(string_grid_detail::kPowers[std::size(limits) - 1 - k]);
    PerRow<std::uint64_t> keys(count);
    std::int64_t least = 0, most = 0;
    for (size_t i = 0; i < count; ++i) {
        const int shift = decimals - numbers[i].decimals;
        const auto scale = static_cast<std::int64_t>(string_grid_detail::kPowers[shift]);
        // Tested before multiplying, so the product cannot overflow; with a shift of 2, digits
        // from 10^13 up are turned away.
        if (numbers[i].digits >= limits[shift])
            return false;
        const std::int64_t scaled = numbers[i].digits * scale * (numbers[i].negative ? -1 : 1);
        least = i == 0 ? scaled : std::min(least, scaled);
        most = i == 0 ? scaled : std::max(most, scaled);
        keys[i] = static_cast<std::uint64_t>(scaled);
    }
    // Each value's place in the order: its distance from the lowest, from the highest when descending.
    const std::uint64_t range = static_cast<std::uint64_t>(most - least);
    const auto rank = [&](size_t i) {
        const auto scaled = static_cast<std::int64_t>(keys[i]);
        return static_cast<std::uint64_t>(ascending ? scaled - least : most - scaled);
    };
    const PerRow<int> before(rows_.begin() + first, rows_.begin() + last);
    // The counting table has an entry per possible rank, so it is used only while it stays in
    // proportion to the number of rows: 1000 rows allow a range up to 4000.
    if (range <= 4 * count) {
        // Values close together, as most columns hold: one counting pass places every row, rows of
        // equal values in their order.
        PerRow<std::uint32_t> starts(range + 2);
        for (size_t i = 0; i < count; ++i)
            ++starts[rank(i) + 1];
        std::partial_sum(starts.begin(), starts.end(), starts.begin());
        for (size_t i = 0; i < count; ++i)
            rows_[first + starts[rank(i)]++] = before[i];
        return true;
    }
    // Otherwise sorted on the place above the row's own, which keeps equal values in order.
    if (range > UINT32_MAX || count > UINT32_MAX)
        return false;
    for (size_t i = 0; i < count; ++i)
        keys[i] = rank(i) << 32 | i;
    string_grid_detail::RadixSort(keys, [](std::uint64_t key) { return key >> 32; });
    // The low half of the key tells which row it was.
    for (size_t i = 0; i < count; ++i)
        rows_[first + i] = before[keys[i] & UINT32_MAX];
    return true;
}

void StringGrid::ApplyFilter(const GridFilter& filter)
{
    if (filter.column < 0 || filter.column >= ColumnCount())
        return;
    // Positions are noted only while nothing is hidden; a further filter sees fewer rows and would
    // spoil the places noted for those already hidden.
    if (hidden_.empty())
        for (int r = fixedRows_; r < RowCount(); ++r)
            order_[rows_[r]] = r;
    // The rows that stay and those that go both keep their order, and group headers pass whatever
    // the filter says.
    const auto firstRejected = std::stable_partition(rows_.begin() + fixedRows_, rows_.end(), [&](int slot) {
        return IsHeaderSlot(slot) || string_grid_detail::Matches(filter, Text(slot, Stored(filter.column)));
    });
    hidden_.insert(hidden_.end(), firstRejected, rows_.end());
    rows_.erase(firstRejected, rows_.end());
    filters_.push_back(filter);
}

void StringGrid::ClearFilters()
{
    filters_.clear();
    // With nothing hidden the rows stay exactly as they stand; otherwise they return to the places
    // noted in order_.
    if (hidden_.empty())
        return;
    rows_.insert(rows_.end(), hidden_.begin(), hidden_.end());
    hidden_.clear();
    std::stable_sort(rows_.begin() + fixedRows_, rows_.end(), [this](int a, int b) { return order_[a] < order_[b]; });
}

void StringGrid::RemoveFilter(int column)
{
    // Hidden rows do not record which filter rejected them, so all are shown again and the
    // remaining filters applied anew. The copy is needed because ClearFilters empties filters_.
    std::vector<GridFilter> kept;
    for (const GridFilter& filter : filters_)
        if (filter.column != column)
            kept.push_back(filter);
    ClearFilters();
    for (const GridFilter& filter : kept)
        ApplyFilter(filter);
}

std::vector<std::u16string> StringGrid::ColumnValues(int column) const
{
    std::vector<std::u16string> values;
    if (column < 0 || column >= ColumnCount())
        return values;
    // Hidden rows count too, so a value can still be offered after a filter has removed its rows.
    // Headers are skipped, as their texts are made by GroupOn.
    const auto add = [&](int slot) {
        if (!IsHeaderSlot(slot))
            values.emplace_back(Text(slot, Stored(column)));
    };
    std::for_each(rows_.begin() + fixedRows_, rows_.end(), add);
    std::for_each(hidden_.begin(), hidden_.end(), add);
    const auto before = [](const std::u16string& a, const std::u16string& b) {
        return string_grid_detail::Compare(string_grid_detail::KeyOf(a), string_grid_detail::KeyOf(b)) < 0;
    };
    std::stable_sort(values.begin(), values.end(), before);
    values.erase(std::unique(values.begin(), values.end()), values.end());
    return values;
}

void StringGrid::GroupOn(int column)
{
    // The old grouping goes first, so a column out of range simply ungroups the grid.
    Ungroup();
    if (column < fixedColumns_ || column >= columnCount_)
        return;
    ClearFilters();
    // The slots are set aside and rows_ cut back to the fixed rows, then filled again group by
    // group, each header before its rows.
    std::vector<int> normal(rows_.begin() + fixedRows_, rows_.end());
    rows_.resize(fixedRows_);
    std::stable_sort(normal.begin(), normal.end(), [&](int a, int b) {
        return string_grid_detail::Compare(string_grid_detail::KeyOf(Text(a, column)),
                                           string_grid_detail::KeyOf(Text(b, column))) < 0;
    });
    groupColumn_ = column;
    for (auto first = normal.begin(); first != normal.end();) {
        // A copy, as storing the header's texts may move the characters.
        const std::u16string value(Text(*first, column));
        const auto last = std::find_if(first, normal.end(), [&](int slot) { return Text(slot, column) != value; });
        const int header = NewSlot();
        // NewSlot may have added a slot that header_ does not cover yet.
        header_.resize(slotCount_, 0);
        header_[header] = 1;
        StoreText(header, column, value);
        // Three rows of "Lyon" get the caption "Lyon (3)"; the count is taken now and is not
        // updated here later.
        StoreText(header, Stored(fixedColumns_), value + u" (" + FormatInteger(static_cast<int>(last - first)) + u")");
        rows_.push_back(header);
        rows_.insert(rows_.end(), first, last);
        first = last;
    }
}

void StringGrid::Ungroup()
{
    if (groupColumn_ < 0)
        return;
    // Folded rows are known only by their header's slot, so they must return to rows_ before the
    // headers are removed. The rows do not go back to the order they had before grouping.
    ExpandAllGroups(true);
    ClearFilters();
    std::erase_if(rows_, [this](int slot) {
        if (!IsHeaderSlot(slot))
            return false;
        // The mark is cleared before the slot is freed, so that its next user is not taken for a
        // header.
        header_[slot] = 0;
        free_.push_back(slot);
        return true;
    });
    groupColumn_ = -1;
}

bool StringGrid::IsGroupHeader(int row) const
{
    return row >= fixedRows_ && row < RowCount() && IsHeaderSlot(rows_[row]);
}

bool StringGrid::IsGroupExpanded(int row) const
{
    if (!IsGroupHeader(row))
        return false;
    const auto folded = folded_.find(rows_[row]);
    // A group with nothing folded away counts as expanded.
    return folded == folded_.end() || folded->second.empty();
}

void StringGrid::ExpandGroup(int row, bool expand)
{
    if (!IsGroupHeader(row) || expand == IsGroupExpanded(row))
        return;
    // Folding moves the slots up to the next header, or to the end, into folded_. The key is the
    // header's slot rather than its row, so it still holds when rows above come or go.
    const auto after = rows_.begin() + row + 1;
    if (expand) {
        std::vector<int> folded = std::move(folded_[rows_[row]]);
        folded_.erase(rows_[row]);
        rows_.insert(after, folded.begin(), folded.end());
        return;
    }
    const auto last = std::find_if(after, rows_.end(), [this](int slot) { return IsHeaderSlot(slot); });
    folded_[rows_[row]] = std::vector<int>(after, last);
    rows_.erase(after, last);
}

void StringGrid::ExpandAllGroups(bool expand)
{
    // RowCount() is read afresh on each turn, as each group opened or closed changes it; ordinary
    // rows are passed over by ExpandGroup.
    for (int row = fixedRows_; row < RowCount(); ++row)
        ExpandGroup(row, expand);
}

CellEditor StringGrid::EditorOf(int column, int row) const
{
    return OnGetEditorType ? OnGetEditorType(column, row) : CellEditor::Normal;
}

// The checks run in a fixed order: place, list or range, form, then OnCellValidate, which sees the
// normalised text. Only a text that passes them all is stored, and OnCellEdited is called after
// that, so it finds the new value in the grid.
bool StringGrid::EditCell(int column, int row, const std::u16string& text)
{
    if (row < fixedRows_ || column < fixedColumns_ || SlotOf(column, row) < 0 || IsGroupHeader(row))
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
        // Without a handler to supply items the list is empty, and any text but the empty one is
        // refused.
        const std::vector<std::u16string> items =
            OnGetEditorItems ? OnGetEditorItems(column, row) : std::vector<std::u16string>{};
        return std::find(items.begin(), items.end(), text) != items.end();
    }
    if (editor != CellEditor::SpinEdit)
        return true;
    std::u16string number;
    // Checked first so that ParseInt meets digits with at most a leading minus; both bounds are
    // allowed values.
    if (!NormaliseForEditor(CellEditor::Numeric, text, number))
        return false;
    const int value = ParseInt(text);
    return value >= SpinMin && value <= SpinMax;
}

bool StringGrid::ToggleCheckBox(int column, int row)
{
    if (row < fixedRows_ || column < fixedColumns_ || EditorOf(column, row) != CellEditor::CheckBox)
        return false;
    // Goes through EditCell, so the handlers can refuse the change or hear of it. Anything but
    // kChecked, an empty cell included, becomes checked.
    return EditCell(column, row, Cell(column, row) == kChecked ? kUnchecked : kChecked);
}

} // namespace platform::forms
