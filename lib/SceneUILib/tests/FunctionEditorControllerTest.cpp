// The function editor in its window over a small project: which function it
// shows for the current level, its view, its edits as undo steps, what its
// panels show and how the window arranges its pieces.

#include "CFunctionEditor2.h"

#include "AS_CellIteratorObservable.h"
#include "C3DFunctionAdapter.h"
#include "CCurvePickerDlg.h"
#include "CProjectionDlg.h"
#include "CReshapeDlg.h"
#include "CRuler.h"
#include "CToolsDlg.h"
#include "CValuesDlg.h"
#include "CViewArea.h"
#include "DC_TestScene.h"
#include "DC_UpdateCameraCommand.h"
#include "DC_UpdatePegCommand.h"
#include "DockFrame.h"
#include "GUT_LineEdit.h"
#include "PR_TestStore.h"
#include "SUI_FctEditorPanel.h"
#include "SUI_FunctionEditorWnd.h"
#include "SUI_PlaybackLink.h"
#include "SU_FctEditorStatusBar.h"
#include "UT_Coordinate.h"
#include "UT_LoadString.h"

#include <QApplication>
#include <QCheckBox>
#include <QDockWidget>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSlider>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>

namespace {

// Expected texts are loaded from the same string table the window uses, so the checks follow the
// table instead of a copy of its wording.
QString SUI_TestText(char const* id)
{
    return UT_LoadString(UT_String(id), "SceneUI_Strings").ToQString();
}

// Stands in for the program's playback: a test flips the running flag and the editor reads it
// through the link while handling a chosen frame.
class SUI_TestPlayback : public SUI_PlaybackLink
{
public:
    bool IsInteractivePlaybackRunning() const override { return running; }
    bool running = false;
};

// Fixture for the whole suite. It owns a test scene and an editor window over that scene's
// project, opened with the peg already current. The helpers drive the editor in two ways: by
// calling its handlers directly with typed values, or by sending real Qt events to the canvas. The
// tests then compare the scene's functions, the undo list and the panels with what is expected.
class FunctionEditor : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_scene = std::make_unique<DC_TestScene>();
        // The global observable gets the scene before a level is selected, and the selection is
        // made before the window exists. The editor therefore finds the peg current when it is
        // built, which the first test relies on.
        AS_GlobalCellIteratorObservable.Initialize(m_scene->scene, m_scene->scene->GetSPCompositionOrder());
        Select(m_scene->peg, 0);
        m_window = std::make_unique<SUI_FunctionEditorWnd>(&m_scene->project, nullptr, nullptr);
        m_window->resize(1000, 600);
        m_window->show();
        // Lets Qt deliver the pending show, resize and layout events, so that the canvas has its
        // real size before a test turns frames and values into pixels.
        QApplication::processEvents();
        // Paired with RemoveObservers in TearDown. Tests change the level through the global
        // observable, so the editor has to be listening before they begin.
        Editor()->AddObservers();
    }
    void TearDown() override
    {
        // A test may already have destroyed the window, as the one on the synchronised frame does,
        // and Editor() would then dereference null.
        if (m_window)
            Editor()->RemoveObservers();
        // The window goes before the scene because it was built on the address of the scene's
        // project.
        m_window.reset();
        // The observable is global and outlives the fixture. It is emptied before the scene is
        // deleted, so that it doesn't keep a pointer into it for the next test.
        AS_GlobalCellIteratorObservable.InitializeOnlyCompOrder(nullptr, nullptr);
        m_scene.reset();
        PR_TestStore::TearDown();
    }

    CFunctionEditor2* Editor() const { return m_window->editor(); }
    CViewArea* Canvas() const { return Editor()->GetCanvas(); }
    CValuesDlg* Values() const { return m_window->findChild<CValuesDlg*>(); }
    C1DValuesDlg* PathValues() const { return m_window->findChild<C1DValuesDlg*>(); }
    CToolsDlg* Tools() const { return m_window->findChild<CToolsDlg*>(); }
    // The window holds more than one check box, the status bar's among them, so this one is found
    // by its label. The result is null when no label matches.
    QCheckBox* ConstantBox() const
    {
        for (QCheckBox* box : m_window->findChildren<QCheckBox*>())
            if (box->text() == SUI_TestText("IDS_SUI_CHECKBOX_CONSTANT_KEY_FRAME"))
                return box;
        return nullptr;
    }
    QString Field(CValuesDlg::enFields_t f) const { return Values()->GetLineEdit(f)->text(); }
    UT_UndoRedoManager& Undo() const { return m_scene->Undo(); }

    // Makes the level current at the frame and tells the program's observers.
    void Select(AS_DopeSheetLevelObj* level, int frame)
    {
        // Level and frame are both set before the explicit notification, so the observers that
        // read them back find the new pair together.
        AS_GlobalCellIteratorObservable.SetSelection(level);
        AS_GlobalCellIteratorObservable.SetCurrentFrame(frame);
        AS_CellIteratorObserverData data;
        AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
    }

    // Where the canvas shows a function frame and value of the shown function.
    QPoint Device(double frame, double value) const
    {
        // The canvas works in absolute frames and in display units. With the peg starting at 10,
        // Device(5, 45) asks for frame 15, and FtoD turns the stored 45 into the unit shown. The
        // result is rounded to the nearest pixel, because cutting it off could put a click one
        // pixel away from the key.
        const VS_Vector d = Canvas()->WtoD(Editor()->GetStartFrame() + frame, Editor()->FtoD(value));
        return QPoint(int(std::lround(d.x)), int(std::lround(d.y)));
    }
    // In a Qt mouse event, button is the one whose state changed and buttons are those held
    // afterwards. A press therefore names the left button twice, a move names no changed button,
    // and a release leaves none held. The event is handled before this returns, so results can be
    // checked at once.
    void Mouse(QEvent::Type type, QPoint p, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent event(type, QPointF(p), QPointF(Canvas()->mapToGlobal(p)), button, buttons,
                          Qt::NoModifier);
        QApplication::sendEvent(Canvas(), &event);
    }
    // Moves in four equal parts between press and release. For an offset of (0, -40) the moves
    // land at -10, -20, -30 and -40, so a single undo step afterwards shows that the moves don't
    // commit one by one.
    void Drag(QPoint from, QPoint to)
    {
        Mouse(QEvent::MouseButtonPress, from, Qt::LeftButton, Qt::LeftButton);
        for (int i = 1; i <= 4; ++i)
            Mouse(QEvent::MouseMove, from + (to - from) * i / 4, Qt::NoButton, Qt::LeftButton);
        Mouse(QEvent::MouseButtonRelease, to, Qt::LeftButton, Qt::NoButton);
    }
    // Stores the preference and nothing more. The tests follow it with OnCurveChanged, after which
    // the editor works in the new unit. Unit 1 is radians.
    void SetAngleUnit(int unit)
    {
        PR_Preferences::GetInstance().StoreUserPref(UT_String("UIUnits"), UT_String("angleUnit"), unit);
    }
    // Builds a command with a null scene and empty ids just to read its label. It is not executed,
    // so the missing scene doesn't matter, and the expected text stays the command's own.
    static UT_String PegLabel(DC_UpdatePegCommand::enPegDataType kind)
    {
        return DC_UpdatePegCommand(nullptr, DopeSheetLevelId(), kind, {}, AS_DopeSheetId()).GetLabel();
    }

    // Declared before the window, since members are destroyed in reverse order and the window must
    // go first here too.
    std::unique_ptr<DC_TestScene> m_scene;
    std::unique_ptr<SUI_FunctionEditorWnd> m_window;
};

