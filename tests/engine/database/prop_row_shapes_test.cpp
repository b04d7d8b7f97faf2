// The shared property row shapes: what a typed text does under each answer policy, the cell each value
// type travels in, and the typed paths a row can leave to the fallback.
#include "database/prop_table.h"

#include <gtest/gtest.h>

using namespace kx;

namespace prop_row_shapes_test {

// An object whose checked setter refuses a negative value, and whose other fields a data member row
// writes directly.
struct Gauge {
    double level = 5;
    int calls = 0;
    int32_t code = 3;
    bool on = false;
    void* tag = nullptr;
    std::u16string name = u"jauge";

    bool SetLevel(double value)
    {
        ++calls;
        if (value < 0)
            return false;
        level = value;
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

bool LevelText(const Gauge&, double value, std::u16string& text)
{
    text = value == 5 ? u"cinq" : u"autre";
    return true;
}

template <KxTyped How>
constexpr KxPropSpec<Gauge> kLevel = RealRow<Gauge, &Gauge::level, &Gauge::SetLevel, LevelText, How>(1, u"K");

TEST(PropRowShapes, ATypedRealIsAnsweredAsItsPolicySays)
{
    struct Case {
        const KxPropSpec<Gauge>& row;
        std::u16string_view typed;
        bool answer;
        double level;
        int calls;
    };
    const Case cases[] = {
        {kLevel<KxTyped::Checked>, u"2.5", true, 2.5, 1},        {kLevel<KxTyped::Checked>, u"-1", false, 5, 1},
        {kLevel<KxTyped::Checked>, u"douze", false, 5, 0},       {kLevel<KxTyped::SetterUnheard>, u"-1", true, 5, 1},
        {kLevel<KxTyped::SetterUnheard>, u"douze", false, 5, 0}, {kLevel<KxTyped::AlwaysTaken>, u"douze", true, 5, 0},
        {kLevel<KxTyped::AlwaysTaken>, u"-1", true, 5, 1},       {kLevel<KxTyped::NoneAsZero>, u"douze", true, 0, 1},
    };
    for (const Case& c : cases) {
        Gauge gauge;
        EXPECT_EQ(c.row.parse(gauge, c.typed), c.answer) << int(&c - cases);
        EXPECT_EQ(gauge.level, c.level) << int(&c - cases);
        EXPECT_EQ(gauge.calls, c.calls) << int(&c - cases);
    }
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
}

TEST(PropRowShapes, AWholeNumberRowRefusesATextThatIsNoWholeNumber)
{
    constexpr KxPropSpec<Gauge> row = IntegerRow<Gauge, &Gauge::code, &Gauge::code>(6, kPropKindChoice, u"K");
    Gauge gauge;
    std::u16string text;
    EXPECT_TRUE(row.text(gauge, text));
    EXPECT_EQ(text, u"3");
    EXPECT_FALSE(row.parse(gauge, u"deux"));
    EXPECT_EQ(gauge.code, 3);
    EXPECT_TRUE(row.parse(gauge, u"8"));
    EXPECT_EQ(gauge.code, 8);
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

TEST(PropRowShapes, ARowWithoutItsTypedPathsHandsThemOn)
{
    constexpr KxPropSpec<Gauge> noPut = WithoutTypedPut(kLevel<KxTyped::Checked>);
    constexpr KxPropSpec<Gauge> noValue = WithoutTypedValue(kLevel<KxTyped::Checked>);
    EXPECT_NE(noPut.read, nullptr);
    EXPECT_EQ(noPut.write, nullptr);
    EXPECT_EQ(noValue.read, nullptr);
    EXPECT_EQ(noValue.write, nullptr);
    EXPECT_NE(noValue.text, nullptr);
    EXPECT_NE(noValue.parse, nullptr);
    const KxPropSpec<Gauge> table[] = {noValue};
    Gauge gauge;
    bool handedOn = false;
    EXPECT_FALSE(ReadByTable<Gauge>(table, gauge, 1, [&] { return (handedOn = true, false); }));
    EXPECT_TRUE(handedOn);
    EXPECT_TRUE(ParseByTable<Gauge>(table, gauge, 1, u"4"));
    EXPECT_EQ(gauge.level, 4);
}

} // namespace prop_row_shapes_test
