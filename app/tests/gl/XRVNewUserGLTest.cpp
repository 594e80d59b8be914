// What a new user meets in the real program on a display of its own (a
// virtual X server started for each case), driven with real pointer and key input as a person does: every
// tool chosen from its palette group, strokes and drags seen while the
// pointer moves, fill, select all, delete and undo, help, Close Window,
// saving, a timed quit and reopening the saved project. Screenshots are
// kept in the build folder ("screenshots/new-user-*.png").
#include "XRV_DesktopUser.h"
#include "XRV_NewProjectStart.h"
#include "XRV_ProgramLauncher.h"

#include <QColor>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <iostream>
#include <memory>
#include <vector>

namespace {

constexpr const char* kUntitled = "^Celvane 4.0 - Untitled$";
// Under the sanitizers quitting takes longer than in the program users run
// (where it is timed by the quit benchmark); this bounds a quit that hangs.
constexpr int kQuitBoundMs = 5000;

// A tool of the drawing palette: its group button (from the top), its
// place in the group's menu, its place among the tools of the Tools menu and
// its key.
struct PaletteTool
{
    const char* name;
    int group;
    int item;
    int inToolsMenu;
    const char* key;
};

// Every tool the drawing tools build, as the palette offers them.
const PaletteTool kPaletteTools[] = {
    {"select", 0, 0, 0, "s"},
    {"contour editor", 0, 1, 1, "c"},
    {"perspective", 0, 2, 2, "p"},
    {"reposition all", 0, 3, 3, "shift+r"},
    {"brush", 1, 0, 4, "b"},
    {"pencil", 1, 1, 5, "n"},
    {"rectangle", 1, 2, 6, "r"},
    {"ellipse", 1, 3, 7, "e"},
    {"polyline", 1, 4, 8, "y"},
    {"line", 1, 5, 9, "l"},
    {"paint", 2, 0, 10, "k"},
    {"unpaint", 2, 1, 11, "u"},
    {"paint unpainted", 2, 2, 12, "j"},
    {"dropper", 2, 3, 13, "i"},
    {"close gap", 2, 4, 14, "g"},
    {"stroke", 2, 5, 15, "o"},
    {"edit texture", 2, 6, 16, "x"},
    {"eraser", 3, 0, 17, "q"},
    {"cutter", 3, 1, 18, "w"},
    {"scissor", 3, 2, 19, "shift+w"},
    {"text", 4, 0, 20, "t"},
    {"zoom", 5, 0, 21, "z"},
    {"hand", 5, 1, 22, "h"},
};

// Where the menu bar's titles sit in the main window (the fonts of the
// virtual display do not change).
const QPoint kEditMenu(56, 8);
const QPoint kToolsMenu(243, 8);
const QPoint kWindowMenu(296, 8);
const QPoint kHelpMenu(348, 8);

int Bluish(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QRgb pixel = image.pixel(x, y);
            count += qBlue(pixel) > qRed(pixel) + 40 && qBlue(pixel) > 100 ? 1 : 0;
        }
    }
    return count;
}

// Pixels where both later pictures differ from the first.
int ChangedInBoth(const QImage& first, const QImage& second, const QImage& third)
{
    int changed = 0;
    for (int y = 0; y < first.height(); ++y) {
        for (int x = 0; x < first.width(); ++x)
            changed +=
                first.pixel(x, y) != second.pixel(x, y) && first.pixel(x, y) != third.pixel(x, y) ? 1 : 0;
    }
    return changed;
}

void SaveShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/new-user-%1.png").arg(QLatin1String(name)));
}

