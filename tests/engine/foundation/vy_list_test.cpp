/*
 * Runs kx::CVyList, a doubly linked list that owns its members and keeps a cursor, through
 * insertion, deletion, moving and sorting. The fixture makes members that write their id into a
 * shared log when they are destroyed, so a test can see what the list deleted and in which order.
 * A typical test fills a list with ids counting up from 1, performs an operation, then compares
 * the id order, the cursor and the log. The order check walks the links and verifies the back
 * links on the way, so a broken link fails even where the ids look right.
 */
#include "foundation/vy_list.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <random>
#include <vector>

namespace {

using kx::CVyList;
using kx::CVyObject;

// A member that records its destruction, so that ownership can be observed.
struct Item : CVyObject {
    // The id belongs to the base class, so it is assigned in the body; a member initializer can
    // name only the class's own members and its direct bases.
    Item(uint64_t itemId, int itemKey, std::vector<uint64_t>* destroyedLog) : key(itemKey), log(destroyedLog)
    {
        id = itemId;
    }
    // The list deletes through CVyObject pointers, so the log depends on the base destructor being
    // virtual; `override` stops the build if it is not.
    ~Item() override
    {
        if (log)
            log->push_back(id);
    }
    int key;
    // Not owned. It must outlive the item, and null turns the logging off.
    std::vector<uint64_t>* log;
};

// The cast is unchecked, so this may be used only on lists whose members are all Item objects.
int KeyOf(const CVyObject* object)
{
    return static_cast<const Item*>(object)->key;
}

// The sign of the difference gives the order: keys 2 and 5 give -3, so the first goes first, and
// equal keys give 0. The keys sorted here run from 0 to 333, so the subtraction cannot overflow;
// keys near the limits of int would need a real comparison.
int CompareKeys(const CVyObject* first, const CVyObject* second)
{
    return KeyOf(first) - KeyOf(second);
}

class VyListTest : public ::testing::Test {
protected:
    // Returns a bare pointer that nobody owns yet. Hand it to a list at once, as the list is what
    // deletes it.
    Item* Make(uint64_t id, int key = 0) { return new Item(id, key, &destroyed); }

    // Builds a list holding members with ids 1..count.
    std::vector<Item*> Fill(CVyList& list, int count)
    {
        // items[i] holds the member with id i + 1, and the cursor ends on the last one. The
        // pointers dangle once the list deletes their members, so later code may compare them but
        // not follow them.
        std::vector<Item*> items;
        for (int i = 1; i <= count; ++i)
            items.push_back(static_cast<Item*>(list.Append(Make(i))));
        return items;
    }

    // Ids from the head, after checking that both directions of the links agree.
    static std::vector<uint64_t> IdsOf(const CVyList& list)
    {
        std::vector<uint64_t> forward;
        const CVyObject* previous = nullptr;
        for (const CVyObject* member = list.Head(); member; member = member->Next()) {
            // EXPECT is used because ASSERT returns without a value and so does not compile in a
            // function that returns the ids.
            EXPECT_EQ(member->Prev(), previous) << "back link of member " << member->id;
            forward.push_back(member->id);
            previous = member;
        }
        // In an empty list the loop never runs and `previous` is still null, so the tail has to be
        // null as well.
        EXPECT_EQ(list.Tail(), previous);
        return forward;
    }