// Choosing the function -------------------------------------------------------------------

TEST_F(FunctionEditor, shows_the_current_levels_function_keeping_the_last_kind_and_the_cameras_field_of_view)
{
    // A first peg shows its motion path.
    EXPECT_EQ(Editor()->GetCurrentCurve(), SP_MOTION_PATH);
    EXPECT_EQ(Editor()->GetSpec().level, m_scene->peg);
    EXPECT_EQ(Editor()->windowTitle(), QStringLiteral("Motion Path of Peg"));
    EXPECT_TRUE(Editor()->IsPathAxisMode());
    // The peg starts at frame 10. The frames typed in later tests build on this number.
    EXPECT_EQ(Editor()->GetStartFrame(), 10);

    // The picker is set and the editor's handler is then called directly, so the result doesn't
    // depend on whether SelectCurve itself sends a signal.
    m_window->findChild<CCurvePickerDlg*>()->SelectCurve(SP_ROTATION);
    Editor()->OnCurveChanged(SP_ROTATION);
    EXPECT_EQ(Editor()->GetCurrentCurve(), SP_ROTATION);
    EXPECT_EQ(Editor()->windowTitle(), QStringLiteral("Rotation of Peg"));
    EXPECT_EQ(Editor()->GetSpec().notification.kind, AS_DopeSheetUpdateData::ePegMotionChanged);
    ASSERT_NE(Editor()->GetBackup1D(), nullptr);
    // Compared key by key: with nothing edited yet, the backup has to equal the function in the
    // scene.
    EXPECT_EQ(DC_Keys(Editor()->GetBackup1D()), DC_Keys(m_scene->peg->GetPegRotationAngle()));

    // The element has a rotation too: the last kind stays.
    Select(m_scene->element, 0);
    EXPECT_EQ(Editor()->GetCurrentCurve(), SP_ROTATION);
    EXPECT_EQ(Editor()->GetSpec().level, m_scene->element);
    EXPECT_EQ(Editor()->GetLastChosenKind(), SP_ROTATION);

    // The last kind chosen was rotation, yet a camera with an animated field of view takes
    // precedence over it.
    Select(m_scene->camera, 0);
    EXPECT_EQ(Editor()->GetCurrentCurve(), SP_FIELD_OF_VIEW);
    EXPECT_EQ(Editor()->GetSpec().notification.kind, AS_DopeSheetUpdateData::eCameraFOVChanged);
    EXPECT_EQ(Editor()->windowTitle(), QStringLiteral("Field of View of Cam"));

    // A level of another kind, or a camera whose field of view is static:
    // the empty editor, navigation off, arrow and grid alone.
    Select(m_scene->sound, 0);
    EXPECT_EQ(Editor()->GetCurrentCurve(), SP_NO_FUNCTION);
    // With no function shown there is no working adapter, so code that uses it must allow for null
    // in this state.
    EXPECT_EQ(Editor()->GetWorkingAdapter(), nullptr);
    EXPECT_EQ(Editor()->windowTitle(), SUI_TestText("IDS_SUI_EMPTY_FUNCTION_EDITOR_DLG_TITLE"));
    EXPECT_FALSE(Editor()->GetHScrollBar()->isEnabled());
    EXPECT_FALSE(Editor()->GetVSlider()->isEnabled());
    EXPECT_TRUE(Tools()->GetToolId(SUI_FECommon::kSelect)->isEnabled());
    EXPECT_TRUE(Tools()->GetToolId(SUI_FECommon::kGrid)->isEnabled());
    EXPECT_FALSE(Tools()->GetToolId(SUI_FECommon::kZoom)->isEnabled());
    EXPECT_FALSE(Tools()->GetToolId(SUI_FECommon::kFit)->isEnabled());
    // Changing the flag doesn't by itself choose a function again. The Select that follows does.
    m_scene->camera->SetStaticFOV(true);
    Select(m_scene->camera, 0);
    EXPECT_EQ(Editor()->GetCurrentCurve(), SP_NO_FUNCTION);
    EXPECT_EQ(Editor()->windowTitle(), SUI_TestText("IDS_SUI_EMPTY_FUNCTION_EDITOR_DLG_TITLE"));
    // A peg after the field of view shows its motion path.
    Select(m_scene->peg, 0);
    EXPECT_EQ(Editor()->GetCurrentCurve(), SP_MOTION_PATH);
}

// Proportional scaling ties the two scales together, so a request for the vertical one is answered
// with the horizontal one, both on selection and on a direct choice.
TEST_F(FunctionEditor, a_proportional_peg_shows_its_horizontal_scale_for_the_vertical_one)
{
    Editor()->OnCurveChanged(SP_SCALE_NS);
    EXPECT_EQ(Editor()->GetCurrentCurve(), SP_SCALE_NS);
    m_scene->peg->SetProportionalScaling(true);
    // Selecting the peg again makes the editor look at the flag just set. It is the same level, so
    // the change of kind comes from the flag alone.
    Select(m_scene->peg, 2);
    EXPECT_EQ(Editor()->GetCurrentCurve(), SP_SCALE_EW);
    // The remembered kind is replaced too, not just the one on display, so it is the horizontal
    // scale that carries over to the next level.
    EXPECT_EQ(Editor()->GetLastChosenKind(), SP_SCALE_EW);
    // Asked for the vertical scale, a proportional peg gives the horizontal.
    Editor()->OnCurveChanged(SP_SCALE_NS);
    EXPECT_EQ(Editor()->GetCurrentCurve(), SP_SCALE_EW);
}

