/*
 * Checks pens and pen lists: their defaults, their stored form in older and current file versions,
 * and the lookups and edits of a list. Single pens are written field by field into a memory file
 * and read back, which pins down the order of fields and the change at version 52, where smoothing
 * moves out of the name. Lists are stored and loaded whole, and a load has to replace the earlier
 * pens or, when it fails, leave them as they were.
 */
#include "CPenStyleList.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DB_UtilityEncodings.h"
#include "GR_LineStyle.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// Sets every field that the tests compare, so no pen made here depends on the defaults.
CPenStyle Pen(const char* name, unsigned int minimum, unsigned int maximum, unsigned int smoothing,
              CPenStyle::PenStyleEnum shape, const CM_ColorId_t& colour)
{
    CPenStyle pen;
    pen.SetName(UT_String(name));
    pen.SetMinimumSize(minimum);
    pen.SetMaximumSize(maximum);
    pen.SetSmoothing(smoothing);
    pen.SetShape(shape);
    pen.SetColor(colour);
    return pen;
}

// The colour is compared separately, so a round trip that loses it fails whether or not
// IsSameSettings looks at it.
void ExpectSamePen(const CPenStyle& a, const CPenStyle& b)
{
    EXPECT_TRUE(a.IsSameSettings(b));
    EXPECT_EQ(a.GetColor(), b.GetColor());
}

// A pen body as older files wrote it: the name may carry the smoothing after a NUL.
CPenStyle ReadOldPen(const UT_String& name, int version)
{
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    store.SetFileVersion(version);
    // Load reads by position, so this order and these types are the format: minimum, maximum,
    // shape, colour, name. From version 52 the smoothing follows as a field of its own.
    store << 4u << 9u << static_cast<int>(CPenStyle::kSquare) << CM_ColorId_t(7) << name;
    if (version >= 52)
        store << 6u;
    store.Rewind();
    CPenStyle pen;
    pen.Load(store);
    return pen;
}

TEST(PenStyleTest, a_new_pen_has_the_defaults)
{
    const CPenStyle pen;
    EXPECT_EQ(pen.GetMinimumSize(), 3u);
    EXPECT_EQ(pen.GetMaximumSize(), 12u);
    EXPECT_EQ(pen.GetName(), UT_String("Pen"));
    EXPECT_EQ(pen.GetShape(), CPenStyle::kDefaultDisc);
    EXPECT_EQ(pen.GetColor(), CM_ColorId_t(-1));
    EXPECT_EQ(pen.GetSmoothing(), 2u);
}

TEST(PenStyleTest, old_files_keep_the_smoothing_after_a_nul_in_the_name)
{
    // A C string ends at its first NUL, so the NUL and the units behind it are appended one at a
    // time. The unit after the NUL is the smoothing itself, here 5.
    UT_String withSmoothing("Big");
    withSmoothing.push_back(u'\0');
    withSmoothing.push_back(char16_t(5));
    withSmoothing.push_back(char16_t(9)); // ignored
    const CPenStyle old = ReadOldPen(withSmoothing, 51);
    EXPECT_EQ(old.GetName(), UT_String("Big"));
    EXPECT_EQ(old.GetSmoothing(), 5u);
    EXPECT_EQ(old.GetShape(), CPenStyle::kSquare);
    EXPECT_EQ(old.GetColor(), CM_ColorId_t(7));

    // Without a NUL in the name an old pen gets the default smoothing of 2. At version 52 the 6
    // written after the name is used.
    EXPECT_EQ(ReadOldPen(UT_String("Plain"), 51).GetSmoothing(), 2u);
    const CPenStyle current = ReadOldPen(UT_String("New"), 52);
    EXPECT_EQ(current.GetName(), UT_String("New"));
    EXPECT_EQ(current.GetSmoothing(), 6u);
}

TEST(PenStyleTest, the_line_style_follows_the_maximum_size)
{
    const CPenStyle thick = Pen("T", 1, 8, 2, CPenStyle::kDefaultDisc, CM_ColorId_t(3));
    EXPECT_EQ(thick.GetLineStyle(), GR_LineStyle(GR_LineStyle::ThickLine, CM_ColorId_t(3), 8.0f));
    const CPenStyle zero = Pen("Z", 0, 0, 2, CPenStyle::kDefaultDisc, CM_ColorId_t(3));
    EXPECT_EQ(zero.GetLineStyle().GetLineType(), GR_LineStyle::ZeroWidthLine);
}