    // Lists are locals of the test bodies and die before the fixture does, so the items can still
    // write here from their destructors.
    std::vector<uint64_t> destroyed;
};

using Ids = std::vector<uint64_t>;

TEST_F(VyListTest, FirstMemberIsHeadTailAndCursorWithNullLinks)
{
    // In an empty list both ends are the same place, so the two calls must leave the same state.
    for (bool prepend : {false, true}) {
        CVyList list;
        Item* item = Make(7);
        EXPECT_EQ(prepend ? list.Prepend(item) : list.Append(item), item);
        EXPECT_EQ(list.Head(), item);
        EXPECT_EQ(list.Tail(), item);
        EXPECT_EQ(list.Cursor(), item);
        EXPECT_EQ(item->Next(), nullptr);
        EXPECT_EQ(item->Prev(), nullptr);
    }
}

TEST_F(VyListTest, AppendAndPrependPlaceAtTheEndsAndMoveTheCursor)
{
    CVyList list;
    list.Append(Make(2));
    list.Prepend(Make(1));
    // The prepend left the cursor on the head, so finding it on 3 shows that the append moved it.
    Item* last = static_cast<Item*>(list.Append(Make(3)));
    EXPECT_EQ(IdsOf(list), (Ids{1, 2, 3}));
    EXPECT_EQ(list.Cursor(), last);
    // Null is answered with null and adds nothing.
    EXPECT_EQ(list.Append(nullptr), nullptr);
    EXPECT_EQ(IdsOf(list), (Ids{1, 2, 3}));
}

// The appender hands the list its new ends only when it goes: empty and filled lists, and a run that
// appends nothing, which must leave the cursor where it was.
TEST_F(VyListTest, AppenderLinksARunAfterTheTailAndSetsTheEndsWhenItGoes)
{
    for (int held : {0, 2}) {
        CVyList list;
        Fill(list, held);
        CVyObject* cursorBefore = list.Cursor();
        { CVyList::Appender nothing(list); }
        EXPECT_EQ(list.Cursor(), cursorBefore) << held;
        Item* last = nullptr;
        {
            CVyList::Appender appender(list);
            // The ids start at 11 to tell the run from members 1 and 2 that Fill may have put
            // there.
            for (int i = 1; i <= 3; ++i)
                appender.Append(last = Make(10 + i));
        }
        EXPECT_EQ(IdsOf(list), held ? (Ids{1, 2, 11, 12, 13}) : (Ids{11, 12, 13})) << held;
        EXPECT_EQ(list.Cursor(), last) << held;
    }
}

// Both calls return the pointer with its own type, so the keys can be read without a cast. The
// inner block makes the list's destructor run before the log is compared.
TEST_F(VyListTest, AdoptAndEmplaceAppendTypedMembersTheListOwns)
{
    {
        CVyList list;
        Item* built = list.Emplace<Item>(1, 10, &destroyed);
        Item* adopted = list.Adopt(std::make_unique<Item>(2, 20, &destroyed));
        EXPECT_EQ(built->key, 10);
        EXPECT_EQ(adopted->key, 20);
        EXPECT_EQ(IdsOf(list), (Ids{1, 2}));
        EXPECT_EQ(list.Cursor(), adopted);
        // An empty unique_ptr is treated like a null append: null comes back and the list is
        // unchanged.
        EXPECT_EQ(list.Adopt(std::unique_ptr<Item>()), nullptr);
        EXPECT_EQ(IdsOf(list), (Ids{1, 2}));
        EXPECT_TRUE(destroyed.empty());
    }
    EXPECT_EQ(destroyed, (Ids{2, 1}));
}

TEST_F(VyListTest, ListDeletesItsMembersTailFirst)
{
    {
        CVyList list;
        Fill(list, 3);
        list.Clear();
        EXPECT_EQ(destroyed, (Ids{3, 2, 1}));
        EXPECT_TRUE(list.IsEmpty());
        EXPECT_EQ(list.Tail(), nullptr);
        EXPECT_EQ(list.Cursor(), nullptr);
        // Emptied so that the last check sees only what the destructor deletes. Filling again also
        // shows that a cleared list can be used further.
        destroyed.clear();
        Fill(list, 2);
    }
    EXPECT_EQ(destroyed, (Ids{2, 1})) << "the destructor deletes what is left";
}

// 4294967295 has all low 32 bits set and 4294967296 has none, so a comparison cut to 32 bits would
// see the larger id as 0 and report 4294967295 as the maximum.
TEST_F(VyListTest, FindByIdAndMaxIdCompareAllSixtyFourBits)
{
    CVyList list;
    // An empty list answers 0, so a maximum of 0 does not tell whether there are members.
    EXPECT_EQ(list.MaxId(), 0u);
    EXPECT_EQ(list.FindById(0), nullptr);
    list.Append(Make(4294967295ull));
    Item* high = static_cast<Item*>(list.Append(Make(4294967296ull)));
    Item* firstFive = static_cast<Item*>(list.Append(Make(5)));
    list.Append(Make(5));
    EXPECT_EQ(list.MaxId(), 4294967296ull);
    EXPECT_EQ(list.FindById(4294967296ull), high);
    EXPECT_EQ(list.FindById(5), firstFive) << "the first match from the head";
    EXPECT_EQ(list.FindById(0), nullptr) << "4294967296 must not match 0 through its low 32 bits";
}

TEST_F(VyListTest, DeleteByIdRemovesEveryMatchAndLeavesTheCursorOnTheHead)
{
    CVyList list;
    // The matches stand at the head, in the middle and at the tail, so one call has to unlink in
    // all three positions. The cursor stands on the last 9, a member about to be deleted, and must
    // not be left there.
    for (uint64_t id : {9, 1, 9, 2, 9})
        list.Append(Make(id));
    EXPECT_EQ(list.DeleteById(9), 3);
    EXPECT_EQ(IdsOf(list), (Ids{1, 2}));
    EXPECT_EQ(destroyed, (Ids{9, 9, 9}));
    EXPECT_EQ(list.Cursor(), list.Head());
    EXPECT_EQ(list.DeleteById(4294967296ull + 1), 0) << "id 1 must not match through its low 32 bits";
    EXPECT_EQ(IdsOf(list), (Ids{1, 2}));
}

TEST_F(VyListTest, PurgeZeroIdRemovesMarkedMembers)
{
    CVyList list;
    std::vector<Item*> items = Fill(list, 4);
    // A zero id serves as the mark for deletion. Marking the first and third of four members
    // leaves 2 and 4, which makes the purge replace the head.
    items[0]->id = 0;
    items[2]->id = 0;
    EXPECT_EQ(list.PurgeZeroId(), 2);
    EXPECT_EQ(IdsOf(list), (Ids{2, 4}));

    // When all members go, the head, tail and cursor must end as null and not point to deleted
    // members.
    CVyList allMarked;
    for (int i = 0; i < 3; ++i)
        allMarked.Append(Make(0));
    EXPECT_EQ(allMarked.PurgeZeroId(), 3);
    EXPECT_TRUE(allMarked.IsEmpty());
    EXPECT_EQ(allMarked.Tail(), nullptr);
    EXPECT_EQ(allMarked.Cursor(), nullptr);
}

// Fill leaves the cursor on 3. Deleting 2 puts it on the successor 3, deleting 3 finds no
// successor and falls back to 1, and deleting 1 leaves nothing to stand on.
TEST_F(VyListTest, DeleteLeavesTheCursorOnTheSuccessorOrElseThePredecessor)
{
    CVyList list;
    std::vector<Item*> items = Fill(list, 3);
    EXPECT_TRUE(list.Delete(items[1]));
    EXPECT_EQ(list.Cursor(), items[2]);
    EXPECT_TRUE(list.Delete(items[2]));
    EXPECT_EQ(list.Cursor(), items[0]);
    EXPECT_EQ(IdsOf(list), (Ids{1}));
    EXPECT_EQ(destroyed, (Ids{2, 3}));
    EXPECT_TRUE(list.Delete(items[0]));
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Cursor(), nullptr);
}

