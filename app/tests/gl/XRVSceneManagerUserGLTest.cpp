// The scene manager in the real program on a display of its own, driven
// with real pointer input: Window > Scene Manager opens it with the
// project's one scene; its add button adds two scenes (one undo step each),
// a click on a row's check box hides that scene, a double click makes
// another scene current (its mark moves), and after save, quit and
// File > Open the three scenes are listed again. Screenshots are kept in
// the build folder ("screenshots/scene-manager-*.png").
#include "XRV_ProgramUser.h"

#include <QDir>
#include <QImage>
#include <QTest>

#include <algorithm>
#include <cstdlib>
#include <map>

namespace {

// In the main window: the Window menu's title and its Scene Manager item.
const QPoint kSceneWindowMenu(296, 8);
const QPoint kSceneManagerItem(342, 369);
const QPoint kSceneUndoButton(279, 52);

void SaveSceneShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/scene-manager-%1.png").arg(QLatin1String(name)));
}

// Text and check marks.
bool IsDarkName(QRgb p)
{
    return qRed(p) < 90 && qGreen(p) < 90 && qBlue(p) < 90;
}

// Pixels far from the area's most common colour (its background, white or
// the selection's blue): the text written there.
int TextPixels(const QImage& image, const QRect& area)
{
    std::map<QRgb, int> colours;
    const QRect inside = area.intersected(image.rect());
    for (int y = inside.top(); y <= inside.bottom(); ++y)
        for (int x = inside.left(); x <= inside.right(); ++x)
            ++colours[image.pixel(x, y)];
    if (colours.empty())
        return 0;
    const QRgb background = std::max_element(colours.begin(), colours.end(), [](auto& a, auto& b) {
                                return a.second < b.second;
                            })->first;
    int count = 0;
    for (const auto& [colour, n] : colours)
        if (std::abs(qRed(colour) - qRed(background)) + std::abs(qGreen(colour) - qGreen(background)) +
                std::abs(qBlue(colour) - qBlue(background)) >
            200)
            count += n;
    return count;
}

bool IsMark(QRgb p)
{
    return qRed(p) > 150 && qGreen(p) < 110 && qBlue(p) < 90;
}

// In the scene manager's window: its rows, 16 pixels high from y = 25, with
// the current mark, the check box and the name; the add button at the
// bottom left. The window is made taller first (its first size leaves the
// button row below the frame).
constexpr int kRowTop = 25;
constexpr int kRowHeight = 16;
QRect MarkOf(int row)
{
    return QRect(9, kRowTop + row * kRowHeight + 2, 14, kRowHeight - 4);
}
QRect CheckBoxOf(int row)
{
    return QRect(26, kRowTop + row * kRowHeight + 2, 13, kRowHeight - 4);
}
QRect NameOf(int row)
{
    return QRect(55, kRowTop + row * kRowHeight + 1, 150, kRowHeight - 2);
}
QPoint Centre(const QRect& area, const QRect& window)
{
    return window.topLeft() + area.center();
}

class SceneManagerUser : public XRV_ProgramUser
{
protected:
    QRect OpenSceneManager()
    {
        EXPECT_TRUE(m_user.Click(m_main.topLeft() + kSceneWindowMenu));
        EXPECT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the menu did not open";
        EXPECT_TRUE(m_user.Click(m_main.topLeft() + kSceneManagerItem));
        if (m_user.WaitForWindow(QStringLiteral("^Scene Manager$"), 30000).isEmpty())
            return QRect();
        // The window may be placed and sized a while after it shows.
        const QRect window = m_user.WaitForWindowSettled(QStringLiteral("^Scene Manager$"));
        m_user.Settled(window);
        return window;
    }
    int Count(const QRect& window, const QRect& area, bool (*wanted)(QRgb)) const
    {
        return XRV_DesktopUser::CountPixels(m_user.Look(window), area, wanted);
    }
};

