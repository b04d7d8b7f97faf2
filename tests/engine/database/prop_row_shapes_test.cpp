// The shared property row shapes: what a typed text does under each answer policy, the rows only
// shown, and the typed paths a row can leave to the fallback.
#include "database/prop_table.h"

#include <gtest/gtest.h>

using namespace kx;

namespace prop_row_shapes_test {

// An object whose checked setters refuse a negative value and count their calls.
struct Gauge {
    double level = 5;
    int calls = 0;
    int32_t code = 3;
    std::u16string name = u"jauge";

    // The field is a template argument, so one body serves both the real and the whole number. The
    // call is counted before the test, which lets a refused value be told from a text that never
    // reached the setter.
    template <auto Field, class Value>
    bool SetUnlessNegative(Value value)
    {
        ++calls;
        if (value < 0)
            return false;
        this->*Field = value;
        return true;
    }
    // Refuses an empty text and leaves the name alone. Unlike the numeric setters, it does not
    // count its calls.
    bool SetName(std::u16string_view text)
    {
        if (text.empty())
            return false;
        name = text;
        return true;
    }
};

// Kept as constants because the row builders take their setters as template arguments.
constexpr auto SetLevel = &Gauge::SetUnlessNegative<&Gauge::level, double>;
constexpr auto SetCode = &Gauge::SetUnlessNegative<&Gauge::code, int32_t>;

// Answers with words and not digits, so a test can see that the row went through this function to
// make its text.
bool LevelText(const Gauge&, double value, std::u16string& text)
{
    text = value == 5 ? u"cinq" : u"autre";
    return true;
}

// One row for each answer policy, all under property identifier 1, so the table lookups below ask
// for 1.
template <KxTyped How>
constexpr KxPropSpec<Gauge> kLevel = RealRow<Gauge, &Gauge::level, SetLevel, LevelText, How>(1, u"K");

template <KxTyped How>
constexpr KxPropSpec<Gauge> kCode = IntegerRow<Gauge, &Gauge::code, SetCode, How>(6, kPropKindChoice, u"K");

// A real and a whole number typed into their rows, both setters refusing a negative value.
TEST(PropRowShapes, ATypedNumberIsAnsweredAsItsPolicySays)
{
    struct Case {
        const KxPropSpec<Gauge>& row;
        std::u16string_view typed;
        bool answer;
        double level;
        int32_t code;
        int calls;
    };
    // The call count separates two failures: -1 reaches the setter and is refused, douze is not a
    // number and stops earlier. Checked reports both, SetterUnheard reports only the second, and
    // AlwaysTaken reports neither. NoneAsZero turns douze into 0 and stores it, hence a level of 0
    // after one call. Whole-number rows also reject 2.5 without calling the setter.
    const Case cases[] = {
        {kLevel<KxTyped::Checked>, u"2.5", true, 2.5, 3, 1},
        {kLevel<KxTyped::Checked>, u"-1", false, 5, 3, 1},
        {kLevel<KxTyped::Checked>, u"douze", false, 5, 3, 0},
        {kLevel<KxTyped::SetterUnheard>, u"-1", true, 5, 3, 1},
        {kLevel<KxTyped::SetterUnheard>, u"douze", false, 5, 3, 0},
        {kLevel<KxTyped::AlwaysTaken>, u"douze", true, 5, 3, 0},
        {kLevel<KxTyped::AlwaysTaken>, u"-1", true, 5, 3, 1},
        {kLevel<KxTyped::NoneAsZero>, u"douze", true, 0, 3, 1},
        {kCode<KxTyped::Checked>, u"12", true, 5, 12, 1},
        {kCode<KxTyped::SetterUnheard>, u"12", true, 5, 12, 1},
        {kCode<KxTyped::Checked>, u"-3", false, 5, 3, 1},
        {kCode<KxTyped::SetterUnheard>, u"-3", true, 5, 3, 1},
        {kCode<KxTyped::Checked>, u"deux", false, 5, 3, 0},
        {kCode<KxTyped::SetterUnheard>, u"deux", false, 5, 3, 0},
        {kCode<KxTyped::Checked>, u"", false, 5, 3, 0},
        {kCode<KxTyped::Checked>, u"2.5", false, 5, 3, 0},
    };
    for (const Case& c : cases) {
        // A new gauge for each case keeps the level, code and call count independent of the cases
        // before.
        Gauge gauge;
        EXPECT_EQ(c.row.parse(gauge, c.typed), c.answer) << int(&c - cases);
        EXPECT_EQ(gauge.level, c.level) << int(&c - cases);
        EXPECT_EQ(gauge.code, c.code) << int(&c - cases);
        EXPECT_EQ(gauge.calls, c.calls) << int(&c - cases);
    }
    // A whole-number row has no text function of its own here and shows the plain number.
    Gauge gauge;
    std::u16string text;
    EXPECT_TRUE(kCode<KxTyped::Checked>.text(gauge, text));
    EXPECT_EQ(text, u"3");
}

// The policy concerns typed text only. A refused value put through the cells is still reported as
// false, even under SetterUnheard.
TEST(PropRowShapes, ARealRowReadsShowsAndHearsTheSetterOnATypedPut)
{
    constexpr KxPropSpec<Gauge> row = kLevel<KxTyped::SetterUnheard>;
    Gauge gauge;
    std::u16string text;
    EXPECT_TRUE(row.text(gauge, text));
    EXPECT_EQ(text, u"cinq");
    // Emptied first, so the 5 found afterwards must come from the read.
    ClearValueCells();
    EXPECT_TRUE(row.read(gauge, ValueCells()));
    EXPECT_EQ(ValueCells().floatValue, 5);
    ValueCells().floatValue = -2;
    EXPECT_FALSE(row.write(gauge, ValueCells(), PropCellKind::Float));
    EXPECT_EQ(gauge.level, 5);
}

// A real row with no setter, or a computed one, is only shown: its typed put and typed text hand it on.
TEST(PropRowShapes, ARowWithoutASetterIsOnlyShown)
{
    // Both ways to a display-only row: a real row given a null setter, which states its read-only
    // switch itself, and a computed row, which sets that switch on its own.
    constexpr KxPropSpec<Gauge> shown[] = {
        RealRow<Gauge, &Gauge::level, nullptr, LevelText>(1, u"K", kPropReadOnly),
        ComputedRow<Gauge, &Gauge::level, LevelText>(2, u"K"),
    };
    for (const KxPropSpec<Gauge>& row : shown) {
        EXPECT_EQ(row.write, nullptr) << row.row.propertyId;
        EXPECT_EQ(row.parse, nullptr) << row.row.propertyId;
        EXPECT_NE(row.read, nullptr) << row.row.propertyId;
    }
    EXPECT_EQ(shown[1].row.switches, kPropReadOnly);
    Gauge gauge;
    std::u16string text;
    EXPECT_TRUE(TextByTable<Gauge>(shown, gauge, 2, text));
    EXPECT_EQ(text, u"cinq");
    // With no parse function in the row and no fallback given, the typed text is refused and the
    // level stays at 5.
    EXPECT_FALSE(ParseByTable<Gauge>(shown, gauge, 1, u"2"));
    EXPECT_EQ(gauge.level, 5);
}

TEST(PropRowShapes, ALongTextIsPutThroughTheTextCellOnlyAndItsSetterIsHeard)
{
    constexpr KxPropSpec<Gauge> checked = LongTextRow<Gauge, &Gauge::name, &Gauge::SetName>(7, u"K");
    constexpr KxPropSpec<Gauge> unheard =
        LongTextRow<Gauge, &Gauge::name, &Gauge::SetName, KxTyped::SetterUnheard>(7, u"K");
    Gauge gauge;
    SetTextCell(u"sonde");
    // The cell holds a usable text, yet the put is refused because the caller names another kind
    // of cell. The kind is what decides, not the cell's content.
    EXPECT_FALSE(checked.write(gauge, ValueCells(), PropCellKind::Int));
    EXPECT_EQ(gauge.name, u"jauge");
    EXPECT_TRUE(checked.write(gauge, ValueCells(), PropCellKind::Text));
    EXPECT_EQ(gauge.name, u"sonde");
    EXPECT_FALSE(checked.parse(gauge, u""));
    // The setter refuses the empty text in both rows and the name stays sonde; only the reported
    // answer differs.
    EXPECT_TRUE(unheard.parse(gauge, u""));
    EXPECT_EQ(gauge.name, u"sonde");
}

// A row stripped of its typed accessors hands its identifier to the fallback, as a missing one does.
TEST(PropRowShapes, ARowWithoutItsTypedPathsHandsThemOn)
{
    const KxPropSpec<Gauge> noPut[] = {WithoutTypedPut(kLevel<KxTyped::Checked>)};
    const KxPropSpec<Gauge> noValue[] = {WithoutTypedValue(kLevel<KxTyped::Checked>)};
    EXPECT_EQ(noValue[0].read, nullptr);
    EXPECT_NE(noValue[0].text, nullptr);
    Gauge gauge;
    int handedOn = 0;
    // Counts its calls and returns true, so each true below could be the fallback's answer, and
    // the count of 3 confirms it was.
    const auto fallback = [&] { return ++handedOn > 0; };
    ValueCells().floatValue = 3;
    EXPECT_TRUE(ReadByTable<Gauge>(noValue, gauge, 1, fallback));
    EXPECT_TRUE(WriteByTable<Gauge>(noValue, gauge, 1, PropCellKind::Float, fallback));
    EXPECT_TRUE(WriteByTable<Gauge>(noPut, gauge, 1, PropCellKind::Float, fallback));
    EXPECT_EQ(handedOn, 3);
    // No setter ran during the three calls, so the rows handed them on before touching the gauge.
    EXPECT_EQ(gauge.calls, 0);
    // Losing the typed put leaves reading intact: the cell, set to 3 above, now holds the level of
    // 5.
    EXPECT_TRUE(ReadByTable<Gauge>(noPut, gauge, 1));
    EXPECT_EQ(ValueCells().floatValue, 5);
    // Typed text has its own path, so it still works on a row that has lost its typed value.
    EXPECT_TRUE(ParseByTable<Gauge>(noValue, gauge, 1, u"4"));
    EXPECT_EQ(gauge.level, 4);
}

} // namespace prop_row_shapes_test