TEST_F(VyListTest, DeleteOfAForeignObjectChangesNothing)
{
    CVyList list;
    CVyList other;
    Fill(list, 2);
    // The object is alive and linked, but into another list, so Delete has to tell membership and
    // not just reject null.
    Item* foreign = static_cast<Item*>(other.Append(Make(8)));
    EXPECT_FALSE(list.Delete(foreign));
    EXPECT_FALSE(list.Delete(nullptr));
    // The cursor is the exception to the unchanged state: Fill had left it on member 2, and a
    // refused delete leaves it null. Callers cannot count on their position after a false answer.
    EXPECT_EQ(list.Cursor(), nullptr);
    EXPECT_EQ(IdsOf(list), (Ids{1, 2}));
    EXPECT_EQ(IdsOf(other), (Ids{8}));
    EXPECT_TRUE(destroyed.empty());
}

TEST_F(VyListTest, DeleteLastMovesTheCursorOnlyWhenItStoodOnTheTail)
{
    CVyList list;
    EXPECT_FALSE(list.DeleteLast());

    std::vector<Item*> items = Fill(list, 3); // cursor on 3, the tail
    EXPECT_TRUE(list.DeleteLast());
    EXPECT_EQ(list.Cursor(), items[1]);
    list.MoveToHead(items[1]); // cursor on 2, now the head; the tail is 1
    // The list is now 2 1, so the tail goes while the cursor stands elsewhere and must stay on 2.
    EXPECT_TRUE(list.DeleteLast());
    EXPECT_EQ(list.Cursor(), items[1]);
    EXPECT_TRUE(list.DeleteLast());
    EXPECT_TRUE(list.IsEmpty());
    EXPECT_EQ(list.Tail(), nullptr);
    EXPECT_EQ(list.Cursor(), nullptr);
    // Member 1 was deleted before 2 because the move to the head had swapped them.
    EXPECT_EQ(destroyed, (Ids{3, 1, 2}));
}

