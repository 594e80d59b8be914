/*
 * Checks how window positions, visibility and splitter sizes are recorded, streamed and put back.
 * The first tests fix the byte layout of a record and its behaviour on damaged input, the next
 * ones the conversion between pixels and percentages. The remaining tests save and load real
 * widgets: top-level windows, children, windows in a document area and splitters. Expected
 * positions are computed from the current screen, so the tests do not depend on one resolution.
 */
#include "UI_WindowState.h"

#include <QBuffer>
#include <QDataStream>
#include <QGuiApplication>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QScreen>
#include <QSplitter>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

namespace {
using Info = UI_WindowState::WindowInfo_t;

// The stream version is set explicitly because it decides how Qt types such as QRect are encoded;
// without it the bytes could change with the Qt library in use.
QByteArray Write(const Info& info, int version = QDataStream::Qt_6_4)
{
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream.setVersion(version);
    stream << info;
    return bytes;
}

// The area without space reserved for things such as a task bar or menu bar, which is what window
// placement is measured against.
QRect Screen()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

TEST(WindowStateRecord, a_default_record_streams_as_its_fields_then_four_zero_sizes)
{
    Info info;
    info.window = 7;
    // An empty QRect stores right and bottom as -1, which gives the two ffffffff values. Integers
    // are big-endian, and the count of 4 is followed by four zero sizes of four bytes each, 45
    // bytes in total.
    const QByteArray expected = QByteArray::fromHex("00000007" // window
                                                    "00000000"
                                                    "00000000" // left, top
                                                    "ffffffff"
                                                    "ffffffff"                           // right, bottom
                                                    "00"                                 // relative
                                                    "00000002"                           // visibility
                                                    "00000004"                           // count
                                                    "00000000000000000000000000000000"); // sizes
    EXPECT_EQ(Write(info), expected);
}

TEST(WindowStateRecord, version_one_streams_write_the_rectangle_in_16_bits)
{
    Info info;
    info.geometry = QRect(10, 20, 30, 40);
    const QByteArray bytes = Write(info, QDataStream::Qt_1_0);
    // Skips the four-byte window number and takes four 16-bit values. Right is 10 + 30 - 1 = 39
    // (0x27) and bottom is 20 + 40 - 1 = 59 (0x3b), since QRect streams its corners and not its
    // size.
    EXPECT_EQ(bytes.mid(4, 8), QByteArray::fromHex("000a0014"
                                                   "0027003b"));
}

TEST(WindowStateRecord, reads_back_what_it_wrote)
{
    Info info;
    info.window = 3;
    // The negative left edge and the -1 among the sizes check that signs survive the round trip.
    info.geometry = QRect(-20, 15, 640, 480);
    info.relative = true;
    info.visibility = UI_WindowState::eMaximized;
    info.splitterSizes = {120, -1, 300};
    QByteArray bytes = Write(info);
    QDataStream stream(bytes);
    Info read;
    stream >> read;
    EXPECT_EQ(stream.status(), QDataStream::Ok);
    EXPECT_EQ(read.window, 3);
    EXPECT_EQ(read.geometry, info.geometry);
    EXPECT_TRUE(read.relative);
    EXPECT_EQ(read.visibility, 3);
    EXPECT_EQ(read.splitterSizes, info.splitterSizes);
}

TEST(WindowStateRecord, a_count_of_zero_reads_no_sizes_and_writes_zero_again)
{
    Info info;
    // A fresh record holds four sizes, so they are cleared to get a count of zero. The record read
    // into starts with four as well, and reading must remove them instead of leaving the defaults.
    info.splitterSizes.clear();
    QByteArray bytes = Write(info);
    QDataStream stream(bytes);
    Info read;
    stream >> read;
    EXPECT_TRUE(read.splitterSizes.empty());
    EXPECT_EQ(Write(read), bytes);
}

struct DamagedCase
{
    // Becomes part of the test name, so it may contain letters, digits and underscores but no
    // spaces.
    const char* name;
    QByteArray bytes;
};

class DamagedRecord : public ::testing::TestWithParam<DamagedCase>
{
};

// A damaged record reports it through the stream and changes nothing.
TEST_P(DamagedRecord, leaves_the_record_as_it_was)
{
    // The starting values differ from those in the damaged bytes. Header, for example, carries
    // window 1, so a reader that filled in fields before noticing the damage would turn the 9 into
    // a 1.
    Info info;
    info.window = 9;
    info.splitterSizes = {1, 2};
    QByteArray bytes = GetParam().bytes;
    QDataStream stream(bytes);
    stream >> info;
    EXPECT_NE(stream.status(), QDataStream::Ok);
    EXPECT_EQ(info.window, 9);
    EXPECT_EQ(info.splitterSizes, (std::vector<int>{1, 2}));
}

// A well-formed start of a record: window 1, a rectangle with corners (0, 0) and (1, 1), the
// relative flag set and visibility 2. The caller supplies the count as eight hex digits, so that
// the count or what follows it is the damaged part.
QByteArray Header(const char* countHex)
{
    return QByteArray::fromHex("00000001"
                               "00000000000000000000000100000001"
                               "01"
                               "00000002") +
           QByteArray::fromHex(countHex);
}

// The huge count is 2147483647 with a single size behind it, so the count cannot be trusted as an
// amount to reserve. The last case promises three sizes and delivers one.
INSTANTIATE_TEST_SUITE_P(
    Records, DamagedRecord,
    ::testing::Values(DamagedCase{"empty", QByteArray()},
                      DamagedCase{"cut_in_the_rectangle", QByteArray::fromHex("0000000100000000")},
                      DamagedCase{"negative_count", Header("ffffffff")},
                      DamagedCase{"huge_count", Header("7fffffff") + QByteArray::fromHex("00000001")},
                      DamagedCase{"fewer_sizes_than_counted",
                                  Header("00000003") + QByteArray::fromHex("0000000a")}),
    [](const auto& info) { return std::string(info.param.name); });

// The relative rectangle holds whole percentages of the reference area, with its position measured
// from that area's top left corner.
struct ConversionCase
{
    QRect reference;
    QRect absolute;
    QRect relative;
};

class PercentConversion : public ::testing::TestWithParam<ConversionCase>
{
};

TEST_P(PercentConversion, truncates_towards_zero_both_ways)
{
    const ConversionCase& c = GetParam();
    // Copied into plain integers because the conversion overwrites its arguments in place.
    int left = c.absolute.x(), top = c.absolute.y(), width = c.absolute.width(), height = c.absolute.height();
    UI_WindowState::RelativePosFromAbsolutePos(left, top, width, height, c.reference);
    EXPECT_EQ(QRect(left, top, width, height), c.relative);
}

// In the second case x is 139 * 100 / 1280 = 10.8, cut to 10, and the height is 500 * 100 / 778 =
// 64.2, cut to 64; y first loses the area's top, 100 - 22 = 78. In the third case the window
// starts left of the area, (50 - 100) * 100 / 1000 = -5, so negative percentages are legal.
INSTANTIATE_TEST_SUITE_P(Areas, PercentConversion,
                         ::testing::Values(ConversionCase{QRect(0, 0, 1280, 800), QRect(128, 80, 1024, 640),
                                                          QRect(10, 10, 80, 80)},
                                           ConversionCase{QRect(0, 22, 1280, 778), QRect(139, 100, 1001, 500),
                                                          QRect(10, 10, 78, 64)},
                                           ConversionCase{QRect(100, 0, 1000, 1000), QRect(50, 0, 10, 10),
                                                          QRect(-5, 0, 1, 1)}));

TEST(PercentConversion, a_layout_made_on_one_screen_fits_a_larger_one_proportionally)
{
    // On the first screen this becomes 10, 10, 80 and 80 percent. On the second, 10 percent of
    // 1920 is 192, plus the screen's left edge of 30, and the size becomes 80 percent of 1920 by
    // 1200.
    int left = 128, top = 80, width = 1024, height = 640;
    UI_WindowState::RelativePosFromAbsolutePos(left, top, width, height, QRect(0, 0, 1280, 800));
    UI_WindowState::AbsolutePosFromRelativePos(left, top, width, height, QRect(30, 0, 1920, 1200));
    EXPECT_EQ(QRect(left, top, width, height), QRect(192 + 30, 120, 1536, 960));
}

TEST(PercentConversion, an_empty_reference_area_leaves_the_values_alone)
{
    int left = 5, top = 6, width = 7, height = 8;
    // A null rectangle has zero width and height, so converting would divide by zero; the values
    // must come back untouched.
    UI_WindowState::RelativePosFromAbsolutePos(left, top, width, height, QRect());
    EXPECT_EQ(QRect(left, top, width, height), QRect(5, 6, 7, 8));
}

// Records the calls a window receives when its state is saved or restored. Both functions are
// slots, so they are listed by name in the meta-object. As the class sits in a source file, the
// moc output included at the very end is needed to build it.
class StatefulWindow : public QWidget
{
    Q_OBJECT
public:
    int saved = 0;
    // Keeps the flags in order of arrival, so a test sees both how often and with what value the
    // slot ran.
    std::vector<bool> restored;
public Q_SLOTS:
    void SaveState() { ++saved; }
    void RestoreState(bool flag) { restored.push_back(flag); }
};

TEST(WindowState, saving_asks_the_window_first_and_records_frame_position_size_and_visibility)
{
    StatefulWindow window;
    window.move(40, 30);
    window.resize(300, 200);
    window.show();
    // Lets pending events run, so that showing the window has taken effect before its position is
    // read.
    QTest::qWait(0);
    Info info;
    info.window = 4;
    UI_WindowState::Get()->SaveState(info, &window, false);
    EXPECT_EQ(window.saved, 1);
    // The window number belongs to the caller; saving fills in the other fields and keeps it.
    EXPECT_EQ(info.window, 4);
    // The position is that of the frame, while the size excludes the frame, matching what move and
    // resize expect when loading.
    EXPECT_EQ(info.geometry, QRect(window.pos(), QSize(300, 200)));
    EXPECT_FALSE(info.relative);
    EXPECT_EQ(info.visibility, UI_WindowState::eNormal);

    window.hide();
    UI_WindowState::Get()->SaveState(info, &window, false);
    EXPECT_EQ(info.visibility, UI_WindowState::eHidden);
}

TEST(WindowState, saving_a_maximised_window_keeps_its_normal_geometry_and_maximises_it_again)
{
    QWidget window;
    window.move(50, 60);
    window.resize(320, 240);
    window.show();
    QTest::qWait(0);
    // Taken before maximising, since afterwards pos and size describe the maximised window.
    const QRect normal(window.pos(), window.size());
    window.showMaximized();
    QTest::qWait(0);
    Info info;
    UI_WindowState::Get()->SaveState(info, &window, false);
    EXPECT_EQ(info.visibility, UI_WindowState::eMaximized);
    EXPECT_EQ(info.geometry, normal);
    // Saving must not visibly change the window: whatever is done to find the normal geometry, it
    // ends up maximised again.
    EXPECT_TRUE(window.isMaximized());
}

TEST(WindowState, loading_places_the_window_and_tells_it_to_restore)
{
    StatefulWindow window;
    Info info;
    // Placed relative to the real screen, so the window is surely not beyond it and the fallback
    // position stays out of play.
    info.geometry = QRect(Screen().left() + 30, Screen().top() + 40, 200, 150);
    info.visibility = UI_WindowState::eNormal;
    UI_WindowState::Get()->LoadState(info, &window, 10, 10, 80, 80, UI_WindowState::eHidden, false);
    EXPECT_EQ(window.pos(), info.geometry.topLeft());
    EXPECT_EQ(window.size(), QSize(200, 150));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.restored, std::vector<bool>{false});

