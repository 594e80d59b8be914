// The size report: bits charged to an item count in it and in its ancestors
// only, the tree order after sorting, the sprite override, the header, and
// counts beyond 32 bits.

#include "FL_SizeReporter.h"
#include "UT_LoadString.h"
#include "flaDump.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

namespace {

std::string Name(FL_SizeReporter::Item const& item)
{
    return item.GetName().ToQString().toStdString();
}

// Item 0 is taken by its position, so it counts once whatever its own parent value is. Deeper
// items are skipped because their bits are already in the count of their top-level ancestor and
// would be added twice.
std::uint64_t TopLevelSum(FL_SizeReporter const& r)
{
    std::uint64_t sum = 0;
    for (auto it = r.BeginItems(); it != r.EndItems(); ++it)
        if (it == r.BeginItems() || it->GetParent() == 0)
            sum += it->GetBitCount();
    return sum;
}

} // namespace

TEST(FL_SizeReporter, BitsCountInTheItemAndItsAncestorsOnly)
{
    FL_SizeReporter r(nullptr);
    ASSERT_EQ(r.GetItemCount(), 1u);
    EXPECT_EQ(Name(r.GetItem(0)),
              UT_LoadString(UT_String("IDS_FL_OTHER_FIELD"), "FL_Strings").ToQString().toStdString());
    // Without this, a lookup that merely hands back its key would satisfy the comparison above on
    // both sides.
    EXPECT_NE(Name(r.GetItem(0)), "IDS_FL_OTHER_FIELD");

    // Codes follow the order of creation, with 0 already taken: A is 1, level 2, drawing 3, Frame
    // 1 is 4 and B is 5.
    unsigned sceneA = r.AddItem(UT_String("A"), 0);
    unsigned level = r.AddItem(UT_String("level"), sceneA);
    unsigned shape = r.AddItem(UT_String("drawing"), level);
    unsigned frame = r.AddItem(UT_String("Frame 1"), sceneA);
    unsigned sceneB = r.AddItem(UT_String("B"), 0);
    EXPECT_EQ(shape, 3u);

    // The 100 bits climb from the drawing through level to A, and the 7 of the frame bring A to
    // 107. Item 0 gets 40 and the stray 5, so the top level adds up to 107 + 3 + 45 = 155.
    r.ReportBits(shape, 100);
    r.ReportBits(frame, 7);
    r.ReportBits(0, 40);
    r.ReportBits(sceneB, 3);
    r.ReportBits(999, 5); // unknown code: item 0

    EXPECT_EQ(r.GetItem(shape).GetBitCount(), 100u);
    EXPECT_EQ(r.GetItem(level).GetBitCount(), 100u);
    EXPECT_EQ(r.GetItem(frame).GetBitCount(), 7u);
    EXPECT_EQ(r.GetItem(sceneA).GetBitCount(), 107u);
    EXPECT_EQ(r.GetItem(sceneB).GetBitCount(), 3u);
    EXPECT_EQ(r.GetItem(0).GetBitCount(), 45u);
    EXPECT_EQ(r.GetTotalSize(), 155u);
    EXPECT_EQ(TopLevelSum(r), r.GetTotalSize());
    EXPECT_EQ(r.GetItemLevel(r.BeginItems() + shape), 3);
    EXPECT_EQ(r.GetItemLevel(r.BeginItems() + sceneB), 1);
    // Item 0 stands at level 1 beside the scenes, although 0 is also the parent the scenes were
    // given.
    EXPECT_EQ(r.GetItemLevel(r.BeginItems()), 1);
}

TEST(FL_SizeReporter, TheBitWriterChargesItsFieldsToTheCurrentCode)
{
    FL_SizeReporter r(nullptr);
    unsigned scene = r.AddItem(UT_String("scene"), 0);
    unsigned shape = r.AddItem(UT_String("shape"), scene);
    flaDump dump(20, &r);
    dump.DataU32(7ul); // no item current: item 0
    dump.SetCostCode(shape);
    dump.UBits(5, 11);
    dump.DataU16(3);
    EXPECT_EQ(r.GetItem(0).GetBitCount(), 32u);
    // The 11-bit field and the 16-bit word make 27 bits. This is a lower bound because fill bits
    // are charged too: the total has to match whole bytes, and item 0 holds exactly 32 bits, so
    // the shape must reach a multiple of 8.
    EXPECT_GE(r.GetItem(shape).GetBitCount(), 27u);
    EXPECT_EQ(r.GetItem(scene).GetBitCount(), r.GetItem(shape).GetBitCount());
    EXPECT_EQ(r.GetTotalSize(), r.GetItem(0).GetBitCount() + r.GetItem(scene).GetBitCount());
    EXPECT_EQ(r.GetTotalSize(), dump.GetBytes().size() * 8u);
}