class NewUser : public testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_user.IsReady()) << "no virtual X server";
        ASSERT_TRUE(m_home.isValid());
        // The program starts with a new project, as the preference asks.
        XRV_PreferNewProjectAtStart(m_home);
        ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    }

    void TearDown() override
    {
        if (m_program.state() != QProcess::NotRunning)
            XRV_StopProgram(m_program);
    }

    void Start(const QStringList& arguments, const QString& title)
    {
        XRV_StartProgram(m_program, m_home, arguments, m_user.Name());
        ASSERT_TRUE(m_program.waitForStarted());
        m_main = m_user.WaitForWindow(title, 120000);
        if (m_main.isEmpty())
            SaveShot(m_user.Look(), "no-main-window");
        ASSERT_FALSE(m_main.isEmpty())
            << "no window " << title.toStdString()
            << " (the screen: " << CELVANE_SCREENSHOTS "/new-user-no-main-window.png)";
        // It shows at the screen's corner before it is placed.
        m_palette = m_user.WaitForWindowSettled(QStringLiteral("^Drawing Tools$"));
        ASSERT_FALSE(m_palette.isEmpty()) << "no drawing tool palette";
        m_user.Settled(m_main);
        m_blank = m_user.Settled(Canvas());
    }

    // A part of the editor's canvas well inside it.
    QRect Canvas() const { return QRect(m_main.x() + 150, m_main.y() + 140, 420, 280); }
    QPoint InCanvas(double fx, double fy) const
    {
        const QRect canvas = Canvas();
        return QPoint(canvas.x() + int(fx * canvas.width()), canvas.y() + int(fy * canvas.height()));
    }
    QRect GroupButton(int group) const { return QRect(m_palette.x(), m_palette.y() + 40 * group, 40, 40); }

    // Holds the group's button until its menu opens and chooses the item
    // with the keyboard, as one does with the menu of a held button; back
    // once the menu has closed, the tool chosen. A group of one tool has no
    // menu: a click chooses it, and its button shows it chosen.
    void ChooseFromGroup(int group, int item)
    {
        const QRect button = GroupButton(group);
        if (group == 4) {
            const QImage unchosen = m_user.Look(button);
            ASSERT_TRUE(m_user.Click(button.center()));
            m_user.ChangedFrom(button, unchosen, 3000);
            return;
        }
        // Its keys go to the menu only once it shows.
        ASSERT_FALSE(m_user.HoldForMenu(button.center()).isEmpty())
            << "the menu of group " << group << " did not open";
        ASSERT_TRUE(m_user.Keys(
            XRV_DesktopUser::Repeated(QStringLiteral("Down"), item + 1, QStringLiteral("Return"))));
        ASSERT_TRUE(m_user.WaitForMenusGone()) << "the menu of group " << group << " stayed open";
    }

    // Opens the help with its key: its window's frame and what it shows,
    // kept as the screenshot `shot`.
    void OpenHelp(QRect* help, QImage* page, const char* shot)
    {
        ASSERT_TRUE(m_user.Key(QStringLiteral("F1")));
        *help = m_user.WaitForWindowSettled(QStringLiteral("^Celvane Help$"), 20000);
        ASSERT_FALSE(help->isEmpty()) << "Help opened no window";
        *page = m_user.Settled(*help);
        SaveShot(*page, shot);
    }

    // Opens a menu of the menu bar and chooses its item with the keyboard:
    // `downs` presses of Down (each to the next enabled item), or with none
    // the last item. Back once the menu has closed, the item's action run.
    void ChooseFromMenuBar(QPoint title, int downs)
    {
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + title));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the menu did not open";
        if (downs == 0)
            ASSERT_TRUE(m_user.Key(QStringLiteral("Up")));
        ASSERT_TRUE(
            m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("Down"), downs, QStringLiteral("Return"))));
        ASSERT_TRUE(m_user.WaitForMenusGone()) << "the menu stayed open";
        // The item's action runs once its menu has closed: the next input
        // waits until the program is done with it.
        m_user.Idle(m_main);
    }

    void ExpectShownChosen(const PaletteTool& tool, const std::vector<QImage>& groupLooks, const char* how);
    void ExpectOwnLook(const PaletteTool& tool, const QImage& button,
                       std::vector<std::vector<QImage>>& looks);

    // Drags in steps and returns what the canvas showed halfway, with the
    // button still down; `after` gets what it shows once released.
    QImage DragAndWatch(QPoint from, QPoint to, QImage* after = nullptr)
    {
        const int steps = 16;
        EXPECT_TRUE(m_user.Press(from));
        QImage during;
        for (int i = 1; i <= steps; ++i) {
            m_user.MoveTo(from + (to - from) * i / steps);
            XRV_DesktopUser::Pause(30);
            if (i == steps)
                during = m_user.Settled(Canvas());
        }
        EXPECT_TRUE(m_user.Release());
        if (after)
            *after = m_user.Settled(Canvas());
        return during;
    }

    XRV_DesktopUser m_user;
    QTemporaryDir m_home;
    QProcess m_program;
    QRect m_main;
    QRect m_palette;
    QImage m_blank;
};