TEST_F(VyListTest, SwapWithPrevious)
{
    CVyList list;
    std::vector<Item*> items = Fill(list, 3);
    list.SwapWithPrevious(items[0]);
    EXPECT_EQ(IdsOf(list), (Ids{1, 2, 3})) << "the head has no predecessor";
    // This swap involves the tail, so member 2 has to become the new tail; the next one involves
    // the head, and 3 has to become the new head. IdsOf checks both ends.
    list.SwapWithPrevious(items[2]);
    EXPECT_EQ(IdsOf(list), (Ids{1, 3, 2}));
    list.SwapWithPrevious(items[2]);
    EXPECT_EQ(IdsOf(list), (Ids{3, 1, 2}));
}

// Each case starts from the list 1 2 3 4 with the cursor on 4.
struct MoveCase {
    const char* name;
    // A member pointer lets both functions share one table and one loop.
    bool (CVyList::*move)(CVyObject*, CVyObject*);
    int member; // index into 1 2 3 4, -1 for null
    int other;
    bool result;
    Ids order;
    // After a move the cursor stands on the moved member; after a refusal it stays on 4.
    uint64_t cursorId; // the cursor's member afterwards
};

TEST_F(VyListTest, MoveAfterAndMoveBefore)
{
    // The first row takes index 1 (id 2) and puts it after index 2 (id 3), turning 1 2 3 4 into 1
    // 3 2 4. A row with `result` false covers a null, the member itself, or a member already in
    // place, and must keep the order.
    const MoveCase cases[] = {
        {"after the next one", &CVyList::MoveAfter, 1, 2, true, {1, 3, 2, 4}, 2},
        {"after an earlier one", &CVyList::MoveAfter, 3, 0, true, {1, 4, 2, 3}, 4},
        {"head after the tail", &CVyList::MoveAfter, 0, 3, true, {2, 3, 4, 1}, 1},
        {"already after it", &CVyList::MoveAfter, 2, 1, false, {1, 2, 3, 4}, 4},
        {"after itself", &CVyList::MoveAfter, 1, 1, false, {1, 2, 3, 4}, 4},
        {"null after", &CVyList::MoveAfter, -1, 1, false, {1, 2, 3, 4}, 4},
        {"after null", &CVyList::MoveAfter, 1, -1, false, {1, 2, 3, 4}, 4},
        {"tail before the head", &CVyList::MoveBefore, 3, 0, true, {4, 1, 2, 3}, 4},
        {"before an earlier one", &CVyList::MoveBefore, 2, 1, true, {1, 3, 2, 4}, 3},
        {"head before a later one", &CVyList::MoveBefore, 0, 3, true, {2, 3, 1, 4}, 1},
        {"already before it", &CVyList::MoveBefore, 1, 2, false, {1, 2, 3, 4}, 4},
        {"before itself", &CVyList::MoveBefore, 2, 2, false, {1, 2, 3, 4}, 4},
    };
    for (const MoveCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row needs its own list, since its expected order assumes an untouched 1 2 3 4.
        CVyList list;
        std::vector<Item*> items = Fill(list, 4);
        auto pick = [&](int index) -> CVyObject* { return index < 0 ? nullptr : items[index]; };
        EXPECT_EQ((list.*c.move)(pick(c.member), pick(c.other)), c.result);
        EXPECT_EQ(IdsOf(list), c.order);
        // Stops here on null, as the next line follows the pointer.
        ASSERT_NE(list.Cursor(), nullptr);
        EXPECT_EQ(list.Cursor()->id, c.cursorId);
    }
}

