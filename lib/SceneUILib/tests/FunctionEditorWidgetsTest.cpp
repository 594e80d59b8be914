// The function editor's small widgets: rulers, tool bar, value fields,
// pickers, projection and ease buttons, and the rounding validator.

#include "C1DValuesDlg.h"
#include "CCurvePickerDlg.h"
#include "CProjectionDlg.h"
#include "CReshapeDlg.h"
#include "CRuler.h"
#include "CToolsDlg.h"
#include "CValuesDlg.h"
#include "DoubleRoundUp.h"
#include "GUT_LineEdit.h"
#include "SUI_CanvasFixture.h"
#include "SUI_Strings.h"

#include <QAction>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <cfloat>

namespace {
// The text is taken by value because roundDouble() rewrites its argument in place; the copy
// carries the result back.
QString Rounded(QString text, int decimals = 4)
{
    DoubleRoundUp round(nullptr, decimals);
    round.roundDouble(text);
    return text;
}

// Replaces the field's content as a user would. Taking the focus makes the field that had it lose
// it, which can commit that field's number; selecting everything makes the first key overwrite the
// old text instead of adding to it.
void Type(QLineEdit* edit, QString const& text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
}
} // namespace

TEST(DoubleRoundUp, cuts_toward_zero_as_typed_and_keeps_values_beyond_32_bits)
{
    struct Case
    {
        char const* typed;
        int decimals;
        char const* shown;
    };
    // The rows pin down the edge cases. Digits are cut, not rounded, so 1.99999 keeps 1.9999 on
    // the negative side too; a negative number cut to nothing loses its sign; text that is no
    // number becomes zero; and the last rows go past what a 32-bit integer can hold, even before
    // scaling by 10000.
    const Case cases[] = {
        {"1.234567", 4, "1.2345"},
        {"12.34567", 4, "12.3456"},
        {"-0.00009", 4, "0.0000"},
        {"0.0029", 4, "0.0029"}, // 0.0029 * 10000 is 28.999... in binary
        {"-1.99999", 4, "-1.9999"},
        {"2.9", 0, "2"},
        {"abc", 4, "0.0000"},
        {"2147483647.5", 4, "2147483647.5000"},
        {"3000000000.123456", 4, "3000000000.1234"},
        {"-2147483649", 4, "-2147483649.0000"},
        {"-1e15", 2, "-1000000000000000.00"},
    };
    for (Case const& c : cases)
        EXPECT_EQ(Rounded(QString::fromUtf8(c.typed), c.decimals), QString::fromUtf8(c.shown)) << c.typed;
    // The largest doubles come back whole, with their sign.
    const QString max = Rounded(QString::number(DBL_MAX, 'g', 17));
    // Seventeen significant digits are enough to read a double back exactly, so the written-out
    // number must begin with the digits of DBL_MAX, 1.7976931348623157e308. An infinity or a
    // wrapped integer would not.
    EXPECT_TRUE(max.startsWith(QStringLiteral("17976931348623157"))) << max.toStdString();
    EXPECT_TRUE(max.endsWith(QStringLiteral(".0000")));
    EXPECT_TRUE(Rounded(QString::number(-DBL_MAX, 'g', 17)).startsWith(QLatin1Char('-')));
    // Negative decimals leave the text alone.
    EXPECT_EQ(Rounded(QStringLiteral("1.23456"), -1), QStringLiteral("1.23456"));
}