// The Tools menu and a tool's key choose the same tool as its palette
// group: its group button shows it as `groupLooks` have it.
void NewUser::ExpectShownChosen(const PaletteTool& tool, const std::vector<QImage>& groupLooks,
                                const char* how)
{
    // Chosen from the menu or the key, the button may repaint late.
    QImage button;
    QElapsedTimer clock;
    clock.start();
    do {
        XRV_DesktopUser::Pause(50);
        button = m_user.Look(GroupButton(tool.group));
    } while (
        (Bluish(button) <= 200 || XRV_DesktopUser::Changed(groupLooks[size_t(tool.item)], button) >= 20) &&
        clock.elapsed() < 10000);
    EXPECT_GT(Bluish(button), 200) << tool.name << " is not shown chosen by " << how;
    EXPECT_LT(XRV_DesktopUser::Changed(groupLooks[size_t(tool.item)], button), 20)
        << how << " did not choose " << tool.name;
}

// The chosen tool sits on its group button's highlight plate, with an icon
// of its own among the group's: adds that look to `looks`.
void NewUser::ExpectOwnLook(const PaletteTool& tool, const QImage& button,
                            std::vector<std::vector<QImage>>& looks)
{
    EXPECT_GT(Bluish(button), 200) << tool.name << " is not shown chosen";
    for (const QImage& other : looks[size_t(tool.group)])
        EXPECT_GT(XRV_DesktopUser::Changed(other, button), 20) << tool.name << " shows another tool's icon";
    looks[size_t(tool.group)].push_back(button);
}

TEST_F(NewUser, every_tool_is_chosen_from_its_palette_group_and_its_key_chooses_it_again)
{
    std::vector<std::vector<QImage>> looks(6);
    for (const PaletteTool& tool : kPaletteTools) {
        const QImage unchosen = m_user.Look(GroupButton(tool.group));
        ChooseFromGroup(tool.group, tool.item);
        // A tool already chosen leaves its button as it was.
        ExpectOwnLook(tool, m_user.ChangedFrom(GroupButton(tool.group), unchosen, 3000), looks);
    }
    SaveShot(m_user.Look(m_palette.adjusted(0, 0, 200, 0)), "palette");

    ASSERT_TRUE(m_user.MoveTo(InCanvas(0.5, 0.5)));
    for (const PaletteTool& tool : kPaletteTools) {
        ASSERT_TRUE(m_user.Key(QString::fromLatin1(tool.key)));
        ExpectShownChosen(tool, looks[size_t(tool.group)], tool.key);
    }
}

TEST_F(NewUser, every_tool_is_chosen_from_the_tools_menu_as_by_its_key)
{
    std::vector<std::vector<QImage>> looks(6);
    ASSERT_TRUE(m_user.MoveTo(InCanvas(0.5, 0.5)));
    for (const PaletteTool& tool : kPaletteTools) {
        const QImage unchosen = m_user.Look(GroupButton(tool.group));
        ASSERT_TRUE(m_user.Key(QString::fromLatin1(tool.key)));
        ExpectOwnLook(tool, m_user.ChangedFrom(GroupButton(tool.group), unchosen, 3000), looks);
    }
    for (const PaletteTool& tool : kPaletteTools) {
        ChooseFromMenuBar(kToolsMenu, tool.inToolsMenu + 1);
        ExpectShownChosen(tool, looks[size_t(tool.group)], "the Tools menu");
    }
}