// Follows the view through three changes. Selecting the same level again leaves pan and scroll
// alone, another kind keeps the frame axis but gives the values a new range, and another level
// resets scroll bars and sliders.
TEST_F(FunctionEditor, a_new_level_fits_the_view_the_same_level_keeps_it_and_a_new_kind_resets_the_values)
{
    double x = 0, y = 0, w = 0, h = 0, tx = 0, ty = 0;
    Editor()->OnCurveChanged(SP_ROTATION);
    Canvas()->GetWindowPosition(x, y, w, h);
    const double frameOrigin = x, frameWidth = w;
    // A fresh rotation view is one full turn high, 360 in degrees. The same view in radians is
    // checked further down as 2 pi, about 6.283.
    EXPECT_DOUBLE_EQ(h, 360.0);
    EXPECT_TRUE(Canvas()->m_angleAxis);

    // Panned; the same level chosen again keeps the view.
    Editor()->GetHScrollBar()->setValue(300);
    Canvas()->GetTranslate(tx, ty);
    EXPECT_NE(tx, 0.0);
    Select(m_scene->peg, 3);
    // Read into fresh variables and compared exactly: any refit on the second selection would
    // change the translation.
    double tx2 = 0, ty2 = 0;
    Canvas()->GetTranslate(tx2, ty2);
    EXPECT_EQ(tx2, tx);
    EXPECT_EQ(Editor()->GetHScrollBar()->value(), 300);

    // Another kind: the frames stay, the values start again.
    Editor()->OnCurveChanged(SP_VELOCITY);
    Canvas()->GetWindowPosition(x, y, w, h);
    EXPECT_EQ(x, frameOrigin);
    EXPECT_EQ(w, frameWidth);
    EXPECT_DOUBLE_EQ(y, 0.0);
    EXPECT_DOUBLE_EQ(h, 100.0);
    EXPECT_EQ(Editor()->windowTitle(), QStringLiteral("Velocity of Peg"));
    // Stored while the velocity is shown, so it is the next choice of rotation that must pick the
    // unit up.
    SetAngleUnit(1);
    Editor()->OnCurveChanged(SP_ROTATION);
    Canvas()->GetWindowPosition(x, y, w, h);
    EXPECT_NEAR(h, 2 * std::numbers::pi, 1e-12);

    // Another level: fitted, sliders and scroll bars back to their middles.
    Select(m_scene->element, 0);
    // Zero is the middle of a scroll bar whose range starts at -1000, and 1000 is the middle of a
    // slider that runs to 2000.
    EXPECT_EQ(Editor()->GetHScrollBar()->value(), 0);
    EXPECT_EQ(Editor()->GetHSlider()->value(), 1000);
    EXPECT_EQ(Editor()->GetHScrollBar()->minimum(), -1000);
    EXPECT_EQ(Editor()->GetVSlider()->maximum(), 2000);
}

// Navigation ----------------------------------------------------------------------------

TEST_F(FunctionEditor, space_holds_the_grabber_the_control_wheel_zooms_and_the_wheel_scrolls)
{
    Editor()->OnCurveChanged(SP_ROTATION);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(Editor(), &press);
    EXPECT_EQ(Editor()->GetCurrentTool(), SUI_FECommon::kGrabber);
    // The tool is held in two places. The canvas must follow the editor, or the mouse would go on
    // acting as the arrow.
    EXPECT_EQ(Canvas()->GetTool(), SUI_FECommon::kGrabber);
    // Holding a key down makes Qt send further press and release pairs marked as auto-repeat. If
    // the editor took a repeated release for the real one, the grabber would drop while space is
    // still held.
    QKeyEvent repeat(QEvent::KeyPress, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(Editor(), &repeat);
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier, QString(), true);
    QApplication::sendEvent(Editor(), &repeatRelease);
    EXPECT_EQ(Editor()->GetCurrentTool(), SUI_FECommon::kGrabber);
    QKeyEvent release(QEvent::KeyRelease, Qt::Key_Space, Qt::NoModifier);
    QApplication::sendEvent(Editor(), &release);
    EXPECT_EQ(Editor()->GetCurrentTool(), SUI_FECommon::kSelect);
    // The bar kept showing the arrow throughout.
    EXPECT_TRUE(Tools()->GetToolId(SUI_FECommon::kSelect)->isChecked());

    double sx = 0, sy = 0;
    Canvas()->GetScale(sx, sy);
    // The pixel delta is left empty and the angle delta carries the movement, as with an ordinary
    // mouse. One notch is 120.
    const auto wheel = [&](int delta, Qt::KeyboardModifiers modifiers) {
        const QPointF at(50, 50);
        QWheelEvent event(at, Editor()->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton, modifiers,
                          Qt::NoScrollPhase, false);
        QApplication::sendEvent(Editor(), &event);
    };
    // A delta of zero is neither up nor down. Code that tested just for a positive delta would
    // zoom out here.
    wheel(0, Qt::ControlModifier);
    double sx2 = 0, sy2 = 0;
    Canvas()->GetScale(sx2, sy2);
    EXPECT_EQ(sx2, sx);
    wheel(120, Qt::ControlModifier);
    Canvas()->GetScale(sx2, sy2);
    EXPECT_GT(sx2, sx);
    // One notch in was followed by two out, so the scale must end below the value read after
    // zooming in.
    wheel(-120, Qt::ControlModifier);
    wheel(-120, Qt::ControlModifier);
    double sx3 = 0, sy3 = 0;
    Canvas()->GetScale(sx3, sy3);
    EXPECT_LT(sx3, sx2);
    const int before = Editor()->GetVScrollBar()->value();
    wheel(-120, Qt::NoModifier);
    // Turning the wheel towards the user gives a negative delta and raises the bar by the same
    // amount: -120 adds 120.
    EXPECT_EQ(Editor()->GetVScrollBar()->value(), before + 120);
}

