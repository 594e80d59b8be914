/*
 * Checks that layout records survive a trip through bytes, and how lookups, setters and built-in
 * layouts behave. Two helpers build a layout with most fields filled and one with almost nothing
 * set. The stream tests turn these into bytes, damage or cut some of them, and read them back
 * through FromBytes or a prepared QDataStream. Damage shows in the target's valid flag, not in an
 * exception. The remaining tests work on layouts in memory, where a window lookup may fall back to
 * the built-in layout of the mode.
 */
#include "XRVLayout.h"

#include <QDataStream>
#include <QIODevice>

#include <gtest/gtest.h>

namespace {

using WindowInfo = UI_WindowState::WindowInfo_t;

// The values are chosen to be awkward to store: a negative corner, a splitter size of -1, one
// window with splitter sizes and one without. The tests compare against fresh calls of this
// function, so it must give equal layouts each time.
XRVLayout RichLayout()
{
    XRVLayout layout(7);
    layout.SetValid(true);
    layout.SetName(QStringLiteral("Mine"));
    layout.SetLayoutMode(XRVLayout::eFullScreenDocking);
    WindowInfo info;
    info.window = 6;
    info.geometry = QRect(QPoint(-3, 4), QPoint(500, 600));
    info.visibility = UI_WindowState::eMaximized;
    info.splitterSizes = {10, -1, 7};
    layout.SetWindowInfo(info);
    // The same info is reused, so window 2 keeps the geometry and the maximized state of window 6
    // and differs in its id, the relative flag and the empty splitter list.
    info.window = 2;
    info.relative = true;
    info.splitterSizes.clear();
    layout.SetWindowInfo(info);
    layout.setCentralWindow(3);
    // The length is given because the first byte is zero and would otherwise end the text at once.
    // The 8 bytes are 00, FF and the six of " state".
    layout.SetMainWindowState(QByteArray("\x00\xff state", 8));
    layout.SetOverWritedLayout(2);
    layout.SetFloatingBarState(QStringLiteral("drawing_toolbar"), -20, 30, false);
    return layout;
}

// Mode, central window and overwritten layout stay as the constructor left them. The byte test
// below therefore also pins those defaults: 2, 2 and -1.
XRVLayout EmptyLayout(bool nullTexts)
{
    XRVLayout layout(9);
    layout.SetValid(true);
    layout.SetName(nullTexts ? QString() : QStringLiteral(""));
    layout.SetMainWindowState(nullTexts ? QByteArray() : QByteArray(""));
    return layout;
}

TEST(XRVLayoutTest, records_read_back_equal_with_null_and_empty_texts_byte_arrays_and_lists)
{
    const XRVLayout cases[] = {RichLayout(),
                               EmptyLayout(true),
                               EmptyLayout(false),
                               XRVLayout::DefaultFloatingLayout(),
                               XRVLayout::DefaultDockingLayout(),
                               XRVLayout::DefaultFullScreenFloatingLayout(),
                               XRVLayout::DefaultFullScreenDockingLayout()};
    for (const XRVLayout& layout : cases) {
        SCOPED_TRACE(layout.GetID());
        const XRVLayout read = XRVLayout::FromBytes(layout.ToBytes());
        EXPECT_TRUE(read == layout);
        // Qt's comparison treats a null and an empty QString as equal, and likewise for
        // QByteArray, so the equality above can't notice when one turns into the other.
        EXPECT_EQ(read.GetName().isNull(), layout.GetName().isNull());
        EXPECT_EQ(read.GetMainWindowState().isNull(), layout.GetMainWindowState().isNull());
    }
}

TEST(XRVLayoutTest, the_stream_holds_the_fields_in_their_order_and_encodings)
{
    // Integers are big-endian, and the flag takes a single byte. A null text or byte array is
    // written as the length FFFFFFFF with nothing after it, which keeps it apart from an empty one
    // with length 0.
    const QByteArray bytes = EmptyLayout(true).ToBytes();
    const QByteArray expected = QByteArray::fromHex("A0B0C0D0"   // magic
                                                    "00000039"   // version 57
                                                    "00000009"   // id
                                                    "01"         // valid
                                                    "00000002"   // mode
                                                    "FFFFFFFF"   // null name
                                                    "00000000"   // no windows
                                                    "00000002"   // central window
                                                    "FFFFFFFF"   // null state
                                                    "FFFFFFFF"   // overwritten -1
                                                    "00000000"); // no bars
    EXPECT_EQ(bytes.toHex(), expected.toHex());
    const QByteArray empty = EmptyLayout(false).ToBytes();
    // The name length starts at byte 17: magic, version and id take 12 bytes, the valid flag 1 and
    // the mode 4.
    EXPECT_EQ(empty.mid(17, 4).toHex(), QByteArray("00000000"));
}

TEST(XRVLayoutTest, a_record_written_not_valid_reads_back_not_valid)
{
    XRVLayout layout = RichLayout();
    layout.SetValid(false);
    const XRVLayout read = XRVLayout::FromBytes(layout.ToBytes());
    EXPECT_FALSE(read.IsValid());
    EXPECT_EQ(read.GetName(), QStringLiteral("Mine"));
}

TEST(XRVLayoutTest, a_wrong_magic_clears_only_the_valid_flag)
{
    QByteArray bytes = RichLayout().ToBytes();
    bytes[0] = 0;
    XRVLayout target = RichLayout();
    QDataStream stream(bytes);
    XRVLayout::PrepareStream(stream);
    stream >> target;
    EXPECT_FALSE(target.IsValid());
    // With the flag set again the target equals a fresh RichLayout, so the failed read altered no
    // other compared field.
    target.SetValid(true);
    EXPECT_TRUE(target == RichLayout());
}

TEST(XRVLayoutTest, a_record_cut_anywhere_reads_as_not_valid_and_keeps_the_target)
{
    const QByteArray bytes = RichLayout().ToBytes();
    // The longest cut lacks just the final byte. Reading must therefore reach the end of the
    // record before it changes anything but the valid flag in the target.
    for (qsizetype length = 0; length < bytes.size(); ++length) {
        SCOPED_TRACE(length);
        XRVLayout target = XRVLayout::DefaultDockingLayout();
        QDataStream stream(bytes.left(length));
        XRVLayout::PrepareStream(stream);
        stream >> target;
        EXPECT_FALSE(target.IsValid());
        // The record holds id 7. A cut after byte 12 already contains that id in full, yet the
        // target must keep its own.
        EXPECT_EQ(target.GetID(), XRVLayout::eDefaultDocking);
        EXPECT_EQ(target.GetWindowInfos().size(), XRVLayout::DefaultDockingLayout().GetWindowInfos().size());
    }
}

TEST(XRVLayoutTest, counts_beyond_the_bound_or_below_zero_mark_the_record_damaged)
{
    // Offsets of the window count, of the first record's splitter count and
    // of the bar count in an empty-named record.
    XRVLayout layout = EmptyLayout(false);
    WindowInfo info;
    info.window = 2;
    layout.SetWindowInfo(info);
    const QByteArray good = layout.ToBytes();
    // Four integers (magic, version, id, mode), the flag byte and the zero name length put the
    // window count at byte 21.
    const qsizetype windowCount = 4 * 4 + 1 + 4;
    // Past the window count come the window id, a rectangle of 16 bytes, one single-byte and one
    // four-byte field, so the splitter count lies at byte 46.
    const qsizetype splitterCount = windowCount + 4 + 4 + 16 + 1 + 4;
    // The layout has no bars, so the bar count is the last four bytes of the record.
    const qsizetype barCount = good.size() - 4;
    struct Case
    {
        qsizetype offset;
        const char* value;
    } cases[] = {{windowCount, "00000041"},   {windowCount, "FFFFFFFF"}, {windowCount, "7FFFFFFF"},
                 {splitterCount, "00000041"}, {barCount, "00000041"},    {barCount, "80000000"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.offset);
        QByteArray bytes = good;
        bytes.replace(c.offset, 4, QByteArray::fromHex(c.value));
        // Room for many records: only the bound stops the reading.
        bytes.append(QByteArray(8192, '\0'));
        QDataStream stream(bytes);
        XRVLayout::PrepareStream(stream);
        XRVLayout read;
        stream >> read;
        EXPECT_FALSE(read.IsValid());
        EXPECT_NE(stream.status(), QDataStream::Ok);
    }
    // The untouched bytes read as valid, so the failures above come from the replaced counts.
    EXPECT_TRUE(XRVLayout::FromBytes(good).IsValid());
}

TEST(XRVLayoutTest, a_missing_window_takes_the_built_in_record_of_the_mode_and_keeps_it)
{
    XRVLayout layout(8);
    layout.SetLayoutMode(XRVLayout::eDocking);
    WindowInfo info;
    // The lookup succeeds although no window was set: it takes window 7 from the built-in docking
    // layout and stores it in this layout. The second lookup finds the stored entry, so the list
    // stays at one.
    ASSERT_TRUE(layout.GetWindowInfo(7, info));
    EXPECT_EQ(info.geometry, QRect(QPoint(70, 1), QPoint(97, 60)));
    EXPECT_EQ(info.splitterSizes, (std::vector<int>{200, -1, 150, -1}));
    EXPECT_EQ(info.visibility, UI_WindowState::eHidden);
    ASSERT_EQ(layout.GetWindowInfos().size(), 1u);
    WindowInfo again;
    ASSERT_TRUE(layout.GetWindowInfo(7, again));
    EXPECT_EQ(again.geometry, info.geometry);
    EXPECT_EQ(layout.GetWindowInfos().size(), 1u);

    // Neither the layout nor the built-in full-screen floating layout holds window 0.
    XRVLayout fullScreen(9);
    fullScreen.SetLayoutMode(XRVLayout::eFullScreenFloating);
    EXPECT_FALSE(fullScreen.GetWindowInfo(0, info));
    XRVLayout unknownMode(10);
    // Mode 17 has no built-in layout to fall back on, so the lookup fails even for window 2.
    unknownMode.SetLayoutMode(17);
    EXPECT_FALSE(unknownMode.GetWindowInfo(2, info));
}

TEST(XRVLayoutTest, setters_never_make_a_second_entry_for_one_window_or_bar)
{
    XRVLayout layout(5);
    WindowInfo info;
    info.window = 4;
    layout.SetWindowInfo(info);
    info.visibility = UI_WindowState::eHidden;
    layout.SetWindowInfo(info);
    ASSERT_EQ(layout.GetWindowInfos().size(), 1u);
    EXPECT_EQ(layout.GetWindowInfos()[0].visibility, UI_WindowState::eHidden);

    layout.SetFloatingBarState(QStringLiteral("a"), 1, 2, true);
    layout.SetFloatingBarState(QStringLiteral("a"), 3, 4, false);
    ASSERT_EQ(layout.GetFloatingBarStates().size(), 1u);
    int x = 0, y = 0;
    bool visible = true;
    layout.GetFloatingBarState(QStringLiteral("a"), x, y, visible);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 4);
    EXPECT_FALSE(visible);
    // An unknown bar name leaves the caller's variable alone, so callers can put a default in it
    // before the call.
    x = 99;
    layout.GetFloatingBarState(QStringLiteral("missing"), x, y, visible);
    EXPECT_EQ(x, 99);
}