TEST_F(SceneManagerUser, adds_hides_and_chooses_scenes_and_the_project_keeps_them)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Scene Planning Tools$")).isEmpty());
    m_user.Settled(m_main);
    const QRect manager = OpenSceneManager();
    ASSERT_FALSE(manager.isEmpty()) << "Window > Scene Manager opened nothing";
    // As it opens, the window holds its whole content: the add button sits
    // at the lower left, above the window's lower edge.
    SaveSceneShot(m_user.Look(manager), "window");
    EXPECT_GT(Count(manager, QRect(9, manager.height() - 28, 18, 18), IsDarkName), 15)
        << "no add button at the window's lower left (" << manager.width() << "x" << manager.height() << ")";
    SaveSceneShot(m_user.Look(), "opened");
    EXPECT_GT(Count(manager, MarkOf(0), IsMark), 10) << "the current scene's mark";
    EXPECT_EQ(Count(manager, NameOf(1), IsDarkName), 0) << "one scene only";

    const QPoint add = manager.topLeft() + QPoint(18, manager.height() - 19);
    for (int row = 1; row <= 2; ++row) {
        const QImage before = m_user.Settled(manager);
        ASSERT_TRUE(m_user.Click(add));
        m_user.ChangedFrom(manager, before);
        EXPECT_GT(Count(manager, NameOf(row), IsDarkName), 20) << "no row for the added scene " << row;
    }
    SaveSceneShot(m_user.Look(), "three-scenes");

    // The third scene's check box hides it as one undo step.
    const int shown = Count(manager, CheckBoxOf(2), IsDarkName);
    EXPECT_GT(shown, 5) << "no check mark";
    QImage before = m_user.Settled(manager);
    ASSERT_TRUE(m_user.Click(Centre(CheckBoxOf(2), manager)));
    m_user.ChangedFrom(manager, before);
    EXPECT_LT(Count(manager, CheckBoxOf(2), IsDarkName), shown / 2) << "the scene was not hidden";
    SaveSceneShot(m_user.Look(), "hidden");
    before = m_user.Settled(manager);
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kSceneUndoButton));
    m_user.ChangedFrom(manager, before);
    EXPECT_GT(Count(manager, CheckBoxOf(2), IsDarkName), shown / 2) << "Undo did not show the scene again";
    before = m_user.Settled(manager);
    ASSERT_TRUE(m_user.Click(Centre(CheckBoxOf(2), manager)));
    m_user.ChangedFrom(manager, before);

    // A double click makes the second scene current: the mark moves.
    before = m_user.Settled(manager);
    ASSERT_TRUE(m_user.MoveTo(Centre(NameOf(1), manager)));
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("--repeat"), QStringLiteral("2"),
                            QStringLiteral("--delay"), QStringLiteral("80"), QStringLiteral("1")}));
    m_user.ChangedFrom(manager, before);
    SaveSceneShot(m_user.Look(), "current");
    EXPECT_GT(Count(manager, MarkOf(1), IsMark), 10) << "the second scene is not current";
    EXPECT_EQ(Count(manager, MarkOf(0), IsMark), 0);

    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("Scenes"), file));
    ASSERT_NO_FATAL_FAILURE(Reopen(QStringLiteral("Scenes"), file));
    const QRect reopened = OpenSceneManager();
    ASSERT_FALSE(reopened.isEmpty());
    SaveSceneShot(m_user.Look(), "reopened");
    const QImage listed = m_user.Look(reopened);
    for (int row = 0; row <= 2; ++row)
        EXPECT_GT(TextPixels(listed, NameOf(row)), 20) << "scene " << row << " missing after reopening";
    EXPECT_EQ(TextPixels(listed, NameOf(3)), 0);
    EXPECT_GT(Count(reopened, CheckBoxOf(1), IsDarkName), 5);
    EXPECT_LT(Count(reopened, CheckBoxOf(2), IsDarkName), shown / 2) << "the hidden scene came back shown";
}

} // namespace