TEST_F(NewUser, strokes_shapes_and_drags_show_while_the_pointer_moves)
{
    struct Drag
    {
        PaletteTool tool;
        bool leavesAMark;
    };
    const Drag drags[] = {
        {{"brush", 1, 0}, true},   {{"pencil", 1, 1}, true},   {{"rectangle", 1, 2}, true},
        {{"ellipse", 1, 3}, true}, {{"line", 1, 5}, true},     {{"select", 0, 0}, false},
        {{"cutter", 3, 1}, false}, {{"scissor", 3, 2}, false},
    };
    for (const Drag& drag : drags) {
        ChooseFromGroup(drag.tool.group, drag.tool.item);
        const QImage before = m_user.Settled(Canvas());
        QImage after;
        const QImage during = DragAndWatch(InCanvas(0.2, 0.2), InCanvas(0.7, 0.8), &after);
        EXPECT_GT(XRV_DesktopUser::Changed(before, during), 60)
            << drag.tool.name << " shows nothing while dragging";
        if (drag.leavesAMark) {
            EXPECT_GT(XRV_DesktopUser::Changed(before, after), 60) << drag.tool.name << " left nothing";
            SaveShot(during, drag.tool.name);
            ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
            m_user.BackTo(Canvas(), before, 60, 5000);
        }
        // The program takes the keys and the next press in their order.
        m_user.Key(QStringLiteral("Escape"));
    }
    // A selection dragged by one of its strokes shows at its new place
    // while the pointer moves, where the release then leaves it.
    ChooseFromGroup(1, 2);
    DragAndWatch(InCanvas(0.3, 0.3), InCanvas(0.5, 0.6));
    ChooseFromGroup(0, 0);
    DragAndWatch(InCanvas(0.2, 0.2), InCanvas(0.6, 0.7));
    const QImage selected = m_user.Settled(Canvas());
    QImage moved;
    const QImage moving = DragAndWatch(InCanvas(0.35, 0.3), InCanvas(0.6, 0.55), &moved);
    SaveShot(moving, "moving-selection");
    const int byTheMove = XRV_DesktopUser::Changed(selected, moved);
    EXPECT_GT(byTheMove, 200) << "the selection did not move";
    EXPECT_GT(ChangedInBoth(selected, moving, moved), byTheMove * 3 / 10)
        << "the selection is not where the pointer has it during the drag";
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    m_user.Key(QStringLiteral("Escape"));

    // The eraser rubs out a stroke as it passes.
    ChooseFromGroup(1, 1);
    DragAndWatch(InCanvas(0.1, 0.5), InCanvas(0.9, 0.5));
    ChooseFromGroup(3, 0);
    const QImage stroke = m_user.Settled(Canvas());
    const QImage erasing = DragAndWatch(InCanvas(0.5, 0.1), InCanvas(0.5, 0.9));
    EXPECT_GT(XRV_DesktopUser::Changed(stroke, erasing), 30) << "the eraser shows nothing while dragging";
    m_user.Key(QStringLiteral("ctrl+z"));

    // A quick flick (the press, one move, the release, all at once) strokes
    // from where the button went down.
    ASSERT_TRUE(m_user.Key(QStringLiteral("b")));
    const QImage unflicked = m_user.Settled(Canvas());
    const QPoint from = InCanvas(0.15, 0.85);
    const QPoint to = InCanvas(0.85, 0.85);
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("mousemove"), QString::number(from.x()), QString::number(from.y()),
                            QStringLiteral("mousedown"), QStringLiteral("1"), QStringLiteral("mousemove"),
                            QString::number(to.x()), QString::number(to.y()), QStringLiteral("mouseup"),
                            QStringLiteral("1")}));
    const QImage flicked = m_user.ChangedFrom(Canvas(), unflicked);
    SaveShot(flicked, "flick");
    const QRect canvas = Canvas();
    const QRect nearPress(from - canvas.topLeft() - QPoint(8, 8), QSize(40, 16));
    EXPECT_GT(XRV_DesktopUser::Changed(unflicked.copy(nearPress), flicked.copy(nearPress)), 30)
        << "the flick's stroke does not start at the press";
}

TEST_F(NewUser, a_shape_is_filled_then_everything_selected_deleted_and_undone)
{
    ChooseFromGroup(1, 2);
    DragAndWatch(InCanvas(0.3, 0.3), InCanvas(0.7, 0.7));
    const QImage outlined = m_user.Settled(Canvas());
    // The pen's colour 1 is black: fill with the paint tool's key.
    const QImage unpainting = m_user.Look(GroupButton(2));
    ASSERT_TRUE(m_user.Key(QStringLiteral("k")));
    m_user.ChangedFrom(GroupButton(2), unpainting, 3000);
    ASSERT_TRUE(m_user.Click(InCanvas(0.5, 0.5)));
    const QImage filled = m_user.Settled(Canvas());
    EXPECT_GT(XRV_DesktopUser::Changed(outlined, filled), 5000) << "the paint tool filled nothing";
    SaveShot(filled, "filled");

    ASSERT_TRUE(m_user.Key(QStringLiteral("s")));
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+a")));
    m_user.ChangedFrom(Canvas(), filled, 3000);
    ASSERT_TRUE(m_user.Key(QStringLiteral("Delete")));
    const QImage deleted = m_user.Settled(Canvas());
    EXPECT_LT(XRV_DesktopUser::Changed(m_blank, deleted), 50) << "Delete left the drawing";
    SaveShot(deleted, "deleted");
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.Settled(Canvas());
    EXPECT_GT(XRV_DesktopUser::Changed(deleted, undone), 5000) << "undo did not bring the shape back";

    // Edit > Delete: the one Delete of the menu, after Undo, Redo (the
    // delete undone), Cut and Copy (the pastes are off with nothing to paste).
    // Selecting all here changes nothing the canvas shows, so there is no
    // repaint to wait for: the program takes the key before the menu's
    // click, in the order of its input.
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+a")));
    ChooseFromMenuBar(kEditMenu, 5);
    EXPECT_LT(XRV_DesktopUser::Changed(m_blank, m_user.Settled(Canvas())), 50)
        << "Edit > Delete left the drawing";
}