// The shown frame counts from 1 and the program's from 0, so typing 15 means frame 14. Each later
// case moves the canvas again and checks that the program's position stays at 14.
TEST_F(FunctionEditor, a_chosen_frame_moves_the_programs_position_when_synchronised_never_during_playback)
{
    Editor()->OnCurveChanged(SP_ROTATION);
    Values()->GetLineEdit(CValuesDlg::kFrame)->setText(QStringLiteral("15"));
    Editor()->OnValuesChanged(CValuesDlg::kFrame, 15);
    EXPECT_EQ(Canvas()->GetAbsoluteFrameNumber(), 14);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 14);

    SUI_TestPlayback playback;
    // Declared after the stub, so the scope ends first and the link is not left pointing at a
    // destroyed object.
    UT_Link<SUI_PlaybackLink>::Scope link(&playback);
    playback.running = true;
    Editor()->OnValuesChanged(CValuesDlg::kFrame, 18);
    // The canvas still follows the typed frame during playback. It is the program's position that
    // must hold still.
    EXPECT_EQ(Canvas()->GetAbsoluteFrameNumber(), 17);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 14);
    playback.running = false;

    QCheckBox* sync = m_window->findChild<SU_FctEditorStatusBar*>()->findChild<QCheckBox*>();
    ASSERT_NE(sync, nullptr);
    // Synchronising is on to begin with, so one click turns it off. Playback has been stopped
    // above, which leaves this box as the sole reason for the program's frame to stay.
    sync->click();
    EXPECT_FALSE(Editor()->IsSyncFrame());
    Editor()->OnValuesChanged(CValuesDlg::kFrame, 20);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 14);
    // Written back when the editor goes.
    m_window.reset();
    // The default passed is 1, so a 0 can come only from a stored value.
    EXPECT_EQ(PR_Preferences::GetInstance().LoadUserPref(UT_String("Scene"), UT_String("SyncFrame"), 1), 0);
}

// Edits -----------------------------------------------------------------------------------

TEST_F(FunctionEditor, a_mouse_drag_of_a_rotation_key_is_one_undo_step_undone_exactly_and_shown)
{
    Editor()->OnCurveChanged(SP_ROTATION);
    // Clears earlier steps so that the counts below start from zero.
    Undo().ClearAll();
    const auto before = DC_Keys(m_scene->peg->GetPegRotationAngle());
    ASSERT_EQ(before.size(), 3u);
    const QPoint key = Device(5, 45);
    // A click on the key chooses it and changes nothing: no step.
    Mouse(QEvent::MouseButtonPress, key, Qt::LeftButton, Qt::LeftButton);
    Mouse(QEvent::MouseButtonRelease, key, Qt::LeftButton, Qt::NoButton);
    EXPECT_EQ(Canvas()->GetPointNumber(), 1);
    EXPECT_EQ(DC_Keys(m_scene->peg->GetPegRotationAngle()), before);
    EXPECT_TRUE(Undo().IsUndoListEmpty()) << "a click on a key made a step";
    // Screen y grows downwards, so 40 pixels up means a larger value.
    Drag(key, key + QPoint(0, -40));
    const auto after = DC_Keys(m_scene->peg->GetPegRotationAngle());
    ASSERT_EQ(after.size(), 3u);
    EXPECT_GT(after[1].value, 45.0);
    // One press, four moves and a release together make a single step.
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), PegLabel(DC_UpdatePegCommand::ePegRotation));
    // The editor shows the committed function and backs it up again.
    EXPECT_EQ(Canvas()->GetPointNumber(), 1);
    EXPECT_EQ(DC_Keys(Editor()->GetBackup1D()), after);
    // The unit here is degrees, so field and function hold the same number. The tolerance allows
    // for the rounding of the field's text.
    EXPECT_NEAR(Field(CValuesDlg::kValue).toDouble(), after[1].value, 1e-4);

    Editor()->OnUndo();
    // After an undo three copies must agree: the scene's function, the editor's backup and the
    // working adapter. An editor that kept the old working copy would bring the undone value back
    // with its next commit.
    EXPECT_EQ(DC_Keys(m_scene->peg->GetPegRotationAngle()), before);
    EXPECT_EQ(DC_Keys(Editor()->GetBackup1D()), before);
    EXPECT_EQ(Editor()->GetWorkingAdapter()->GetKeyPoint(1)->GetValue(), 45.0);
    Editor()->OnRedo();
    EXPECT_EQ(DC_Keys(m_scene->peg->GetPegRotationAngle()), after);
}

// Fields take display units and the function keeps degrees. A typed 1.0 radian is therefore stored
// as 180 / pi, about 57.296, and the field shows 1.0 again.
TEST_F(FunctionEditor, typed_values_are_one_step_each_radians_typed_degrees_stored_and_clipped)
{
    // Set before the curve is chosen, so that the fields already work in radians when values are
    // typed.
    SetAngleUnit(1);
    Editor()->OnCurveChanged(SP_ROTATION);
    Undo().ClearAll();
    // Frame fields take the shown frame: start frame + function frame + 1.
    Editor()->OnValuesChanged(CValuesDlg::kFrame, 17.5);
    // 17.5 less the start frame 10 and less 1 is 6.5, which rounds up to function frame 7. The
    // field then shows 10 + 7 + 1 = 18.
    EXPECT_EQ(Canvas()->GetRelativeFrameNumber(), 7);
    EXPECT_EQ(Field(CValuesDlg::kFrame), QStringLiteral("18"));
    Editor()->OnValuesChanged(CValuesDlg::kFrame, -3);
    // -3 would be function frame -14. It is held at 0, which the field shows as 11.
    EXPECT_EQ(Canvas()->GetRelativeFrameNumber(), 0);
    EXPECT_EQ(Field(CValuesDlg::kFrame), QStringLiteral("11"));
    // Choosing a frame is navigation, not an edit, so it leaves no step.
    EXPECT_TRUE(Undo().IsUndoListEmpty());

    Editor()->OnValuesChanged(CValuesDlg::kFrame, 16);
    // 16 is function frame 5, where the middle key lies. Landing exactly on a key selects the key
    // instead of a bare frame, and the value field then edits it.
    ASSERT_EQ(Canvas()->GetSelectionType(), CViewArea::kSelKeyPoint);
    ASSERT_EQ(Canvas()->GetPointNumber(), 1);
    Editor()->OnValuesChanged(CValuesDlg::kValue, 1.0);
    EXPECT_NEAR(m_scene->peg->GetPegRotationAngle()->GetKeyPoint(1)->GetValue(), 180.0 / std::numbers::pi,
                1e-9);
    EXPECT_NEAR(Field(CValuesDlg::kValue).toDouble(), 1.0, 1e-4);
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), PegLabel(DC_UpdatePegCommand::ePegRotation));

    // Far beyond the range: clipped before the function gets it.
    Editor()->OnValuesChanged(CValuesDlg::kValue, 250000.0);
    // 250000 radians would be more than 14 million degrees. The limit applies to the stored
    // degrees, not to the number typed.
    EXPECT_LE(m_scene->peg->GetPegRotationAngle()->GetKeyPoint(1)->GetValue(), 100000.0);
    // The clipped entry still changed the key, so it is a step of its own.
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    Undo().Undo();
    Undo().Undo();
    // An exact comparison: two undo steps must restore the original 45 without a trace of the
    // radian conversion.
    EXPECT_EQ(m_scene->peg->GetPegRotationAngle()->GetKeyPoint(1)->GetValue(), 45.0);
}