    // With the last argument true the default visibility, hidden, wins over the normal one in the
    // record. The same flag is passed on to the window's RestoreState.
    UI_WindowState::Get()->LoadState(info, &window, 10, 10, 80, 80, UI_WindowState::eHidden, true);
    EXPECT_FALSE(window.isVisible());
    EXPECT_EQ(window.restored, (std::vector<bool>{false, true}));
}

TEST(WindowState, a_relative_record_is_placed_in_percentages_of_the_screen)
{
    QWidget window;
    Info info;
    info.relative = true;
    info.geometry = QRect(10, 20, 50, 40);
    UI_WindowState::Get()->LoadGeometry(info, &window, 0, 0, 10, 10, false);
    const QRect screen = Screen();
    EXPECT_EQ(window.pos(),
              QPoint(screen.width() * 10 / 100 + screen.left(), screen.height() * 20 / 100 + screen.top()));
    EXPECT_EQ(window.size(), QSize(screen.width() / 2, screen.height() * 40 / 100));
}

TEST(WindowState, a_window_beyond_every_screen_moves_to_the_default_position_keeping_its_size)
{
    QWidget window;
    const QRect screen = Screen();
    Info info;
    // The left edge lies 500 pixels past the right end of the screen. The position is replaced by
    // 10 percent of the screen in both directions, while the size of 100 by 80 is kept.
    info.geometry = QRect(screen.right() + 500, screen.top() + 10, 100, 80);
    UI_WindowState::Get()->LoadGeometry(info, &window, 10, 10, 80, 80, false);
    EXPECT_EQ(window.pos(), QPoint(screen.width() / 10 + screen.left(), screen.height() / 10 + screen.top()));
    EXPECT_EQ(window.size(), QSize(100, 80));
}

