/*
 * Exercises a list of pointers through an item type that counts its own destructions, so ownership
 * shows as a number. The fixture fills the list with the values 3, 1, 2. Replace frees the item it
 * displaces, whereas Clear leaves the items to the caller.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/chart/NewList.h"

namespace {

// Counts its destructions, so the tests see what the list frees.
struct Tracked {
    explicit Tracked(int v, int* freed) : value(v), freedCount(freed) {}
    ~Tracked() { ++*freedCount; }
    int value;
    int* freedCount;
};

class NewList : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int v : {3, 1, 2})
            list.Add(new Tracked(v, &freed));
    }
    void TearDown() override
    {
        // Deletes what is still listed; after a Clear the loop has nothing to visit.
        for (Tracked* t : list)
            delete t;
    }
    int freed = 0;
    tNewList<Tracked> list;
};

TEST_F(NewList, ReplaceOutOfRangeReplacesTheLastAndFreesIt)
{
    // -1 and 3 lie just outside the three items. Each pass displaces the item listed last, so one
    // more is freed.
    for (int index : {-1, 3, 99}) {
        const int before = freed;
        auto* item = new Tracked(10 + index, &freed);
        list.Replace(index, item);
        EXPECT_EQ(list.Items(2), item) << index;
        EXPECT_EQ(freed, before + 1) << index;
    }
    EXPECT_EQ(list.Count(), 3);
}

TEST_F(NewList, ReplacingAnItemByItselfFreesNothing)
{
    Tracked* first = list.Items(0);
    list.Replace(0, first);
    EXPECT_EQ(freed, 0);
    EXPECT_EQ(list.Items(0), first);
}

TEST_F(NewList, ItemsOutsideTheListThrow)
{
    EXPECT_THROW(list.Items(-1), std::out_of_range);
    EXPECT_THROW(list.Items(3), std::out_of_range);
}

TEST_F(NewList, SortOrdersAndAMissingRoutineKeepsTheOrder)
{
    list.Sort(nullptr);
    EXPECT_EQ(list.Items(0)->value, 3);
    list.Sort([](const Tracked* a, const Tracked* b) { return a->value - b->value; });
    EXPECT_EQ(list.Items(0)->value, 1);
    EXPECT_EQ(list.Items(2)->value, 3);
}

TEST_F(NewList, ClearFreesNothing)
{
    // Clear forgets the pointers, so they are copied beforehand to be deleted below.
    std::vector<Tracked*> items(list.begin(), list.end());
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(freed, 0);
    for (Tracked* t : items)
        delete t;
}

}  // namespace
