// The function editor in the real program on a display of its own, driven
// with real pointer and key input: opened from the Window menu, its
// function changed to the element's rotation with the function picker, a
// key added and dragged with the mouse, undone and done again, the project
// saved, and the curve found again once the program reopens it. A peg added
// as the element's parent shows its own rotation: a key added and dragged
// there turns the peg, as the saved project tells.
// Screenshots are kept in the build folder ("screenshots/function-editor-*.png").
#include "XRV_ElementMenu.h"
#include "XRV_ProgramUser.h"
#include "XRV_SavedFilm.h"

#include "AS_DopeSheetLevelObj.h"
#include "AS_PegLevelBase.h"
#include "CFunctionBase.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// Where the Window menu's title and its Function Editor item sit in the
// main window (the fonts of the virtual display do not change).
const QPoint kFunctionEditorWindowMenu(296, 8);
const QPoint kFunctionEditorMenuItem(341, 212);
const QPoint kEditVelocityMenuItem(341, 391);
// The function picker of the editor docked at the bottom, and its canvas.
const QPoint kFunctionEditorPicker(285, 537);
const QRect kFunctionEditorCanvas(60, 560, 460, 180);

void SaveFunctionEditorShot(const QImage& image, const char* name)
{
    XRV_SaveShot(image,
                 QStringLiteral(CELVANE_SCREENSHOTS "/function-editor-%1.png").arg(QLatin1String(name)));
}

// Pixels of the curve's colour (green on the canvas's pale yellow).
bool IsCurvePixel(QRgb p)
{
    return qGreen(p) > 120 && qRed(p) < 100 && qBlue(p) < 100;
}

// Rows of the picture, from the top, holding curve pixels in the column.
int TopCurveRow(const QImage& image, int x)
{
    for (int y = 0; y < image.height(); ++y)
        if (IsCurvePixel(image.pixel(x, y)))
            return y;
    return -1;
}

int CurvePixelsAbove(const QImage& image, int row)
{
    int count = 0;
    for (int y = 0; y < std::min(row, image.height()); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += IsCurvePixel(image.pixel(x, y)) ? 1 : 0;
    return count;
}

// The middle of the selected key's square (magenta), or (-1, -1).
QPoint SelectedKey(const QImage& image)
{
    long sx = 0, sy = 0, n = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            if (qRed(p) > 180 && qBlue(p) > 180 && qGreen(p) < 80) {
                sx += x;
                sy += y;
                ++n;
            }
        }
    return n ? QPoint(int(sx / n), int(sy / n)) : QPoint(-1, -1);
}

int PaleYellow(const QImage& image)
{
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == qRgb(255, 255, 224) ? 1 : 0;
    return count;
}

class FunctionEditorUser : public XRV_ProgramUser
{
protected:
    QRect Canvas() const { return kFunctionEditorCanvas.translated(m_main.topLeft()); }

    // Chooses Window > Function Editor until the editor is in front.
    void ShowEditor()
    {
        for (int attempt = 0; attempt < 2 && PaleYellow(m_user.Look(Canvas())) < 20000; ++attempt) {
            const QImage before = m_user.Look(m_main);
            ASSERT_NO_FATAL_FAILURE(ChooseFromWindowMenu());
            // The choice hides the editor's tab or shows it in front: back
            // once the window shows which, settled.
            m_user.ChangedFrom(m_main, before, 5000);
        }
        ASSERT_GT(PaleYellow(m_user.Look(Canvas())), 20000)
            << "the Window menu did not show the function editor";
    }

    // The picker's list, down from the motion path to the rotation (a peg's
    // list holds its velocity between them).
    void ChooseRotation(int downs = 2)
    {
        const QImage before = m_user.Look(Canvas());
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kFunctionEditorPicker));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the picker's list did not open";
        ASSERT_TRUE(
            m_user.Keys(XRV_DesktopUser::Repeated(QStringLiteral("Down"), downs, QStringLiteral("Return"))));
        ASSERT_TRUE(m_user.WaitForMenusGone()) << "the picker's list stayed open";
        m_user.ChangedFrom(Canvas(), before, 5000);
    }

    // Window > Function Editor, clicked where the menu shows it.
    void ChooseFromWindowMenu()
    {
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kFunctionEditorWindowMenu));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the menu did not open";
        SaveFunctionEditorShot(m_user.Look(), "window-menu");
        ASSERT_TRUE(m_user.Click(m_main.topLeft() + kFunctionEditorMenuItem));
        ASSERT_TRUE(m_user.WaitForMenusGone()) << "the menu stayed open";
    }
};