TEST_F(NewUser, help_shows_the_programs_own_pages_and_close_window_closes_them)
{
    QRect help;
    QImage page;
    ASSERT_NO_FATAL_FAILURE(OpenHelp(&help, &page, "help"));
    // Against black, what an unpainted window shows on the display (a new
    // QImage holds whatever its memory held before).
    QImage unpainted(page.size(), page.format());
    unpainted.fill(Qt::black);
    EXPECT_GT(XRV_DesktopUser::Changed(unpainted, page), page.width() * page.height() / 20)
        << "the help window shows nothing";
    ASSERT_TRUE(m_user.Click(help.center()));
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+w")));
    QElapsedTimer clock;
    clock.start();
    while (!m_user.FindWindow(QStringLiteral("^Celvane Help$")).isEmpty() && clock.elapsed() < 10000)
        XRV_DesktopUser::Pause(100);
    EXPECT_TRUE(m_user.FindWindow(QStringLiteral("^Celvane Help$")).isEmpty())
        << "Close Window left the help";

    // Window > Close Window (its last item) closes the window one works in,
    // here the help again (moved off the main window's menu bar).
    ASSERT_TRUE(m_user.Key(QStringLiteral("F1")));
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Celvane Help$"), 20000).isEmpty());
    const QPoint away = m_main.topLeft() + QPoint(400, 300);
    ASSERT_TRUE(
        m_user.Xdo({QStringLiteral("search"), QStringLiteral("--onlyvisible"), QStringLiteral("--name"),
                    QStringLiteral("^Celvane Help$"), QStringLiteral("windowmove"), QString::number(away.x()),
                    QString::number(away.y())}));
    ASSERT_TRUE(m_user.WaitForWindowAt(QStringLiteral("^Celvane Help$"), away)) << "the help did not move";
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + QPoint(600, 600)));
    ChooseFromMenuBar(kWindowMenu, 0);
    clock.restart();
    while (!m_user.FindWindow(QStringLiteral("^Celvane Help$")).isEmpty() && clock.elapsed() < 10000)
        XRV_DesktopUser::Pause(100);
    EXPECT_TRUE(m_user.FindWindow(QStringLiteral("^Celvane Help$")).isEmpty())
        << "Window > Close Window left the help";
    EXPECT_FALSE(m_user.FindWindow(QString::fromLatin1(kUntitled)).isEmpty());

    // A command that cannot work in this version says so.
    ChooseFromMenuBar(kHelpMenu, 2);
    const QRect said = m_user.WaitForWindow(QStringLiteral("^Celvane 4.0$"), 10000);
    ASSERT_FALSE(said.isEmpty()) << "More Clip Art said nothing";
    SaveShot(m_user.Look(said), "clip-art");
    ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
}

namespace {
// The links a help page shows, found by their underlines (the browser draws
// links in blue, nothing else of the window is): a point on each link's
// text, top down.
std::vector<QPoint> HelpLinks(const QImage& page)
{
    std::vector<QPoint> links;
    int lastUnderline = -2;
    for (int y = 0; y < page.height(); ++y) {
        int left = page.width();
        int right = -1;
        int blue = 0;
        for (int x = 0; x < page.width(); ++x) {
            const QColor colour = page.pixelColor(x, y);
            if (colour.blue() > 150 && colour.red() < 90 && colour.green() < 90) {
                left = std::min(left, x);
                right = x;
                ++blue;
            }
        }
        // An underline is a row blue from end to end; a thicker one counts once.
        const bool underline = blue >= 20 && blue * 10 >= (right - left + 1) * 9;
        if (underline && lastUnderline != y - 1)
            links.emplace_back((left + right) / 2, y - 5);
        if (underline)
            lastUnderline = y;
    }
    return links;
}
} // namespace