TEST(WindowState, a_window_too_large_for_the_screen_takes_the_default_rectangle)
{
    QWidget window;
    const QRect screen = Screen();
    Info info;
    info.geometry = QRect(screen.left() + 50, screen.top() + 50, screen.width() * 3, screen.height() * 3);
    UI_WindowState::Get()->LoadGeometry(info, &window, 10, 10, 80, 80, false);
    EXPECT_EQ(window.size(), QSize(screen.width() * 80 / 100, screen.height() * 80 / 100));
    // Just the size is replaced by the default 80 percent. The saved corner, 50 pixels into the
    // screen, is kept and does not move to the default 10 percent.
    EXPECT_EQ(window.pos(), QPoint(screen.left() + 50, screen.top() + 50));
}

TEST(WindowState, a_child_above_22_pixels_from_its_parents_top_moves_to_the_default_position)
{
    QWidget parent;
    parent.resize(400, 300);
    auto* child = new QWidget(&parent);
    Info info;
    // A top of 10 is less than 22, so the default position applies: 25 percent of 400 is 100 and
    // 25 percent of 300 is 75. The size is kept. With a top of 40, further down, the saved
    // position is used as it is.
    info.geometry = QRect(30, 10, 100, 100);
    UI_WindowState::Get()->LoadGeometry(info, child, 25, 25, 50, 50, false);
    EXPECT_EQ(child->pos(), QPoint(100, 75));
    EXPECT_EQ(child->size(), QSize(100, 100));

    info.geometry = QRect(30, 40, 100, 100);
    UI_WindowState::Get()->LoadGeometry(info, child, 25, 25, 50, 50, false);
    EXPECT_EQ(child->pos(), QPoint(30, 40));
}