// Fields numbered 1 belong to the left handle and those numbered 2 to the right. A negative angle
// typed for a right handle points it upwards, and the field keeps the negative sign when it shows
// the angle again.
TEST_F(FunctionEditor, a_right_handle_typed_up_and_right_and_the_ends_blank_their_outer_handles)
{
    Editor()->OnCurveChanged(SP_ROTATION);
    Editor()->OnValuesChanged(CValuesDlg::kFrame, 16);
    ASSERT_EQ(Canvas()->GetPointNumber(), 1);
    Editor()->OnValuesChanged(CValuesDlg::kDist2, 3);
    Editor()->OnValuesChanged(CValuesDlg::kAngle2, -45);
    CFunctionPoint* key = m_scene->peg->GetPegRotationAngle()->GetKeyPoint(1);
    const CUIControlPoint* right = key->GetRightControlPoint();
    ASSERT_NE(right, nullptr);
    // The handle must lie after its key in time as well as above it. Checking the height alone
    // would let a handle folded back to the left pass.
    EXPECT_GT(right->GetEW(), key->GetFrame());
    EXPECT_GT(right->GetNS(), key->GetValue());
    EXPECT_LT(Field(CValuesDlg::kAngle2).toDouble(), 0.0);

    // The first key has no left handle to show, the last no right one.
    Editor()->OnValuesChanged(CValuesDlg::kFrame, 11);
    ASSERT_EQ(Canvas()->GetPointNumber(), 0);
    EXPECT_EQ(Field(CValuesDlg::kDist1), QStringLiteral("---"));
    EXPECT_EQ(Field(CValuesDlg::kAngle1), QStringLiteral("---"));
    EXPECT_NE(Field(CValuesDlg::kDist2), QStringLiteral("---"));
    // The keys are kept to show that typing into a blanked field is ignored: the dashes stay and
    // the function is unchanged.
    const auto keys = DC_Keys(m_scene->peg->GetPegRotationAngle());
    Editor()->OnValuesChanged(CValuesDlg::kDist1, 4);
    EXPECT_EQ(Field(CValuesDlg::kDist1), QStringLiteral("---"));
    EXPECT_EQ(DC_Keys(m_scene->peg->GetPegRotationAngle()), keys);
    // 30 is function frame 19, where the last key lies.
    Editor()->OnValuesChanged(CValuesDlg::kFrame, 30);
    ASSERT_EQ(Canvas()->GetPointNumber(), 2);
    EXPECT_EQ(Field(CValuesDlg::kDist2), QStringLiteral("---"));
    EXPECT_EQ(Field(CValuesDlg::kAngle2), QStringLiteral("---"));
    EXPECT_FALSE(ConstantBox()->isChecked());
}

// Adding and removing a key have labels of their own, unlike edits that change a key, which use
// the peg command's label.
TEST_F(FunctionEditor, keys_added_and_removed_on_a_peg_are_steps_of_their_own_labels)
{
    Editor()->OnCurveChanged(SP_ROTATION);
    Undo().ClearAll();
    Editor()->OnValuesChanged(CValuesDlg::kFrame, 13);
    // 13 is function frame 2, between the keys at 0 and 5, so a frame is selected. That is why
    // adding is offered and deleting is not.
    ASSERT_EQ(Canvas()->GetSelectionType(), CViewArea::kSelFrame);
    EXPECT_TRUE(Tools()->GetToolId(SUI_FECommon::kAdd)->isEnabled());
    EXPECT_FALSE(Tools()->GetToolId(SUI_FECommon::kDelete)->isEnabled());
    Editor()->OnToolBtnClicked(SUI_FECommon::kAdd);
    EXPECT_TRUE(m_scene->peg->GetPegRotationAngle()->IsKeyPoint(2));
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), QStringLiteral("Add Keyframe"));
    // The new key becomes the selection, so OnClear can remove it without choosing it again.
    ASSERT_EQ(Canvas()->GetSelectionType(), CViewArea::kSelKeyPoint);
    EXPECT_TRUE(Tools()->GetToolId(SUI_FECommon::kDelete)->isEnabled());
    Editor()->OnClear();
    EXPECT_FALSE(m_scene->peg->GetPegRotationAngle()->IsKeyPoint(2));
    ASSERT_EQ(Undo().GetUndoCount(), 2u);
    EXPECT_EQ(Undo().GetUndoLabel().ToQString(), QStringLiteral("Remove Keyframe"));
    // Undoes the removal alone, so the key from the first step is back.
    Undo().Undo();
    EXPECT_TRUE(m_scene->peg->GetPegRotationAngle()->IsKeyPoint(2));
}