TEST_F(FunctionEditorUser, a_rotation_key_is_dragged_undone_redone_saved_and_reopened)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    // The editor starts as a tab behind the timeline: the item hides it,
    // chosen again it shows it in front.
    ASSERT_NO_FATAL_FAILURE(ShowEditor());
    SaveFunctionEditorShot(m_user.Look(m_main), "opened");
    ASSERT_NO_FATAL_FAILURE(ChooseRotation());
    const QImage flat = m_user.Settled(Canvas());
    SaveFunctionEditorShot(m_user.Look(m_main), "rotation");
    const int x = Canvas().width() / 2;
    const int row = TopCurveRow(flat, x);
    ASSERT_GT(row, 20) << "no rotation curve low in the canvas";

    // Alt-click on the curve adds a key; the key dragged up turns the element.
    const QPoint key = Canvas().topLeft() + QPoint(x, row);
    ASSERT_TRUE(m_user.MoveTo(key));
    const QImage hovered = m_user.Settled(Canvas());
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("keydown"), QStringLiteral("alt"), QStringLiteral("click"),
                            QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("alt")}));
    // A busy machine draws the key late: waited for, not slept on.
    const QPoint square = SelectedKey(m_user.ChangedFrom(Canvas(), hovered));
    ASSERT_GE(square.x(), 0) << "the Alt-click added no key";
    SaveFunctionEditorShot(m_user.Look(m_main), "added");
    const QPoint added = Canvas().topLeft() + square;
    ASSERT_TRUE(m_user.Press(added));
    for (int i = 1; i <= 10; ++i) {
        m_user.MoveTo(added - QPoint(0, 8 * i));
        XRV_DesktopUser::Pause(40);
    }
    ASSERT_TRUE(m_user.Release());
    ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + QPoint(5, 5)));
    const QImage dragged = m_user.Settled(Canvas());
    SaveFunctionEditorShot(m_user.Look(m_main), "dragged");
    EXPECT_GT(CurvePixelsAbove(dragged, row - 30), 20) << "the dragged key did not raise the curve";

    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+z")));
    const QImage undone = m_user.Settled(Canvas());
    SaveFunctionEditorShot(m_user.Look(m_main), "undone");
    EXPECT_LT(CurvePixelsAbove(undone, row - 30), 5) << "undo did not put the key back";
    ASSERT_TRUE(m_user.Key(QStringLiteral("ctrl+shift+z")));
    const QImage redone = m_user.Settled(Canvas());
    EXPECT_GT(CurvePixelsAbove(redone, row - 30), 20) << "redo did not raise the key again";

    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("Curve"), file));
    ASSERT_NO_FATAL_FAILURE(Reopen(QStringLiteral("Curve"), file));
    ASSERT_NO_FATAL_FAILURE(ShowEditor());
    ASSERT_NO_FATAL_FAILURE(ChooseRotation());
    const QImage reopened = m_user.Settled(Canvas());
    SaveFunctionEditorShot(m_user.Look(m_main), "reopened");
    EXPECT_GT(CurvePixelsAbove(reopened, row - 30), 20) << "the reopened project lost the raised key";

    // Window > Edit Velocity Curve: the same element's velocity instead.
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kFunctionEditorWindowMenu));
    ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << "the menu did not open";
    SaveFunctionEditorShot(m_user.Look(m_main), "velocity-menu");
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + kEditVelocityMenuItem));
    ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + QPoint(5, 5)));
    const QImage velocity = m_user.Settled(Canvas());
    SaveFunctionEditorShot(m_user.Look(m_main), "velocity");
    EXPECT_GT(XRV_DesktopUser::Changed(reopened, velocity), 500)
        << "Edit Velocity Curve showed no other curve";
    EXPECT_LT(CurvePixelsAbove(velocity, row - 30), CurvePixelsAbove(reopened, row - 30))
        << "the rotation is still shown";
}