TEST(Rulers, label_frames_from_one_and_values_with_their_sides)
{
    CRuler ruler(CRuler::eBoth, nullptr, "ruler");
    // Frames are counted from zero inside and shown from one, so -5 reads -4. A fraction is
    // rounded after the shift: 9.5 becomes 10.5 and reads 11.
    EXPECT_EQ(CRuler::FrameLabel(0), QStringLiteral("1"));
    EXPECT_EQ(CRuler::FrameLabel(-5), QStringLiteral("-4"));
    EXPECT_EQ(CRuler::FrameLabel(9.5), QStringLiteral("11"));
    EXPECT_EQ(ruler.ValueLabel(-20), QStringLiteral("-20"));
    // Once side letters are set, the letter replaces the sign: -20 turns from "-20" into "20S".
    // Zero lies on neither side and gets no letter.
    ruler.SetNegPosLabel(CRuler::eVertical, true, UT_String("S"), UT_String("N"));
    EXPECT_EQ(ruler.ValueLabel(-20), QStringLiteral("20S"));
    EXPECT_EQ(ruler.ValueLabel(15), QStringLiteral("15N"));
    EXPECT_EQ(ruler.ValueLabel(0), QStringLiteral("0"));
    // The setters of both axes reach both.
    ruler.SetStep(CRuler::eBoth, 5);
    EXPECT_EQ(ruler.GetStep(CRuler::eHorizontal), 5.0);
    EXPECT_EQ(ruler.GetStep(CRuler::eVertical), 5.0);
    CRuler vertical(CRuler::eVertical, nullptr, "v");
    // A ruler of one axis has a fixed thickness, 50 pixels across for values and 35 down for
    // frames.
    EXPECT_EQ(vertical.width(), 50);
    CRuler horizontal(CRuler::eHorizontal, nullptr, "h");
    EXPECT_EQ(horizontal.height(), 35);
}

TEST(Rulers, a_zero_step_draws_only_the_axis_lines)
{
    CRuler ruler(CRuler::eBoth, nullptr, "ruler");
    ruler.resize(200, 150);
    // No step has been set on this ruler, so the drawing has to cope with a step of zero and leave
    // out ticks and labels.
    ruler.InitArea();
    QImage image(ruler.size(), QImage::Format_RGB32);
    image.fill(Qt::white);
    ruler.render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    auto dark = [&](int x, int y) { return qGray(image.pixel(x, y)) < 128; };
    // Without a title the value axis stands 4 pixels from the left edge.
    EXPECT_TRUE(dark(4, 100));
    EXPECT_TRUE(dark(100, 0));
    int darkPixels = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            darkPixels += dark(x, y) ? 1 : 0;
    // The frame line runs the full 200 pixels and the value line the full 150. They cross in one
    // pixel, which is counted once, so 349 dark pixels mean that nothing else was drawn.
    EXPECT_EQ(darkPixels, 200 + 150 - 1);
}

using RulersOnCanvas = SUI_CanvasFixture;

TEST_F(RulersOnCanvas, ticks_are_labelled_and_offset_and_clicks_pass_to_the_canvas)
{
    // The ruler is a child covering the whole canvas, yet childAt() finds nothing there, as Qt
    // skips children that are transparent to the mouse. Otherwise the ruler would swallow the
    // clicks meant for the canvas.
    EXPECT_EQ(m_canvas->childAt(100, 100), nullptr);
    EXPECT_EQ(m_canvas->GetHStep(), m_ruler->GetStep(CRuler::eHorizontal));
    m_canvas->SetPegOffset(10);
    // The ruler's offset is read after this call, since the canvas works out its mapping here from
    // the offset just set.
    m_canvas->computeMatrices();
    EXPECT_EQ(m_ruler->GetPegOffset(CRuler::eVertical), 10.0);
    m_canvas->ActivateVRuler(UT_String("Value"));
    m_canvas->ActivateHRuler(UT_String("Frames"));
    EXPECT_EQ(m_ruler->GetText(CRuler::eVertical), UT_String("Value"));
    // Every label sits on a box of the canvas colour: along the top under
    // the frame ticks, and right of the value axis line.
    QImage image(m_ruler->size(), QImage::Format_ARGB32);
    // Starting from full transparency lets a pixel's alpha tell whether the ruler painted it,
    // which the last check of this test relies on.
    image.fill(Qt::transparent);
    m_ruler->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    const QRgb box = qRgb(255, 255, 224);
    int top = 0, left = 0;
    // The two areas don't overlap: this one starts at column 60, clear of the value labels, and
    // the next stays left of that column and below row 60, clear of the frame labels.
    for (int x = 60; x < 400; ++x)
        for (int y = 9; y < 40; ++y)
            top += image.pixel(x, y) == box ? 1 : 0;
    for (int x = 0; x < 60; ++x)
        for (int y = 60; y < 300; ++y)
            left += image.pixel(x, y) == box ? 1 : 0;
    // The bound is loose on purpose of the fonts: glyphs cover part of each box, and how much
    // differs between systems.
    EXPECT_GT(top, 100);
    EXPECT_GT(left, 100);
    // Nothing is painted between the rulers: the canvas shows through.
    EXPECT_EQ(qAlpha(image.pixel(250, 200)), 0);
}