// Each of these commands changes the function in a different way but must reach the undo list as
// one step, so the count is checked after each of them.
TEST_F(FunctionEditor, ease_presets_curve_type_constant_key_and_uniform_keys_each_commit_once)
{
    Editor()->OnCurveChanged(SP_ROTATION);
    Undo().ClearAll();
    Editor()->OnValuesChanged(CValuesDlg::kFrame, 11);
    const auto before = DC_Keys(m_scene->peg->GetPegRotationAngle());
    Editor()->OnReshapeClicked(CReshapeDlg::kEaseInOut, false);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    Editor()->OnReshapeClicked(CReshapeDlg::kConstant, true);
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    for (const DC_KeyDump& k : DC_Keys(m_scene->peg->GetPegRotationAngle()))
        EXPECT_EQ(k.value, 0.0);
    // A preset above 7 does nothing.
    Editor()->OnReshapeClicked(8, true);
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    // Two undo steps must be enough to restore the starting keys, which also shows that neither
    // preset made a hidden extra step.
    Undo().Undo();
    Undo().Undo();
    EXPECT_EQ(DC_Keys(m_scene->peg->GetPegRotationAngle()), before);

    // The box is set first because the handler called next takes no argument. A call to setChecked
    // doesn't count as a user's click.
    ConstantBox()->setChecked(true);
    Editor()->OnCheckBoxConstantKeyframe();
    EXPECT_TRUE(m_scene->peg->GetPegRotationAngle()->GetKeyPoint(0)->IsConstantKeyFrame());
    // The two undone presets no longer count: the new commit starts again from an empty list and
    // makes it 1.
    EXPECT_EQ(Undo().GetUndoCount(), 1u);

    Editor()->OnValuesChanged(CValuesDlg::kFrame, 16);
    Editor()->OnUniformLeftKeyframe();
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    Editor()->OnAddBothKeyframe();
    EXPECT_EQ(Undo().GetUndoCount(), 3u);

    // The scale's curve type switches between spline and velocity based.
    Editor()->OnCurveChanged(SP_SCALE_EW);
    auto* types = m_window->findChild<CCurveTypeDlg*>();
    ASSERT_NE(types, nullptr);
    // The handler takes a position in the list, not a type, so the position is looked up. If the
    // type isn't offered, -1 remains and the assertion below stops the test.
    int velocity = -1;
    for (int i = 0; i < types->count(); ++i)
        if (types->GetCurveType(i) == kSPCurveVelocityBased)
            velocity = i;
    ASSERT_GE(velocity, 0);
    Editor()->OnCurveTypeChanged(velocity);
    EXPECT_EQ(Undo().GetUndoCount(), 4u);
    EXPECT_EQ(Undo().GetUndoLabel(), PegLabel(DC_UpdatePegCommand::ePegScaleEW));
}

// The frames of a camera's function count from the camera's first frame. Moving the first key to 3
// therefore moves the camera 3 frames later and shifts the function back, so that its first key is
// at 0 again and the zoom keeps its place in time.
TEST_F(FunctionEditor, moving_the_cameras_first_zoom_key_shifts_the_camera_and_retimes_its_function)
{
    Select(m_scene->camera, 0);
    ASSERT_EQ(Editor()->GetCurrentCurve(), SP_FIELD_OF_VIEW);
    Undo().ClearAll();
    const long first = m_scene->camera->FirstFrame();
    // The drag of the canvas: the key moved in the live function, then committed.
    CFunctionBase* fov = Editor()->GetWorkingAdapter();
    fov->GetKeyPoint(0)->SetFrame(3);
    // The working adapter was changed directly, as a drag would leave it. This call is what brings
    // the change into the scene as an undo step.
    Editor()->ApplyChanges(true);
    EXPECT_EQ(m_scene->camera->FirstFrame(), first + 3);
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(),
              DC_UpdateCameraCommand(nullptr, DopeSheetLevelId(), DC_UpdateCameraCommand::eCameraFOV, {},
                                     AS_DopeSheetId())
                  .GetLabel());
    // Stops here if the list is empty, because front() on an empty list is undefined.
    ASSERT_FALSE(m_scene->camera->GetFOVFunction()->GetPointList().empty());
    EXPECT_EQ(m_scene->camera->GetFOVFunction()->GetPointList().front()->GetFrame(), 0.0);
    Undo().Undo();
    EXPECT_EQ(m_scene->camera->FirstFrame(), first);

    // A plain value change keeps the edited points.
    Select(m_scene->camera, 0);
    // The first frame plus 1 is what the field shows for function frame 0, so this selects the
    // first key.
    Editor()->OnValuesChanged(CValuesDlg::kFrame, double(m_scene->camera->FirstFrame()) + 1);
    ASSERT_EQ(Canvas()->GetPointNumber(), 0);
    Editor()->OnValuesChanged(CValuesDlg::kValue, 60);
    // The key stayed at its frame, so there is no shift, and the typed value must arrive in the
    // function as it is.
    EXPECT_EQ(m_scene->camera->GetFOVFunction()->GetKeyPoint(0)->GetValue(), 60.0);
}

// The first point of a path is fixed in time, so a request to unlock it is refused without an undo
// step, while an inner point can be switched.
TEST_F(FunctionEditor, the_lock_tool_leaves_the_path_ends_locked_and_shows_each_points_lock)
{
    ASSERT_EQ(Editor()->GetCurrentCurve(), SP_MOTION_PATH);
    auto* path = dynamic_cast<C3DFunctionAdapter*>(Editor()->GetWorkingAdapter());
    ASSERT_NE(path, nullptr);
    const int last = int(path->GetPointList().size()) - 1;
    // At least three points are needed for point 1 to be an inner one.
    ASSERT_GE(last, 2);
    Undo().ClearAll();
    // Path fields report through their own handler but count frames the same way, so 11 is
    // function frame 0.
    Editor()->On1DValuesChanged(C1DValuesDlg::kFrame, 11);
    ASSERT_EQ(Canvas()->GetPointNumber(), 0);
    EXPECT_FALSE(Tools()->GetToolId(SUI_FECommon::kLockInTime)->isEnabled());
    // Passed by reference. It asks for unlocking and comes back true, the state that still holds,
    // so the caller can set its button right.
    bool locked = false;
    Editor()->LockInTime(locked);
    EXPECT_TRUE(locked);
    EXPECT_TRUE(path->GetLockedInTime(0));
    EXPECT_TRUE(Undo().IsUndoListEmpty());

    const double middle = path->GetKeyPoint(1)->GetFrame();
    // Turns the point's own frame into the shown one: start frame 10 plus the frame plus 1.
    Editor()->On1DValuesChanged(C1DValuesDlg::kFrame, 10 + middle + 1);
    ASSERT_EQ(Canvas()->GetPointNumber(), 1);
    EXPECT_TRUE(Tools()->GetToolId(SUI_FECommon::kLockInTime)->isEnabled());
    EXPECT_EQ(Tools()->GetToolId(SUI_FECommon::kLockInTime)->isChecked(), path->GetLockedInTime(1));
}