TEST(WindowState, a_child_saved_relative_is_kept_in_percentages_of_its_parent)
{
    QWidget parent;
    parent.resize(400, 200);
    auto* child = new QWidget(&parent);
    child->setGeometry(40, 50, 200, 100);
    Info info;
    UI_WindowState::Get()->SaveState(info, child, true);
    EXPECT_TRUE(info.relative);
    // The parent's size is the reference: 40 of 400 is 10 percent, 50 of 200 is 25, 200 of 400 is
    // 50 and 100 of 200 is 50.
    EXPECT_EQ(info.geometry, QRect(10, 25, 50, 50));
}

TEST(WindowState, a_window_in_a_multiple_document_area_is_placed_through_its_frame)
{
    QMdiArea area;
    area.resize(600, 400);
    area.show();
    auto* content = new QLabel("sheet");
    // The area wraps the content in a subwindow. Moving the content itself would shift it inside
    // that frame, so loading and saving have to work on the frame's geometry.
    QMdiSubWindow* frame = area.addSubWindow(content);
    frame->show();
    ASSERT_TRUE(UI_WindowState::IsMDIWindow(content));
    EXPECT_FALSE(UI_WindowState::IsMDIWindow(&area));

    Info info;
    info.geometry = QRect(40, 30, 200, 150);
    info.visibility = UI_WindowState::eNormal;
    UI_WindowState::Get()->LoadState(info, content, 0, 0, 50, 50, UI_WindowState::eNormal, false);
    EXPECT_EQ(frame->geometry(), QRect(40, 30, 200, 150));
    EXPECT_TRUE(content->isVisible());

    Info saved;
    UI_WindowState::Get()->SaveState(saved, content, false);
    EXPECT_EQ(saved.geometry, QRect(40, 30, 200, 150));
}