TEST_F(NewUser, help_leads_from_its_contents_to_what_the_program_does_not_do_and_back)
{
    QRect help;
    QImage contents;
    ASSERT_NO_FATAL_FAILURE(OpenHelp(&help, &contents, "help-contents"));
    // The contents list every page, the last the one of what it does not do.
    const std::vector<QPoint> links = HelpLinks(contents);
    ASSERT_GE(links.size(), 9u) << "the contents list fewer pages than ship";
    ASSERT_TRUE(m_user.Click(help.topLeft() + links.back()));
    const QImage limits = m_user.ChangedFrom(help, contents);
    SaveShot(limits, "help-limits");
    EXPECT_GT(XRV_DesktopUser::Changed(contents, limits), help.width() * help.height() / 50)
        << "the link did not open its page";
    // That page leads nowhere but back to the contents.
    const std::vector<QPoint> back = HelpLinks(limits);
    ASSERT_EQ(back.size(), 1u) << "the page of what it does not do links elsewhere, or not back";
    ASSERT_TRUE(m_user.Click(help.topLeft() + back.front()));
    // The back button, now enabled, is all that may differ.
    const int tolerance = help.width() * help.height() / 200;
    const QImage again = m_user.BackTo(help, contents, tolerance);
    EXPECT_LT(XRV_DesktopUser::Changed(contents, again), tolerance)
        << "the way back did not lead to the contents";
}

TEST_F(NewUser, a_drawing_is_saved_the_program_quits_at_once_and_reopens_it_unchanged)
{
    ChooseFromGroup(1, 0);
    DragAndWatch(InCanvas(0.2, 0.3), InCanvas(0.8, 0.6));
    ChooseFromGroup(1, 3);
    DragAndWatch(InCanvas(0.4, 0.2), InCanvas(0.6, 0.9));
    ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + QPoint(5, 5)));
    QImage drawn = m_user.Settled(Canvas());

    QString file;
    const QString failed =
        m_user.SaveProjectAs(m_home.filePath(QStringLiteral("Walk")), file,
                             QStringLiteral(CELVANE_SCREENSHOTS "/new-user-walk-no-file.png"));
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();

    // Quitting, from the last window gone to the process ended: first with
    // nothing changed, then with a line drawn since and saved on quitting.
    for (const bool saveOnQuit : {false, true}) {
        if (saveOnQuit) {
            ChooseFromGroup(1, 5);
            DragAndWatch(InCanvas(0.1, 0.1), InCanvas(0.9, 0.2));
            ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + QPoint(5, 5)));
            drawn = m_user.Settled(Canvas());
        }
        ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+q")));
        if (saveOnQuit) {
            // The question, answered with its default button, Save, once it
            // has the keys: a Return before is lost and the question stays.
            ASSERT_TRUE(m_user.WaitForDialog(QStringLiteral("^Celvane 4.0$"), 10000))
                << "quitting did not ask to save the change";
            ASSERT_TRUE(m_user.Key(QStringLiteral("Return")));
        }
        QElapsedTimer clock;
        clock.start();
        while (!m_user.FindWindow(QStringLiteral(".")).isEmpty() && clock.elapsed() < 20000)
            XRV_DesktopUser::Pause(10);
        clock.restart();
        ASSERT_TRUE(m_program.waitForFinished(60000));
        const qint64 quitMs = clock.elapsed();
        std::cout << "last window closed to exit" << (saveOnQuit ? ", saved on quitting: " : ": ") << quitMs
                  << " ms\n";
        EXPECT_LT(quitMs, kQuitBoundMs);

        ASSERT_NO_FATAL_FAILURE(Start({file}, QStringLiteral("^Celvane 4.0 - Walk$")));
        const QImage reopened = m_user.Settled(Canvas());
        SaveShot(reopened, saveOnQuit ? "reopened-after-saving-on-quit" : "reopened");
        EXPECT_LT(XRV_DesktopUser::Changed(drawn, reopened), 30)
            << "the reopened drawing looks different" << (saveOnQuit ? " after saving on quitting" : "");
    }
}

} // namespace