// A path is edited one axis at a time. The fields show the stored value plus the peg's offset on
// that axis, and typing takes the offset off again.
TEST_F(FunctionEditor, paths_show_one_axis_with_the_peg_offset_and_the_pivot_has_no_front_back)
{
    ASSERT_EQ(Editor()->GetCurrentCurve(), SP_MOTION_PATH);
    auto* projection = m_window->findChild<CProjectionDlg*>();
    projection->GetButton(CProjectionDlg::kEastWest)->click();
    EXPECT_EQ(Editor()->GetCurrentProjection(), 1);
    auto* path = dynamic_cast<C3DFunctionAdapter*>(Editor()->GetWorkingAdapter());
    ASSERT_NE(path, nullptr);
    EXPECT_EQ(path->GetAxis(), C3DFunctionAdapter::kEastWest);
    // The peg's east-west offset of 5 is added to what the fields show.
    EXPECT_EQ(Editor()->GetPegOffset(), 5.f);
    const double frame = path->GetKeyPoint(1)->GetFrame();
    Editor()->On1DValuesChanged(C1DValuesDlg::kFrame, 10 + frame + 1);
    ASSERT_EQ(Canvas()->GetPointNumber(), 1);
    EXPECT_DOUBLE_EQ(PathValues()->GetLineEdit(C1DValuesDlg::kValue)->text().toDouble(),
                     path->GetKeyPoint(1)->GetValue() + 5.0);
    // A typed value is stored without the offset, as one step.
    Undo().ClearAll();
    Editor()->On1DValuesChanged(C1DValuesDlg::kValue, 125);
    // 125 typed less the offset of 5 is stored as 120. Reading the peg's own path shows that the
    // value was committed, not just displayed.
    EXPECT_FLOAT_EQ(m_scene->peg->GetPegMotionPath()->GetPointList()[1]->GetX(), 120.f);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel(), PegLabel(DC_UpdatePegCommand::ePegMotionPath));

    // Front-back is chosen on purpose before switching to the pivot path, which doesn't offer it.
    // The editor must then fall back to projection 0 instead of keeping an axis whose button is
    // disabled.
    projection->GetButton(CProjectionDlg::kFrontBack)->click();
    EXPECT_EQ(Editor()->GetCurrentProjection(), 2);
    Editor()->OnCurveChanged(SP_PIVOT_PATH);
    EXPECT_FALSE(projection->GetButton(CProjectionDlg::kFrontBack)->isEnabled());
    EXPECT_EQ(Editor()->GetCurrentProjection(), 0);
    EXPECT_EQ(Editor()->GetPegOffset(), 0.f);
    // The pivot path hides the lock tool.
    EXPECT_FALSE(Tools()->GetAction(SUI_FECommon::kLockInTime)->isVisible());
}

// The same stored length reads differently on each axis, so the conversion has to follow the
// projection and not just the preference.
TEST_F(FunctionEditor, field_units_follow_the_axis_shown)
{
    PR_Preferences::GetInstance().StoreUserPref(UT_String("UIUnits"), UT_String("coordinateUnit"), 7);
    // The window was already showing the motion path when the preference was stored. Leaving for
    // the pivot path and coming back sets the path up again under the new unit.
    Editor()->OnCurveChanged(SP_PIVOT_PATH);
    Editor()->OnCurveChanged(SP_MOTION_PATH);
    auto* projection = m_window->findChild<CProjectionDlg*>();
    projection->GetButton(CProjectionDlg::kNorthSouth)->click();
    // One world unit in north-south fields, then in east-west fields.
    const double ns = Editor()->FtoD(1.0);
    projection->GetButton(CProjectionDlg::kEastWest)->click();
    const double ew = Editor()->FtoD(1.0);
    UT_Coordinate c;
    // The expected figures come from the coordinate class itself: one unit set in Units(2), then
    // read in Units(4) for north-south and in Units(3) for east-west.
    c.SetValue(1.0, UT_Coordinate::Units(2));
    EXPECT_DOUBLE_EQ(ns, c.GetValue(UT_Coordinate::Units(4)));
    EXPECT_DOUBLE_EQ(ew, c.GetValue(UT_Coordinate::Units(3)));
}

// A velocity has an end, and no key can be added past it. The rotation accepts a key at the very
// same frame, so the limit belongs to the kind of function and not to the frame.
TEST_F(FunctionEditor, the_add_key_tool_follows_the_selected_frame_and_the_velocitys_duration)
{
    Editor()->OnCurveChanged(SP_VELOCITY);
    const int duration = Editor()->GetWorkingAdapter()->GetDuration();
    ASSERT_GT(duration, 0);
    // The shown frame 10 + duration + 3 is function frame duration + 2, which lies beyond the end.
    Editor()->OnValuesChanged(CValuesDlg::kFrame, 10 + duration + 3);
    ASSERT_EQ(Canvas()->GetSelectionType(), CViewArea::kSelFrame);
    EXPECT_FALSE(Tools()->GetToolId(SUI_FECommon::kAdd)->isEnabled());
    Editor()->OnCurveChanged(SP_ROTATION);
    Editor()->OnValuesChanged(CValuesDlg::kFrame, 10 + duration + 3);
    ASSERT_EQ(Canvas()->GetSelectionType(), CViewArea::kSelFrame);
    EXPECT_TRUE(Tools()->GetToolId(SUI_FECommon::kAdd)->isEnabled());
}

// The removal is announced first and the level is deleted afterwards. The editor must let go of
// its pointers during the announcement, while they are still valid.
TEST_F(FunctionEditor, a_level_removed_while_shown_leaves_the_empty_editor)
{
    Editor()->OnCurveChanged(SP_ROTATION);
    AS_PegLevelObj* peg = m_scene->peg;
    // Filled in by hand as a removal notice for this one level, since the test sends the
    // notification itself.
    AS_DopeSheetUpdateData data;
    data.subject = AS_DopeSheetUpdateData::eLevelSubject;
    data.kind = AS_DopeSheetUpdateData::eLevelsRemoved;
    data.scene = m_scene->scene;
    data.levelIds.push_back(peg->GetLevelId());
    m_scene->project.GetDopeSheetNotifProxy()->UpdateAllObserver(nullptr, data);
    EXPECT_EQ(Editor()->GetCurrentCurve(), SP_NO_FUNCTION);
    EXPECT_EQ(Editor()->GetSpec().level, nullptr);
    EXPECT_EQ(Editor()->GetWorkingAdapter(), nullptr);
    // The canvas holds an adapter pointer of its own, which has to be cleared as well as the
    // editor's.
    EXPECT_EQ(Canvas()->GetAdapter(), nullptr);
    m_scene->scene->DeleteLevel(peg->GetLevelId(), false);
    // What follows the removal reaches nothing freed.
    Select(m_scene->element, 0);
    // A repaint draws at once instead of waiting for the event loop, so an adapter left over from
    // the removed level would be used here, inside the test.
    Canvas()->repaint();
    Editor()->OnToolBtnClicked(SUI_FECommon::kFit);
    EXPECT_EQ(Editor()->GetSpec().level, m_scene->element);
}

// The window ------------------------------------------------------------------------------