TEST(XRVLayoutTest, built_in_layouts_follow_their_modes)
{
    // Mode and id are numbered differently: mode 4 is docking with id 2, while mode 3 is
    // full-screen floating with id 3.
    struct Case
    {
        int mode;
        int id;
        bool docking;
        bool fullScreen;
    } cases[] = {{2, 1, false, false}, {3, 3, false, true}, {4, 2, true, false}, {5, 4, true, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        const XRVLayout layout = XRVLayout::DefaultLayout(c.mode);
        EXPECT_TRUE(layout.IsValid());
        EXPECT_EQ(layout.GetID(), c.id);
        EXPECT_EQ(layout.GetName(), QStringLiteral("Default"));
        EXPECT_EQ(layout.IsDockingMode(), c.docking);
        EXPECT_EQ(layout.IsFullScreenMode(), c.fullScreen);
        EXPECT_EQ(layout.centralWindow(), 2);
        EXPECT_EQ(layout.GetOverWritedLayout(), -1);
        ASSERT_EQ(layout.GetFloatingBarStates().size(), 2u);
        EXPECT_EQ(layout.GetFloatingBarStates()[0],
                  (XRVLayout::FloatingBarState_t{5, 124, true, "drawing_toolbar"}));
        EXPECT_EQ(layout.GetFloatingBarStates()[1],
                  (XRVLayout::FloatingBarState_t{5, 384, true, "scene-operation_toolbar"}));
        EXPECT_EQ(layout.GetWindowInfos().front().window, 6);
    }
    // A mode without a built-in layout gives a layout that is not valid, with id -1, so callers
    // have to check IsValid.
    for (int mode : {0, 1, 6, -4}) {
        EXPECT_EQ(XRVLayout::DefaultLayout(mode).GetID(), -1);
        EXPECT_FALSE(XRVLayout::DefaultLayout(mode).IsValid());
    }

    WindowInfo info;
    const XRVLayout fullScreenFloating = XRVLayout::DefaultFullScreenFloatingLayout();
    EXPECT_EQ(fullScreenFloating.GetWindowInfos().size(), 15u);
    ASSERT_TRUE(fullScreenFloating.GetWindowInfo(2, info));
    EXPECT_EQ(info.visibility, UI_WindowState::eMaximized);
    ASSERT_TRUE(fullScreenFloating.GetWindowInfo(10, info));
    EXPECT_EQ(info.visibility, UI_WindowState::eHidden);
    ASSERT_TRUE(XRVLayout::DefaultFloatingLayout().GetWindowInfo(0, info));
    EXPECT_EQ(info.visibility, UI_WindowState::eHidden);
    ASSERT_TRUE(XRVLayout::DefaultDockingLayout().GetWindowInfo(0, info));
    EXPECT_EQ(info.visibility, UI_WindowState::eNormal);
    EXPECT_TRUE(info.relative);
    EXPECT_EQ(info.geometry, QRect(QPoint(10, 10), QPoint(89, 89)));
}

TEST(XRVLayoutTest, copying_the_layout_information_keeps_the_id)
{
    XRVLayout copy(12);
    copy.CopyLayoutInfo(RichLayout());
    EXPECT_EQ(copy.GetID(), 12);
    XRVLayout expected(12);
    // Plain assignment takes the id along, so expected now has id 7 while copy still has 12. That
    // difference alone makes the two unequal.
    expected = RichLayout();
    EXPECT_FALSE(copy == expected);
    // Copying back leaves id 7 in place, and the equality with RichLayout then shows that the
    // other compared fields made both trips.
    expected.CopyLayoutInfo(copy);
    EXPECT_EQ(expected.GetID(), 7);
    EXPECT_TRUE(expected == RichLayout());
}

} // namespace