TEST(PenStyleListTest, a_round_trip_keeps_every_pen_and_field)
{
    CPenStyleList list;
    list.CreateDefaultPenStyles();
    // Two pens are moved off their defaults, since a load that merely recreated the default pens
    // would otherwise pass.
    list.GetPen(1)->SetColor(CM_ColorId_t(42));
    list.GetPen(3)->SetSmoothing(7);
    // Version 51 carries the smoothing inside the name.
    for (int version : {51, 57}) {
        DB_MemFile memory;
        CPersistentStore store(memory, false);
        store.SetFileVersion(version);
        store.StoreObject(&list);
        store.Rewind();
        CPenStyleList read;
        // This pen must be gone after the load. If loading appended, the size would be 6 and not
        // 5.
        read.AddStyle(1, 1, 1, CPenStyle::kSquare, UT_String("Dropped"), 0);
        read.LoadObject(store);
        ASSERT_EQ(read.Size(), 5u);
        for (unsigned int i = 0; i < read.Size(); ++i)
            ExpectSamePen(*read.GetPen(i), *list.GetPen(i));
    }
}

TEST(PenStyleListTest, the_default_pens_are_the_five_of_a_new_project)
{
    CPenStyleList list;
    list.CreateDefaultPenStyles();
    ASSERT_EQ(list.Size(), 5u);
    // Minimum and maximum size of each pen, in list order.
    const unsigned int sizes[5][2] = {{5, 20}, {1, 5}, {3, 12}, {10, 10}, {10, 25}};
    for (unsigned int i = 0; i < 5; ++i) {
        EXPECT_EQ(list.GetPen(i)->GetMinimumSize(), sizes[i][0]);
        EXPECT_EQ(list.GetPen(i)->GetMaximumSize(), sizes[i][1]);
        EXPECT_EQ(list.GetPen(i)->GetSmoothing(), 2u);
        EXPECT_EQ(list.GetPen(i)->GetColor(), CM_ColorId_t(-1));
    }
    EXPECT_EQ(list.GetPen(4)->GetShape(), CPenStyle::kOval45);
}

// Adding at index 0 puts "First" in front and moves "Ink" to 1, where Find meets it despite the
// other colour. Find tells "INK" from "Ink", but CheckNameExist does not.
TEST(PenStyleListTest, find_ignores_the_colour_but_not_the_case_of_the_name)
{
    CPenStyleList list;
    const CPenStyle red = Pen("Ink", 2, 9, 3, CPenStyle::kSquare, CM_ColorId_t(11));
    list.AddPen(red, 0);
    list.AddStyle(1, 2, 3, CPenStyle::kDefaultDisc, UT_String("First"), 0);
    EXPECT_EQ(list.GetPen(1)->GetColor(), CM_ColorId_t(-1)); // the colour is not copied
    CPenStyle blue = red;
    blue.SetColor(CM_ColorId_t(12));
    EXPECT_EQ(list.Find(blue) - list.Begin(), 1);
    blue.SetName(UT_String("INK"));
    EXPECT_EQ(list.Find(blue), list.End());
    EXPECT_TRUE(list.CheckNameExist(UT_String("INK")));
    EXPECT_FALSE(list.CheckNameExist(UT_String("Pencil")));
    list.RemovePen(0);
    // An index past the end removes nothing, so "Ink" is still there.
    list.RemovePen(7);
    ASSERT_EQ(list.Size(), 1u);
    EXPECT_EQ(list.GetPen(0)->GetName(), UT_String("Ink"));
}

// The store holds a count of a million and no pens. Load has to throw before it touches the list,
// which keeps its five pens.
TEST(PenStyleListTest, a_damaged_count_fails_and_keeps_the_pens)
{
    DB_MemFile memory;
    CPersistentStore store(memory, false);
    store << 1000000u;
    store.Rewind();
    CPenStyleList list;
    list.CreateDefaultPenStyles();
    EXPECT_THROW(list.Load(store), DB_Exception);
    EXPECT_EQ(list.Size(), 5u);
}

} // namespace