TEST(WindowState, null_windows_are_left_alone)
{
    Info info;
    info.splitterSizes = {5};
    // Asks for a relative record, yet the flag checked below stays false: a null window makes the
    // call return before it writes anything to the record.
    UI_WindowState::Get()->SaveState(info, nullptr, true);
    UI_WindowState::Get()->LoadState(info, nullptr, 10, 10, 80, 80, UI_WindowState::eNormal, true);
    UI_WindowState::Get()->SaveSplitterSizes(info, nullptr);
    UI_WindowState::Get()->LoadSplitterSizes(info, nullptr, {}, false);
    EXPECT_FALSE(info.relative);
    EXPECT_EQ(info.splitterSizes, std::vector<int>{5});
}

// Two splitters, three panes and two panes, in the order of the child search.
class Splitters : public ::testing::Test
{
protected:
    Splitters()
    {
        auto* layout = new QVBoxLayout(&window);
        first = new QSplitter(Qt::Horizontal);
        for (int i = 0; i < 3; ++i)
            first->addWidget(new QLabel("pane"));
        second = new QSplitter(Qt::Vertical);
        for (int i = 0; i < 2; ++i)
            second->addWidget(new QLabel("pane"));
        // Adding the splitters to the layout makes them children of the window in this order. A
        // flat size list therefore uses entries 0 to 2 for the first splitter and 3 and 4 for the
        // second.
        layout->addWidget(first);
        layout->addWidget(second);
        window.resize(600, 400);
        window.show();
        QTest::qWait(0);
    }

    QWidget window;
    // Owned by the window once they are in its layout, so the fixture does not delete them.
    QSplitter* first;
    QSplitter* second;
};

TEST_F(Splitters, saving_more_panes_than_the_record_holds_grows_the_list)
{
    first->setSizes({100, 200, 280});
    Info info;
    UI_WindowState::Get()->SaveSplitterSizes(info, &window);
    // A new record has room for four sizes and the window has five panes, so the list must grow.
    ASSERT_EQ(info.splitterSizes.size(), 5u);
    // Compared with what the splitter reports and not with 100, 200 and 280, because it scales
    // requested sizes to the space it has.
    EXPECT_EQ(std::vector<int>(info.splitterSizes.begin(), info.splitterSizes.begin() + 3),
              (std::vector<int>{first->sizes()[0], first->sizes()[1], first->sizes()[2]}));
    EXPECT_EQ(info.splitterSizes[3], second->sizes()[0]);
}

TEST_F(Splitters, a_short_list_sets_the_panes_it_reaches_and_leaves_the_rest)
{
    // Read before loading: the three entries are used up by the first splitter, so the second must
    // keep exactly these sizes.
    const QList<int> before = second->sizes();
    Info info;
    info.splitterSizes = {100, 200, 100};
    UI_WindowState::Get()->LoadSplitterSizes(info, &window, {}, false);
    const QList<int> sizes = first->sizes();
    EXPECT_LT(sizes[0], sizes[1]);
    EXPECT_EQ(second->sizes(), before);
}

TEST_F(Splitters, a_list_ending_in_minus_one_gives_that_pane_the_whole_extent)
{
    // The flag true selects the passed list over the record's own four zeros. The final -1 belongs
    // to the second pane of the second splitter, which gets all the height while its neighbour
    // gets 0.
    UI_WindowState::Get()->LoadSplitterSizes(Info(), &window, {0, 0, 0, 0, -1}, true);
    const QList<int> sizes = second->sizes();
    EXPECT_EQ(sizes[0], 0);
    // Two panes have one handle between them, and its width is the part of the height that no pane
    // can take.
    EXPECT_EQ(sizes[1], second->height() - second->handleWidth());
}
} // namespace

#include "UI_WindowStateTest.moc"