TEST_F(RulersOnCanvas, with_a_peg_offset_a_label_stands_where_the_canvas_shows_the_value_less_the_offset)
{
    // Window 0..60 over 270 pixels: a value step of 5, ticks every 2.5.
    ASSERT_EQ(m_canvas->GetVStep(), 5.0);
    // Tells whether a long tick stands at the given canvas value. The ruler is drawn afresh on
    // each call, so a change of offset between two calls shows up.
    auto majorTickAt = [&](double canvasValue) {
        QImage image(m_ruler->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        m_ruler->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
        const int y = Device(0, canvasValue).y();
        // Device() drops the fraction of a pixel, so the line may lie one row above or below the
        // computed one.
        for (int dy = -1; dy <= 1; ++dy) {
            const QRgb p = image.pixel(11, y + dy); // past the minor ticks' end
            // The alpha test is needed as well: an untouched pixel is transparent black, and its
            // grey value of 0 would pass for a dark tick.
            if (qAlpha(p) != 0 && qGray(p) < 128)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(majorTickAt(10));
    // At 12.5, half a step, there is only a minor tick, which ends before the column looked at.
    EXPECT_FALSE(majorTickAt(12.5));
    m_canvas->SetPegOffset(2.5);
    m_canvas->computeMatrices();
    // The label 15 (a multiple of the step) now stands at the canvas's 12.5.
    EXPECT_TRUE(majorTickAt(12.5));
    // The canvas's 10 now carries the ruler's 12.5, which is no multiple of 5, so only a minor
    // tick is left there.
    EXPECT_FALSE(majorTickAt(10));
}

TEST(ToolBar, reports_only_clicks_and_keeps_states_it_is_told)
{
    CToolsDlg tools(nullptr);
    tools.show();
    QSignalSpy clicked(&tools, &CToolsDlg::ToolBtnClicked);
    // Toggling from code moves the check mark from one tool to the next, as the tools exclude one
    // another, but emits nothing. If it did, an editor answering the signal by toggling could call
    // itself again.
    tools.ToggleButton(SUI_FECommon::kSelect, true);
    tools.ToggleButton(SUI_FECommon::kZoom, true);
    EXPECT_TRUE(tools.GetToolId(SUI_FECommon::kZoom)->isChecked());
    EXPECT_FALSE(tools.GetToolId(SUI_FECommon::kSelect)->isChecked());
    EXPECT_FALSE(tools.GetToolId(SUI_FECommon::kGrabber)->isChecked());
    EXPECT_EQ(clicked.count(), 0);
    // A real click is sent, not a call to a slot, so the test covers the path from button to
    // signal.
    QTest::mouseClick(tools.GetToolId(SUI_FECommon::kGrabber), Qt::LeftButton);
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].value<SUI_FECommon::enFEDTools_t>(), SUI_FECommon::kGrabber);
    QTest::mouseClick(tools.GetToolId(SUI_FECommon::kFit), Qt::LeftButton);
    EXPECT_EQ(clicked[1][0].value<SUI_FECommon::enFEDTools_t>(), SUI_FECommon::kFit);

    tools.ToggleButton(SUI_FECommon::kLockInTime, true);
    // Hiding a button must leave its state alone: the lock set one line earlier stays on while its
    // action is invisible.
    tools.ShowButton(SUI_FECommon::kLockInTime, false);
    EXPECT_FALSE(tools.GetAction(SUI_FECommon::kLockInTime)->isVisible());
    EXPECT_TRUE(tools.GetToolId(SUI_FECommon::kLockInTime)->isChecked());
    tools.EnableButton(SUI_FECommon::kAdd, false);
    EXPECT_FALSE(tools.GetToolId(SUI_FECommon::kAdd)->isEnabled());
    // The tools are numbered from 0 to 7, so 8 is the first number without a button and the lookup
    // yields null.
    EXPECT_EQ(tools.GetToolId(SUI_FECommon::enFEDTools_t(8)), nullptr);
    // Fit does its work once and has no state to hold, so its button can't stay down.
    EXPECT_FALSE(tools.GetToolId(SUI_FECommon::kFit)->isCheckable());
    EXPECT_EQ(tools.GetToolId(SUI_FECommon::kZoom)->toolTip(), SUI_String("IDS_SUI_ZOOM"));
    EXPECT_EQ(tools.GetToolId(SUI_FECommon::kZoom)->size(), QSize(25, 25));
}

TEST(ValueFields, show_round_report_and_restore)
{
    QWidget window;
    auto* values = new CValuesDlg(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    // Fields commit when they lose the focus, and Qt delivers focus events only within an active
    // window. Without this wait the later setFocus() calls could pass with no effect.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy changed(values, &CValuesDlg::ValuesChanged);
    // A whole number is shown without decimals, any other with four. The third argument, when
    // true, blanks the field to "---" whatever the number is.
    values->SetField(CValuesDlg::kValue, 12.0, false);
    EXPECT_EQ(values->GetLineEdit(CValuesDlg::kValue)->text(), QStringLiteral("12"));
    values->SetField(CValuesDlg::kValue, 12.5, false);
    EXPECT_EQ(values->GetLineEdit(CValuesDlg::kValue)->text(), QStringLiteral("12.5000"));
    values->SetField(CValuesDlg::kValue, 3.0, true);
    EXPECT_EQ(values->GetLineEdit(CValuesDlg::kValue)->text(), QStringLiteral("---"));
    // This frame is larger than a 32-bit integer can hold, so formatting a whole number by way of
    // an int would break it.
    values->SetField(CValuesDlg::kFrame, 3e9, false);
    EXPECT_EQ(values->GetLineEdit(CValuesDlg::kFrame)->text(), QStringLiteral("3000000000"));
    // There is no field numbered 6. Setting it is ignored and asking for its editor gives null, so
    // a caller with an unchecked number must test the pointer.
    values->SetField(CValuesDlg::enFields_t(6), 1.0, false); // nothing
    EXPECT_EQ(values->GetLineEdit(CValuesDlg::enFields_t(6)), nullptr);

    // Leaving an untouched blank field reports nothing.
    values->GetLineEdit(CValuesDlg::kValue)->setFocus();
    other->setFocus();
    EXPECT_EQ(changed.count(), 0);

    GUT_LineEdit* value = values->GetLineEdit(CValuesDlg::kValue);
    Type(value, QStringLiteral("1.234567"));
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_EQ(value->text(), QStringLiteral("1.2345"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed[0][0].value<CValuesDlg::enFields_t>(), CValuesDlg::kValue);
    // The signal carries the cut number shown in the field, not the 1.234567 that was typed, so
    // the listener and the display agree.
    EXPECT_DOUBLE_EQ(changed[0][1].toDouble(), 1.2345);
    other->setFocus(); // same value: nothing more
    EXPECT_EQ(changed.count(), 1);
    // On leaving, the cursor goes back to the front, so a long number shows its leading digits.
    EXPECT_EQ(value->cursorPosition(), 0);

    // A new number is committed when the field is left.
    GUT_LineEdit* angle = values->GetLineEdit(CValuesDlg::kAngle2);
    Type(angle, QStringLiteral("45.55555"));
    other->setFocus();
    // Only one report is added: moving the focus to the angle field leaves no changed number
    // behind in the value field.
    ASSERT_EQ(changed.count(), 2);
    EXPECT_DOUBLE_EQ(changed[1][1].toDouble(), 45.5555);

    // Escape restores every field to what was last set or committed.
    values->SetField(CValuesDlg::kFrame, 7, false);
    values->SetField(CValuesDlg::kDist1, 2.5, false);
    // (Typed without moving the focus: leaving a field commits it.)
    values->GetLineEdit(CValuesDlg::kFrame)->selectAll();
    // QTest sends the keys straight to the field, so it takes them without having the focus, and
    // its unfinished text stays uncommitted.
    QTest::keyClicks(values->GetLineEdit(CValuesDlg::kFrame), QStringLiteral("99"));
    values->GetLineEdit(CValuesDlg::kDist1)->selectAll();
    QTest::keyClicks(values->GetLineEdit(CValuesDlg::kDist1), QStringLiteral("88"));
    QTest::keyClick(values->GetLineEdit(CValuesDlg::kDist1), Qt::Key_Escape);
    EXPECT_EQ(values->GetLineEdit(CValuesDlg::kFrame)->text(), QStringLiteral("7"));
    EXPECT_EQ(values->GetLineEdit(CValuesDlg::kDist1)->text(), QStringLiteral("2.5000"));

    values->EnableBezierFields(false);
    // Fields 0 and 1 stay enabled for every kind of function; those from 2 on belong to the Bezier
    // handles and are switched off together.
    for (int f = 0; f < CValuesDlg::kFieldCount; ++f)
        EXPECT_EQ(values->GetLineEdit(CValuesDlg::enFields_t(f))->isEnabled(), f < 2) << f;
}

TEST(PathValueFields, round_the_value_and_restore_blanks)
{
    QWidget window;
    auto* values = new C1DValuesDlg(&window);
    auto* other = new QLineEdit(&window);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    QSignalSpy changed(values, &C1DValuesDlg::ValuesChanged);
    values->SetField(C1DValuesDlg::kValue, 5, false);
    EXPECT_EQ(values->GetLineEdit(C1DValuesDlg::kValue)->text(), QStringLiteral("5"));
    values->SetField(C1DValuesDlg::kValue, 5.25, false);
    EXPECT_EQ(values->GetLineEdit(C1DValuesDlg::kValue)->text(), QStringLiteral("5.2500"));

    GUT_LineEdit* value = values->GetLineEdit(C1DValuesDlg::kValue);
    Type(value, QStringLiteral("12.34567"));
    QTest::keyClick(value, Qt::Key_Return);
    EXPECT_EQ(value->text(), QStringLiteral("12.3456"));
    ASSERT_EQ(changed.count(), 1);
    EXPECT_DOUBLE_EQ(changed[0][1].toDouble(), 12.3456);

    values->SetField(C1DValuesDlg::kFrame, 4, false);
    GUT_LineEdit* frame = values->GetLineEdit(C1DValuesDlg::kFrame);
    // The text differs from the "4" on show but the number doesn't, so leaving the field reports
    // nothing: the comparison is made on numbers, not on text.
    Type(frame, QStringLiteral("4.0"));
    other->setFocus();
    EXPECT_EQ(changed.count(), 1);
    Type(frame, QStringLiteral("6.75"));
    other->setFocus();
    ASSERT_EQ(changed.count(), 2);
    // The count is checked first, as indexing a second report that never came would read past the
    // end of the spy's list.
    EXPECT_EQ(changed[1][0].value<C1DValuesDlg::enFields_t>(), C1DValuesDlg::kFrame);
    EXPECT_DOUBLE_EQ(changed[1][1].toDouble(), 6.75); // the frame is not rounded here

    // A blanked field still has a number behind it, here 0. Escape must bring back the dashes and
    // not that number.
    values->SetField(C1DValuesDlg::kFrame, 0, true);
    Type(frame, QStringLiteral("3"));
    QTest::keyClick(frame, Qt::Key_Escape);
    EXPECT_EQ(frame->text(), QStringLiteral("---"));
    EXPECT_EQ(values->GetField(C1DValuesDlg::kFrame), 0.0);
    EXPECT_EQ(values->GetLineEdit(C1DValuesDlg::enFields_t(2)), nullptr);
}

TEST(Pickers, list_the_functions_of_each_level_kind)
{
    CCurvePickerDlg picker(nullptr, "picker");
    // Reads the function of each row in turn, so a comparison covers both which functions are
    // listed and their order.
    auto kinds = [&] {
        std::vector<int> out;
        for (int i = 0; i < picker.count(); ++i)
            out.push_back(picker.GetCurve(i));
        return out;
    };
    picker.EnableCurvePicker(true, CCurvePickerDlg::kPeg, false);
    // A peg lists the most functions, seven. The later lists are shortened from it: the true flag
    // drops function 1, a drawing element has no function 8, and a camera offers function 6 alone.
    EXPECT_EQ(kinds(), (std::vector<int>{7, 8, 5, 3, 4, 2, 1}));
    EXPECT_EQ(picker.itemText(1), SUI_String("IDS_SUI_PIVOT_PATH"));
    EXPECT_EQ(picker.GetCurve(picker.currentIndex()), SP_MOTION_PATH);
    picker.EnableCurvePicker(true, CCurvePickerDlg::kPeg, true);
    EXPECT_EQ(kinds(), (std::vector<int>{7, 8, 5, 3, 4, 2}));
    picker.EnableCurvePicker(true, CCurvePickerDlg::kDrawingElement, false);
    EXPECT_EQ(kinds(), (std::vector<int>{7, 5, 3, 4, 2, 1}));
    picker.EnableCurvePicker(true, CCurvePickerDlg::kCamera, false);
    EXPECT_EQ(kinds(), (std::vector<int>{6}));
    EXPECT_TRUE(picker.isEnabled());
    picker.EnableCurvePicker(false, CCurvePickerDlg::kNone, false);
    // With nothing to choose, the list keeps a single entry for function 0 and is disabled,
    // instead of being left empty.
    EXPECT_EQ(kinds(), (std::vector<int>{0}));
    EXPECT_FALSE(picker.isEnabled());

    // The list is filled before the spy is attached, so signals caused by the filling can't enter
    // the count.
    picker.EnableCurvePicker(true, CCurvePickerDlg::kPeg, false);
    QSignalSpy selected(&picker, &CCurvePickerDlg::CurveSelected);
    picker.SelectCurve(SP_ROTATION);
    // Rotation is function 3, which stands in row 3 of the peg's list {7, 8, 5, 3, 4, 2, 1}. Row
    // and function number agree here only by chance: row 2, used below, holds function 5.
    EXPECT_EQ(picker.currentIndex(), 3);
    picker.SelectCurve(SP_FIELD_OF_VIEW); // not listed: stays
    EXPECT_EQ(picker.currentIndex(), 3);
    EXPECT_EQ(selected.count(), 0);
    // QComboBox emits activated() only for a choice made by the user, so emitting it by hand
    // stands for picking row 2. SelectCurve() changes the row without it and therefore stays
    // silent.
    Q_EMIT picker.activated(2);
    ASSERT_EQ(selected.count(), 1);
    EXPECT_EQ(selected[0][0].value<enSPFunctionType>(), SP_VELOCITY);

    CCurveTypeDlg types(kSPCurveOther, nullptr, "type");
    EXPECT_EQ(types.count(), 0);
    // The first flag enables the list and the other three each admit one curve type. With the
    // second type left out, the remaining two close up to rows 0 and 1, so a row number alone
    // doesn't identify a type.
    types.EnableCurveType(true, false, true, true);
    ASSERT_EQ(types.count(), 2);
    EXPECT_EQ(types.GetCurveType(0), kSPCurveBezier);
    EXPECT_EQ(types.GetCurveType(1), kSPCurveVelocityBased);
    types.SelectCurveType(kSPCurveVelocityBased);
    EXPECT_EQ(types.currentIndex(), 1);
    // A type that isn't listed leaves the current row as it was, rather than clearing the choice.
    types.SelectCurveType(kSPCurveOther);
    EXPECT_EQ(types.currentIndex(), 1);
    types.EnableCurveType(false, true, true, true);
    EXPECT_EQ(types.count(), 3);
    // Disabling doesn't empty the list: all three admitted types are still in it.
    EXPECT_FALSE(types.isEnabled());
}

TEST(ProjectionButtons, report_clicks_and_select_without_reporting)
{
    CProjectionDlg projection(nullptr);
    projection.show();
    QSignalSpy pressed(&projection, &CProjectionDlg::pressed);
    QTest::mouseClick(projection.GetButton(CProjectionDlg::kEastWest), Qt::LeftButton);
    ASSERT_EQ(pressed.count(), 1);
    EXPECT_EQ(pressed[0][0].toInt(), 1);
    // Selecting from code releases the other two buttons but emits nothing; the count of 1 below
    // is still the click from before.
    projection.SelectProjection(CProjectionDlg::kFrontBack);
    EXPECT_TRUE(projection.GetButton(CProjectionDlg::kFrontBack)->isChecked());
    EXPECT_FALSE(projection.GetButton(CProjectionDlg::kEastWest)->isChecked());
    EXPECT_FALSE(projection.GetButton(CProjectionDlg::kNorthSouth)->isChecked());
    EXPECT_EQ(pressed.count(), 1);
    // Projections are numbered 0 to 2. A number beyond them changes nothing, so front-back stays
    // pressed.
    projection.SelectProjection(CProjectionDlg::enProjection_t(3));
    EXPECT_TRUE(projection.GetButton(CProjectionDlg::kFrontBack)->isChecked());
    projection.EnableProjection(CProjectionDlg::kNorthSouth, false);
    EXPECT_FALSE(projection.GetButton(CProjectionDlg::kNorthSouth)->isEnabled());
    // The slot checks its number as well: 5 belongs to no button, so no signal goes out.
    projection.OnButtonClicked(5);
    EXPECT_EQ(pressed.count(), 1);
}

TEST(EasePresets, menu_choice_applies_at_once_shift_applies_to_all_and_disabling_moves_on)
{
    CReshapeDlg reshape(nullptr);
    std::uint32_t keys = 0;
    // The reader replaces the real keyboard. It looks at the variable on each call, so setting the
    // variable later is enough to hold Shift down.
    reshape.SetKeyReader([&] { return PL_Keyboard::Flags::FromBits(keys); });
    QSignalSpy clicked(&reshape, &CReshapeDlg::ReshapeClicked);
    std::vector<int> order;
    for (QAction* a : reshape.GetMenu()->actions())
        order.push_back(a->data().toInt());
    // The menu's order differs from the numbering of the presets, so code must go by the number
    // stored in an action's data and not by its place in the menu.
    EXPECT_EQ(order, (std::vector<int>{0, 3, 1, 4, 2, 5, 6, 7}));
    EXPECT_EQ(reshape.GetCurrentReshape(), 0);

    reshape.GetAction(CReshapeDlg::kSlowAcceleration)->trigger();
    ASSERT_EQ(clicked.count(), 1);
    EXPECT_EQ(clicked[0][0].toInt(), 6);
    EXPECT_FALSE(clicked[0][1].toBool());
    EXPECT_EQ(reshape.GetCurrentAction(), reshape.GetAction(CReshapeDlg::kSlowAcceleration));
    // Equal cache keys mean that the button carries the very icon of the chosen action, not merely
    // one that looks like it.
    EXPECT_EQ(reshape.icon().cacheKey(),
              reshape.GetAction(CReshapeDlg::kSlowAcceleration)->icon().cacheKey());
    keys = PL_Keyboard::Flags::kShift;
    // Clicking the button itself applies the current preset again without opening a choice. Shift
    // turns the second argument to true, which asks for all keys.
    reshape.click();
    ASSERT_EQ(clicked.count(), 2);
    EXPECT_EQ(clicked[1][0].toInt(), 6);
    EXPECT_TRUE(clicked[1][1].toBool());

    reshape.SetReshapeForm(CReshapeDlg::kLinear);
    reshape.EnableReshape(CReshapeDlg::kConstant, false, false);
    reshape.EnableReshape(CReshapeDlg::kEaseInOut, false, false);
    // With the last argument true the disabled preset remains the current one, here number 3. The
    // same call with false, below, moves the choice on to a preset that is still enabled, number
    // 2.
    reshape.EnableReshape(CReshapeDlg::kLinear, false, true);
    EXPECT_EQ(reshape.GetCurrentReshape(), 3);
    EXPECT_FALSE(reshape.GetAction(CReshapeDlg::kLinear)->isEnabled());
    reshape.EnableReshape(CReshapeDlg::kLinear, false, false);
    EXPECT_EQ(reshape.GetCurrentReshape(), 2);
    EXPECT_FALSE(reshape.IsReshapeEnabled(CReshapeDlg::kLinear));
    // Each step may push the choice to a preset still enabled, so after number 6 only 7 can be
    // current. Disabling 7 finds no successor, and the choice stays put instead of becoming
    // invalid.
    for (int p = 0; p < 8; ++p)
        reshape.EnableReshape(CReshapeDlg::enReshape_t(p), false, false);
    EXPECT_EQ(reshape.GetCurrentReshape(), 7); // the last one enabled stays when none is left
}
