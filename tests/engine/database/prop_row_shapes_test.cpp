// The shared property row shapes: what a typed text does under each answer policy, the cell each value
// type travels in, and the typed paths a row can leave to the fallback.
#include "database/prop_table.h"

#include <gtest/gtest.h>

using namespace kx;

namespace prop_row_shapes_test {

// An object whose checked setters refuse a negative value, and whose other fields a data member row
// writes directly.
struct Gauge {
    double level = 5;
    int calls = 0;
    int32_t code = 3;
    bool on = false;
    void* tag = nullptr;
    std::u16string name = u"jauge";

    template <auto Field, class Value>
    bool SetUnlessNegative(Value value)
    {
        ++calls;
        if (value < 0)
            return false;
        this->*Field = value;
        return true;
    }
    bool SetName(std::u16string_view text)
    {
        if (text.empty())
            return false;
        name = text;
        return true;
    }
};

constexpr auto SetLevel = &Gauge::SetUnlessNegative<&Gauge::level, double>;
constexpr auto SetCode = &Gauge::SetUnlessNegative<&Gauge::code, int32_t>;

bool LevelText(const Gauge&, double value, std::u16string& text)
{
    text = value == 5 ? u"cinq" : u"autre";
    return true;
}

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
        Gauge gauge;
        EXPECT_EQ(c.row.parse(gauge, c.typed), c.answer) << int(&c - cases);
        EXPECT_EQ(gauge.level, c.level) << int(&c - cases);
        EXPECT_EQ(gauge.code, c.code) << int(&c - cases);
        EXPECT_EQ(gauge.calls, c.calls) << int(&c - cases);
    }
    Gauge gauge;
    std::u16string text;
    EXPECT_TRUE(kCode<KxTyped::Checked>.text(gauge, text));
    EXPECT_EQ(text, u"3");
}

TEST(PropRowShapes, ARealRowReadsShowsAndHearsTheSetterOnATypedPut)
{
    constexpr KxPropSpec<Gauge> row = kLevel<KxTyped::SetterUnheard>;
    Gauge gauge;
    std::u16string text;
    EXPECT_TRUE(row.text(gauge, text));
    EXPECT_EQ(text, u"cinq");
    ClearValueCells();
    EXPECT_TRUE(row.read(gauge, ValueCells()));
    EXPECT_EQ(ValueCells().floatValue, 5);
    ValueCells().floatValue = -2;
    EXPECT_FALSE(row.write(gauge, ValueCells(), PropCellKind::Float));
    EXPECT_EQ(gauge.level, 5);
}

TEST(PropRowShapes, AValueTravelsInTheCellOfItsTypeAndADataMemberTakesAPut)
{
    constexpr KxPropSpec<Gauge> code = ValueRow<Gauge, &Gauge::code, &Gauge::code>(2);
    constexpr KxPropSpec<Gauge> on = ValueRow<Gauge, &Gauge::on, &Gauge::on>(3);
    constexpr KxPropSpec<Gauge> tag = ValueRow<Gauge, &Gauge::tag, &Gauge::tag>(4);
    constexpr KxPropSpec<Gauge> name = ValueRow<Gauge, &Gauge::name>(5);
    EXPECT_EQ(code.value, KxPropValue::Int);
    EXPECT_EQ(on.value, KxPropValue::Bool);
    EXPECT_EQ(tag.value, KxPropValue::Handle);
    EXPECT_EQ(name.value, KxPropValue::Text);
    EXPECT_EQ(name.write, nullptr);
    EXPECT_EQ(code.row.key, nullptr);

    Gauge gauge;
    ClearValueCells();
    ASSERT_TRUE(name.read(gauge, ValueCells()));
    EXPECT_EQ(TextCell(), u"jauge");
    int marker = 0;
    ValueCells().intValue = 9;
    ValueCells().boolValue = true;
    ValueCells().handle = &marker;
    EXPECT_TRUE(code.write(gauge, ValueCells(), PropCellKind::Int));
    EXPECT_TRUE(on.write(gauge, ValueCells(), PropCellKind::Bool));
    EXPECT_TRUE(tag.write(gauge, ValueCells(), PropCellKind::Handle));
    EXPECT_EQ(gauge.code, 9);
    EXPECT_TRUE(gauge.on);
    EXPECT_EQ(gauge.tag, &marker);

    // Without a Set the typed put is refused, there is no text and no window row.
    const KxPropSpec<Gauge> table[] = {name};
    EXPECT_FALSE(WriteByTable<Gauge>(table, gauge, 5, PropCellKind::Text));
    EXPECT_FALSE(ParseByTable<Gauge>(table, gauge, 5, u"sonde"));
    EXPECT_EQ(gauge.name, u"jauge");
    EXPECT_EQ(ListedRowCount<Gauge>(table), 0);
}

// A setter whose answer is not asked takes the put even when it refuses the value.
TEST(PropRowShapes, ASetterIgnoringItsAnswerTakesWhatItRefuses)
{
    Gauge gauge;
    ValueCells().intValue = -4;
    EXPECT_FALSE((PutAs<Gauge, int32_t, SetCode>(gauge, ValueCells(), PropCellKind::Int)));
    EXPECT_TRUE((PutAs<Gauge, int32_t, IgnoringAnswer<SetCode>>(gauge, ValueCells(), PropCellKind::Int)));
    EXPECT_EQ(gauge.calls, 2);
    EXPECT_EQ(gauge.code, 3);
}

// A row with no setter, or a computed one, is only shown: its typed put and typed text hand it on.
TEST(PropRowShapes, ARowWithoutASetterIsOnlyShown)
{
    constexpr KxPropSpec<Gauge> shown[] = {
        RealRow<Gauge, &Gauge::level, nullptr, LevelText>(1, u"K", kPropReadOnly),
        ComputedRow<Gauge, &Gauge::level, LevelText>(2, u"K"),
        IntegerRow<Gauge, &Gauge::code, nullptr>(3, kPropKindText, u"K"),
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
    EXPECT_TRUE(ReadByTable<Gauge>(shown, gauge, 3));
    EXPECT_EQ(ValueCells().intValue, 3);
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
    EXPECT_FALSE(checked.write(gauge, ValueCells(), PropCellKind::Int));
    EXPECT_EQ(gauge.name, u"jauge");
    EXPECT_TRUE(checked.write(gauge, ValueCells(), PropCellKind::Text));
    EXPECT_EQ(gauge.name, u"sonde");
    EXPECT_FALSE(checked.parse(gauge, u""));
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
    const auto fallback = [&] { return ++handedOn > 0; };
    ValueCells().floatValue = 3;
    EXPECT_TRUE(ReadByTable<Gauge>(noValue, gauge, 1, fallback));
    EXPECT_TRUE(WriteByTable<Gauge>(noValue, gauge, 1, PropCellKind::Float, fallback));
    EXPECT_TRUE(WriteByTable<Gauge>(noPut, gauge, 1, PropCellKind::Float, fallback));
    EXPECT_EQ(handedOn, 3);
    EXPECT_EQ(gauge.calls, 0);
    EXPECT_TRUE(ReadByTable<Gauge>(noPut, gauge, 1));
    EXPECT_EQ(ValueCells().floatValue, 5);
    EXPECT_TRUE(ParseByTable<Gauge>(noValue, gauge, 1, u"4"));
    EXPECT_EQ(gauge.level, 4);
}

} // namespace prop_row_shapes_test