TEST_F(FunctionEditorUser, a_parent_pegs_rotation_key_is_added_dragged_and_saved)
{
    ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
    // A stroke gives the element a drawing; a parent peg over it.
    ASSERT_TRUE(m_user.Drag(m_main.topLeft() + QPoint(250, 220), m_main.topLeft() + QPoint(480, 360)));
    // The element chosen by its row in the timeline, in front at start.
    ASSERT_TRUE(m_user.Click(m_main.topLeft() + QPoint(120, 555)));
    m_user.Idle(m_main);
    const QString failed = XRV_AddParentPeg(m_user, m_main);
    ASSERT_TRUE(failed.isEmpty()) << failed.toStdString();
    ASSERT_NO_FATAL_FAILURE(ShowEditor());
    ASSERT_NO_FATAL_FAILURE(ChooseRotation(3));
    const QImage flat = m_user.Settled(Canvas());
    SaveFunctionEditorShot(m_user.Look(m_main), "peg-rotation");
    const int x = Canvas().width() / 2;
    const int row = TopCurveRow(flat, x);
    ASSERT_GT(row, 20) << "no rotation curve low in the canvas";

    const QPoint key = Canvas().topLeft() + QPoint(x, row);
    ASSERT_TRUE(m_user.MoveTo(key));
    const QImage hovered = m_user.Settled(Canvas());
    ASSERT_TRUE(m_user.Xdo({QStringLiteral("keydown"), QStringLiteral("alt"), QStringLiteral("click"),
                            QStringLiteral("1"), QStringLiteral("keyup"), QStringLiteral("alt")}));
    const QPoint square = SelectedKey(m_user.ChangedFrom(Canvas(), hovered));
    ASSERT_GE(square.x(), 0) << "the Alt-click added no key to the peg's rotation";
    const QPoint added = Canvas().topLeft() + square;
    ASSERT_TRUE(m_user.Press(added));
    for (int i = 1; i <= 10; ++i) {
        m_user.MoveTo(added - QPoint(0, 8 * i));
        XRV_DesktopUser::Pause(40);
    }
    ASSERT_TRUE(m_user.Release());
    ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + QPoint(5, 5)));
    const QImage dragged = m_user.Settled(Canvas());
    SaveFunctionEditorShot(m_user.Look(m_main), "peg-rotation-dragged");
    EXPECT_GT(CurvePixelsAbove(dragged, row - 30), 20) << "the dragged key did not raise the peg's rotation";

    // Saved: the peg turns, the element it carries does not.
    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("PegCurve"), file));
    XRV_SavedFilm saved(file);
    ASSERT_TRUE(saved.IsRead());
    const AS_DopeSheetLevelObj* drawing = XRV_SavedFilm::Level(*saved.Scene(0), QStringLiteral("Drawing"));
    ASSERT_NE(drawing, nullptr);
    AS_PegLevelBase* peg = XRV_SavedFilm::ParentPeg(*saved.Scene(0), *drawing);
    ASSERT_NE(peg, nullptr) << "the element has no parent peg";
    ASSERT_NE(peg->GetPegRotationAngle(), nullptr);
    const CFunctionBase& rotation = *peg->GetPegRotationAngle();
    ASSERT_GE(rotation.GetSize(), 1) << "the peg's rotation has no key";
    double turned = 0.0;
    for (int frame = 0; frame < 60; ++frame)
        turned = std::max(turned, std::abs(peg->GetPegRotationAngleValueAt(frame)));
    EXPECT_GT(turned, 1.0) << "the dragged key does not turn the peg";
    auto* element = const_cast<AS_PegLevelBase*>(dynamic_cast<const AS_PegLevelBase*>(drawing));
    ASSERT_NE(element, nullptr);
    for (int frame = 0; frame < 60; ++frame)
        EXPECT_EQ(element->GetPegRotationAngleValueAt(frame), 0.0) << "the element itself turns at " << frame;
}

} // namespace