TEST_F(VyListTest, MoveToTailAndMoveToHead)
{
    CVyList list;
    std::vector<Item*> items = Fill(list, 3);
    list.MoveToHead(items[1]); // cursor on 2
    // True is returned although 3 is the tail already. MoveAfter and MoveBefore answer false for a
    // member in place, so the two pairs differ; here false means null was passed.
    EXPECT_TRUE(list.MoveToTail(items[2]));
    EXPECT_EQ(IdsOf(list), (Ids{2, 1, 3})) << "the tail stays where it is";
    EXPECT_EQ(list.Cursor(), items[1]) << "nothing changed, so the cursor stays";
    EXPECT_TRUE(list.MoveToTail(items[1]));
    EXPECT_EQ(IdsOf(list), (Ids{1, 3, 2}));
    EXPECT_EQ(list.Cursor(), items[1]);
    EXPECT_TRUE(list.MoveToHead(items[0]));
    EXPECT_TRUE(list.MoveToHead(items[2]));
    EXPECT_EQ(IdsOf(list), (Ids{3, 1, 2}));
    EXPECT_FALSE(list.MoveToTail(nullptr));
    EXPECT_FALSE(list.MoveToHead(nullptr));
    EXPECT_TRUE(destroyed.empty());
}

TEST_F(VyListTest, SortIsStableAndMatchesAStableSortOfTheKeys)
{
    // The fixed seed makes each run sort the same data, so a failing round can be repeated.
    std::mt19937 random(12345);
    for (int round = 0; round < 200; ++round) {
        // Lengths run from 0 to 39, five times each, which includes the empty and the single
        // member list.
        const int count = round % 40;
        CVyList list;
        std::vector<std::pair<int, uint64_t>> expected; // key, id
        for (int i = 0; i < count; ++i) {
            const int key = int(random() % 6); // few keys: many equal members
            list.Append(Make(uint64_t(i + 1), key));
            expected.emplace_back(key, uint64_t(i + 1));
        }
        // The lambda compares keys alone. Ids rise in insertion order, so a sort that reorders
        // equal keys gives an id sequence different from this one.
        std::stable_sort(expected.begin(), expected.end(),
                         [](const auto& a, const auto& b) { return a.first < b.first; });
        Ids expectedIds;
        for (const auto& entry : expected)
            expectedIds.push_back(entry.second);
        list.Sort(CompareKeys);
        ASSERT_EQ(IdsOf(list), expectedIds) << "round " << round;
    }
}

// Shared by all sorts that use CountingCompare, so it has to be set to 0 before each one that is
// measured.
int g_compareCalls = 0;
int CountingCompare(const CVyObject* first, const CVyObject* second)
{
    ++g_compareCalls;
    return CompareKeys(first, second);
}

TEST_F(VyListTest, SortOfASortedListComparesEachNeighbourPairOnce)
{
    CVyList list;
    // Keys come in runs of three (0 0 0 1 1 1 and so on), so the list is in order but has equal
    // neighbours, which must count as sorted.
    for (int i = 0; i < 1000; ++i)
        list.Append(Make(uint64_t(i + 1), i / 3));
    g_compareCalls = 0;
    list.Sort(CountingCompare);
    // 1000 members have 999 neighbour pairs. Any further comparison would mean that the sort did
    // merging work on input that is in order already.
    EXPECT_EQ(g_compareCalls, 999);
    EXPECT_EQ(list.Head()->id, 1u);
    EXPECT_EQ(list.Tail()->id, 1000u);

    // One member has no neighbour, so the compare function must not be called at all.
    CVyList single;
    Item* only = static_cast<Item*>(single.Append(Make(1)));
    g_compareCalls = 0;
    single.Sort(CountingCompare);
    EXPECT_EQ(g_compareCalls, 0);
    EXPECT_EQ(single.Head(), only);
}

} // namespace
