#include "database/prop_table.h"

#include "foundation/property_cells.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string_view>

namespace {

using kx::KxPropSpec;
using kx::KxPropValue;
using kx::KxRefusedNumber;

// A holder whose setter refuses negative numbers and counts its calls.
struct Holder {
    int32_t value = 7;
    int calls = 0;
    bool Set(int32_t v)
    {
        ++calls;
        if (v < 0)
            return false;
        value = v;
        return true;
    }
};

TEST(PropTableRows, TypedNumberAnswersTheSetterOrTakesTheRefusedNumber)
{
    struct Case {
        const char16_t* typed;
        bool refusedAnswer; // with KxRefusedNumber::Refused
        bool takenAnswer;   // with KxRefusedNumber::Taken
        int calls;
        int32_t value;
    };
    const Case cases[] = {
        {u"12", true, true, 1, 12},
        {u"-3", false, true, 1, 7},   // the setter refuses it
        {u"abc", false, false, 0, 7}, // no number: the setter is not called
        {u"", false, false, 0, 7},
    };
    for (const Case& c : cases) {
        Holder refused;
        Holder taken;
        EXPECT_EQ((kx::TakeTypedNumber<Holder, &Holder::Set, kx::ParsePlainInteger, KxRefusedNumber::Refused>(refused,
                                                                                                              c.typed)),
                  c.refusedAnswer);
        EXPECT_EQ(
            (kx::TakeTypedNumber<Holder, &Holder::Set, kx::ParsePlainInteger, KxRefusedNumber::Taken>(taken, c.typed)),
            c.takenAnswer);
        for (const Holder* holder : {&refused, &taken}) {
            EXPECT_EQ(holder->calls, c.calls);
            EXPECT_EQ(holder->value, c.value);
        }
    }
}

TEST(PropTableRows, IgnoringAnswerTakesWhatTheSetterRefuses)
{
    Holder holder;
    kx::PropertyCells cells;
    cells.intValue = -4;
    EXPECT_FALSE((kx::WriteWhole<Holder, &Holder::Set>(holder, cells, kx::PropCellKind::Int)));
    EXPECT_TRUE((kx::WriteWhole<Holder, kx::IgnoringAnswer<&Holder::Set>>(holder, cells, kx::PropCellKind::Int)));
    EXPECT_EQ(holder.calls, 2);
    EXPECT_EQ(holder.value, 7);
}

constexpr KxPropSpec<Holder> kTable[] = {
    {{1, 0, 0, nullptr},
     KxPropValue::Int,
     kx::ReadWhole<Holder, &Holder::value>,
     kx::WriteWhole<Holder, &Holder::Set>,
     nullptr,
     kx::TakeTypedNumber<Holder, &Holder::Set, kx::ParsePlainInteger, KxRefusedNumber::Refused>},
    kx::WholeValueRow<Holder, &Holder::value>(2),
};

// A row stripped of its typed accessors hands its identifier to the fallback, as a missing one does.
TEST(PropTableRows, StrippedAccessorsGoToTheFallback)
{
    constexpr KxPropSpec<Holder> textOnly[] = {kx::TextOnly(kTable[0])};
    constexpr KxPropSpec<Holder> noPut[] = {kx::WithoutTypedPut(kTable[0])};
    Holder holder;
    int fallbacks = 0;
    const auto fallback = [&] { return ++fallbacks > 0; };
    kx::ValueCells().intValue = 3;
    EXPECT_TRUE(kx::ReadByTable<Holder>(textOnly, holder, 1, fallback));
    EXPECT_TRUE(kx::WriteByTable<Holder>(textOnly, holder, 1, kx::PropCellKind::Int, fallback));
    EXPECT_TRUE(kx::WriteByTable<Holder>(noPut, holder, 1, kx::PropCellKind::Int, fallback));
    EXPECT_EQ(fallbacks, 3);
    EXPECT_EQ(holder.calls, 0);
    EXPECT_TRUE(kx::ReadByTable<Holder>(noPut, holder, 1));
    EXPECT_EQ(kx::ValueCells().intValue, 7);
    EXPECT_TRUE(kx::ParseByTable<Holder>(textOnly, holder, 1, u"5"));
    EXPECT_EQ(holder.value, 5);
}

TEST(PropTableRows, ValueRowServesTheTypedGetOnly)
{
    Holder holder;
    holder.value = 42;
    EXPECT_TRUE(kx::ReadByTable<Holder>(kTable, holder, 2));
    EXPECT_EQ(kx::ValueCells().intValue, 42);
    EXPECT_FALSE(kx::WriteByTable<Holder>(kTable, holder, 2, kx::PropCellKind::Int));
    EXPECT_FALSE(kx::ParseByTable<Holder>(kTable, holder, 2, u"1"));
    EXPECT_EQ(kx::ListedRowCount<Holder>(kTable), 0);
}

} // namespace