TEST_F(FunctionEditor, the_window_shows_the_groups_asked_for_and_moves_its_panel_with_its_shape)
{
    // Rotation: tools, picker, curve type and presets; no projection.
    Editor()->OnCurveChanged(SP_ROTATION);
    EXPECT_TRUE(m_window->GetToolBar(CFunctionEditor2::kToolsGroup)->isVisible());
    EXPECT_TRUE(m_window->GetToolBar(CFunctionEditor2::kReshapeGroup)->isVisible());
    EXPECT_FALSE(m_window->GetToolBar(CFunctionEditor2::kProjectionGroup)->isVisible());
    EXPECT_TRUE(Values()->isVisible());
    EXPECT_FALSE(PathValues()->isVisible());

    SU_FctEditorStatusBar* status = m_window->GetStatusBar();
    // Hides the tool bars together without forgetting which groups were asked for.
    status->GetToolBarsButton()->click();
    EXPECT_FALSE(m_window->AreToolBarsShown());
    EXPECT_FALSE(m_window->GetToolBar(CFunctionEditor2::kToolsGroup)->isVisible());
    // Asked for while the bars are hidden, the group stays hidden, but the request is remembered
    // and takes effect when the bars come back.
    m_window->ShowTool(CFunctionEditor2::kProjectionGroup, true);
    EXPECT_FALSE(m_window->GetToolBar(CFunctionEditor2::kProjectionGroup)->isVisible());
    status->GetToolBarsButton()->click();
    EXPECT_TRUE(m_window->GetToolBar(CFunctionEditor2::kProjectionGroup)->isVisible());
    EXPECT_TRUE(m_window->GetToolBar(CFunctionEditor2::kToolsGroup)->isVisible());
    status->GetPanelButton()->click();
    EXPECT_FALSE(m_window->GetDock()->isVisible());
    status->GetPanelButton()->click();
    EXPECT_TRUE(m_window->GetDock()->isVisible());
    // The default menu of a QMainWindow would let the user hide docks and tool bars one by one,
    // past the two status bar buttons.
    EXPECT_EQ(m_window->createPopupMenu(), nullptr);

    m_window->SetEditionPanelArea(Qt::BottomDockWidgetArea);
    // The panel turns with its place: laid out in a row with a minimum height of 85 at the bottom,
    // and in a column with 255 at the right.
    EXPECT_EQ(m_window->GetPanel()->layoutDirection(), UI_MultipleDirectionWidgetInterface::eHorizontal);
    EXPECT_EQ(m_window->GetOuterFrame()->minimumHeight(), 85);
    // At 1000 by 600, the size the fixture gave the window, the panel stays at the bottom where it
    // was just put. 600 by 400 then sends it to the right, and 400 by 600 brings it back.
    m_window->UpdatePanelPosition(QSize(1000, 600));
    EXPECT_EQ(m_window->dockWidgetArea(m_window->GetDock()), Qt::BottomDockWidgetArea);
    m_window->UpdatePanelPosition(QSize(600, 400));
    EXPECT_EQ(m_window->dockWidgetArea(m_window->GetDock()), Qt::RightDockWidgetArea);
    EXPECT_EQ(m_window->GetPanel()->layoutDirection(), UI_MultipleDirectionWidgetInterface::eVertical);
    EXPECT_EQ(m_window->GetOuterFrame()->minimumHeight(), 255);
    m_window->UpdatePanelPosition(QSize(400, 600));
    EXPECT_EQ(m_window->dockWidgetArea(m_window->GetDock()), Qt::BottomDockWidgetArea);
    // A height of 0 makes the widest shape.
    m_window->UpdatePanelPosition(QSize(500, 0));
    // Dividing width by height would fail for this size, so the height of 0 needs an answer of its
    // own.
    EXPECT_EQ(m_window->dockWidgetArea(m_window->GetDock()), Qt::RightDockWidgetArea);

    m_window->UpdateFrameValue(12.9, 2.5);
    // The frame is cut to a whole number, not rounded: 12.9 shows as 12. The value is shown with
    // four decimals.
    EXPECT_EQ(status->GetFrameLabel()->text(), SUI_TestText("IDS_SUI_FRAMES") + QStringLiteral(" : 12"));
    EXPECT_EQ(status->GetValueLabel()->text(), SUI_TestText("IDS_SUI_VALUE") + QStringLiteral(" : 2.5000"));

    // A path: the projection group and the path fields instead.
    Editor()->OnCurveChanged(SP_MOTION_PATH);
    EXPECT_TRUE(m_window->GetToolBar(CFunctionEditor2::kProjectionGroup)->isVisible());
    EXPECT_FALSE(m_window->GetToolBar(CFunctionEditor2::kCurveTypeGroup)->isVisible());
    EXPECT_FALSE(Values()->isVisible());
    EXPECT_TRUE(PathValues()->isVisible());
}

} // namespace

namespace {

// Starts from a function without keys, where the first key has to be made before there is anything
// to drag. Adding and dragging must remain two separate steps.
TEST_F(FunctionEditor, a_key_added_on_an_unkeyed_curve_is_then_dragged_as_a_step_of_its_own)
{
    Select(m_scene->element, 0);
    Editor()->OnCurveChanged(SP_ROTATION);
    Undo().ClearAll();
    const auto keysBefore = DC_Keys(m_scene->element->GetPegRotationAngle());
    Editor()->OnValuesChanged(CValuesDlg::kFrame, 6);
    ASSERT_EQ(Canvas()->GetSelectionType(), CViewArea::kSelFrame);
    Editor()->OnToolBtnClicked(SUI_FECommon::kAdd);
    ASSERT_EQ(Undo().GetUndoCount(), 1u);
    ASSERT_EQ(Canvas()->GetSelectionType(), CViewArea::kSelKeyPoint);
    // The index is read from the canvas and not assumed, and is then used for the working adapter
    // and for the element's own function.
    const int n = Canvas()->GetPointNumber();
    CFunctionPoint* key = Editor()->GetWorkingAdapter()->GetKeyPoint(short(n));
    ASSERT_NE(key, nullptr);
    // Computed after the key was added, so the press lands where the canvas shows the key now.
    const QPoint at = Device(key->GetFrame(), key->GetValue());
    // A drag starts within reach of the key.
    Drag(at, at + QPoint(0, -32));
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    // Confirms the premise: the function had no keys before the add.
    EXPECT_TRUE(keysBefore.empty());
    // Read from the element and not from the working adapter, so this checks what the drag
    // committed.
    EXPECT_GT(m_scene->element->GetPegRotationAngle()->GetKeyPoint(short(n))->GetValue(), 10.0);
}

} // namespace