TEST(FL_SizeReporter, SortingPutsParentsBeforeChildrenAndKeepsTheCopy)
{
    FL_SizeReporter r(nullptr);
    unsigned a = r.AddItem(UT_String("scene A"), 0);
    unsigned level = r.AddItem(UT_String("level 1"), a);
    unsigned frameA = r.AddItem(UT_String("frame 1"), a);
    unsigned b = r.AddItem(UT_String("scene B"), 0);
    unsigned frameB = r.AddItem(UT_String("frame B1"), b);
    unsigned late = r.AddItem(UT_String("drawing of level 1"), level); // made after scene B
    r.ReportBits(late, 16);
    r.ReportBits(frameB, 8);
    r.ReportBits(frameA, 1);

    // Sorting changes the places items are found at, so the codes handed out above are good for
    // the original but not for the sorted copy.
    FL_SizeReporter copy(r);
    copy.SortItems();
    EXPECT_TRUE(copy.IsSorted());
    EXPECT_FALSE(r.IsSorted());

    std::vector<std::string> names;
    std::vector<int> levels;
    for (auto it = copy.BeginItems(); it != copy.EndItems(); ++it) {
        names.push_back(Name(*it));
        levels.push_back(copy.GetItemLevel(it));
    }
    // Each item is followed by its whole subtree, so the late drawing moves up behind its level.
    // Siblings stay in creation order: by name, "frame 1" would come before "level 1".
    std::vector<std::string> wantNames{Name(r.GetItem(0)), "scene A", "level 1", "drawing of level 1",
                                       "frame 1",          "scene B", "frame B1"};
    EXPECT_EQ(names, wantNames);
    EXPECT_EQ(levels, (std::vector<int>{1, 1, 2, 3, 2, 1, 2}));
    // Parents renumbered to their new places.
    EXPECT_EQ(copy.GetItem(3).GetParent(), 2u);
    // Scene B was created as code 4 and now stands at place 5, since the drawing moved in ahead of
    // it; its frame must name the new place.
    EXPECT_EQ(copy.GetItem(6).GetParent(), 5u);
    EXPECT_EQ(copy.GetItem(1).GetBitCount(), 17u);
    EXPECT_EQ(copy.GetItem(5).GetBitCount(), 8u);
    // The run's own reporter keeps the creation order.
    EXPECT_EQ(Name(r.GetItem(late)), "drawing of level 1");
}

TEST(FL_SizeReporter, TheOverrideFoldsNewItemsIntoTheSprite)
{
    FL_SizeReporter r(nullptr);
    unsigned scene = r.AddItem(UT_String("scene"), 0);
    unsigned sprite = r.AddItem(UT_String("media"), scene);
    r.SetCostCodeOverride(sprite);
    // While the override is set, the given parent does not matter: the sprite's code comes back
    // and no item is made.
    EXPECT_EQ(r.AddItem(UT_String("inner element"), sprite), sprite);
    EXPECT_EQ(r.AddItem(UT_String("inner drawing"), scene), sprite);
    r.ClearCostCodeOverride();
    EXPECT_EQ(r.GetItemCount(), 3u);
    // The next code is 3, so the folded items used up no codes.
    EXPECT_EQ(r.AddItem(UT_String("after"), scene), 3u);
    // A parent naming no item makes a top-level item.
    unsigned stray = r.AddItem(UT_String("stray"), 77);
    EXPECT_EQ(r.GetItem(stray).GetParent(), 0u);
}

TEST(FL_SizeReporter, HeaderLinesEndWithCarriageReturnLineFeed)
{
    FL_SizeReporter r(nullptr);
    UT_String none = r.GetHeader();
    EXPECT_EQ(none, UT_LoadString(UT_String("IDS_FL_NO_HEADER"), "FL_Strings"));
    EXPECT_NE(none, UT_String("IDS_FL_NO_HEADER"));
    r.AddHeader(UT_String("one"));
    r.AddHeader(UT_String("two"));
    EXPECT_EQ(r.GetHeader(), UT_String("one\r\ntwo\r\n"));
}

TEST(FL_SizeReporter, CountsGoBeyondThirtyTwoBits)
{
    FL_SizeReporter r(nullptr);
    unsigned scene = r.AddItem(UT_String("scene"), 0);
    unsigned shape = r.AddItem(UT_String("shape"), scene);
    // 600 MB of bits: past 2^32.
    for (int i = 0; i < 5; ++i)
        r.ReportBits(shape, 1000000000u);
    // Each report fits 32 bits but the sum does not: a 32-bit counter would have wrapped to
    // 705032704.
    EXPECT_EQ(r.GetTotalSize(), 5000000000ull);
    EXPECT_EQ(r.GetItem(scene).GetBitCount(), 5000000000ull);
    EXPECT_EQ(r.GetItem(shape).GetBitCount() / 8, 625000000ull);
}
