// The advanced columnate dialog: the counts it works out both ways, its
// previews, an element without drawings, and what OK lays out.

#include "DS_AdvancedColumnateDlg.h"
#include "AS_CellIterator.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_ZQVBitmap.h"
#include "DS_DialogFixture.h"
#include "GR_BitmapDrawingObj.h"
#include "UT_UndoRedoManager.h"

#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QSlider>

#include <memory>
#include <vector>

namespace {

// Element must run before Open, since the dialog is built from the cells it sets.
class AdvancedColumnate : public DS_DialogFixture
{
protected:
    // An element with drawings of these names, pictures of grey 0, 100, 200 ...
    AS_VectorGraphicLevelObj* Element(std::initializer_list<const char*> names)
    {
        auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("E"), m_scene->GetNextLevelId());
        // The level joins the scene before its row is looked up below; the composition order is
        // asked for it by id.
        m_scene->AddLevel(level);
        unsigned char grey = 0;
        for (const char* name : names) {
            const DopeSheetDrawingId id = level->CreateDrawing();
            level->GetDrawing(id)->SetNameSuffix(UT_String(name));
            auto* picture = new BM_PixelMap<BM_PixelBgra32>(10, 10);
            // Blue, green and red are equal, so one grey value read anywhere in a preview tells
            // which drawing it shows.
            for (std::uint32_t y = 0; y < 10; ++y)
                for (std::uint32_t x = 0; x < 10; ++x)
                    picture->SetPixelAt(x, y, BM_PixelBgra32{grey, grey, grey, 255});
            level->GetDrawing(id)->SetDrawingObj(new GR_BitmapDrawingObj(new BM_ZQVBitmap(picture)));
            m_drawings.push_back(id);
            // The cast wraps at 256: after 0, 100 and 200 a fourth drawing would get 300 - 256 =
            // 44.
            grey = static_cast<unsigned char>(grey + 100);
        }
        const AS_COVisIdx row = m_scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline,
                                                                                       level->GetLevelId());
        // The cursor and a one-cell selection go to frame 0 of the new element. No drawing is put
        // into a cell here, so the element starts unexposed.
        m_cells = AS_CellIterator(m_scene, m_scene->GetSPCompositionOrder());
        m_cells.SetCurrentPos(0, row);
        m_cells.SetSelection(0, row, 0, row);
        return level;
    }
    std::unique_ptr<DS_AdvancedColumnateDlg> Open()
    {
        auto dialog = std::make_unique<DS_AdvancedColumnateDlg>(m_cells, &m_project, nullptr);
        dialog->Show();
        return dialog;
    }
    // Types into a field and confirms it with Return.
    static void Enter(const UI_DialogController& dialog, const char* field, const char* text)
    {
        auto* edit = Control<QLineEdit>(dialog, field);
        TypeInto(edit, QString::fromUtf8(text));
        QTest::keyClick(edit, Qt::Key_Return);
    }
    // A missing field gives an empty string, but Control has by then already failed the test.
    static QString Shown(const UI_DialogController& dialog, const char* field)
    {
        auto* edit = Control<QLineEdit>(dialog, field);
        return edit ? edit->text() : QString();
    }
    static bool OKEnabled(const UI_DialogController& dialog)
    {
        return Control<UI_OKCancelButtons>(dialog, "m_OKCancelButtons")->getOKButton()->isEnabled();
    }

    // Default-made until Element points it at a scene and row.
    AS_CellIterator m_cells;
    // Ids in the order of the names given to Element, so index 0 is the first name.
    std::vector<DopeSheetDrawingId> m_drawings;
};

// One run of the dialog: what is set and typed, then the frame and loop counts the fields must
// show.
struct CountCase
{
    const char* mode; // the loop button
    int from, to;     // slider positions
    const char* each;
    const char* last;
    const char* loopCount;  // typed after the mode, or none
    const char* frameCount; // typed after that, or none
    const char* frames;
    const char* loops;
};

// One pass lasts the each-exposure for all drawings but the last, plus the last-exposure. Typing
// loops gives frames, typing frames gives whole loops.
TEST_F(AdvancedColumnate, counts_follow_the_range_exposures_and_loop_mode_both_ways)
{
    Element({"A", "B", "C"});
    // From A to C at 2 and 4, a pass is 2 + 2 + 4 = 8 frames, so 3 loops give 24. Typing 20 frames
    // gives 20 / 8 = 2 loops and leaves 20 standing, while 5 is less than a pass and is raised to
    // 8 and 1 loop. Forward and backward adds B once more on the way back, 8 + 2 = 10. A range
    // from C to A counts the same as A to C. A single drawing uses the last-exposure alone, hence
    // 0 frames.
    const CountCase cases[] = {
        {"m_noneRadioButton", 0, 2, "2", "4", nullptr, nullptr, "8", "1"},
        {"m_continuousRadioButton", 0, 2, "2", "4", nullptr, nullptr, "8", "1"},
        {"m_continuousRadioButton", 0, 2, "2", "4", "3", nullptr, "24", "3"},
        {"m_continuousRadioButton", 0, 2, "2", "4", nullptr, "20", "20", "2"},
        {"m_continuousRadioButton", 0, 2, "2", "4", nullptr, "5", "8", "1"},
        {"m_forwardBackwardRadioButton", 0, 2, "2", "4", nullptr, nullptr, "10", "1"},
        {"m_forwardBackwardRadioButton", 0, 2, "2", "4", "2", nullptr, "20", "2"},
        {"m_continuousRadioButton", 2, 0, "2", "4", nullptr, nullptr, "8", "1"},
        {"m_continuousRadioButton", 1, 1, "3", "0", nullptr, nullptr, "0", "1"},
        {"m_noneRadioButton", 0, 1, "0", "0", nullptr, nullptr, "1", "1"},
    };
    for (const CountCase& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.mode << " " << c.from << "-" << c.to << " each " << c.each << " last " << c.last
                     << " loops " << (c.loopCount ? c.loopCount : "-") << " frames "
                     << (c.frameCount ? c.frameCount : "-"));
        auto dialog = Open();
        // Range, mode and exposures are set before the two counts, because the counts are worked
        // out from them.
        Control<QSlider>(*dialog, "m_fromSlider")->setValue(c.from);
        Control<QSlider>(*dialog, "m_toSlider")->setValue(c.to);
        ClickBox(Control<QRadioButton>(*dialog, c.mode));
        // Made a string so that the text is compared and not the pointers.
        const bool looping = std::string(c.mode) != "m_noneRadioButton";
        // Without looping there is nothing to repeat, so both counts are closed to typing; the
        // table types none for that mode.
        EXPECT_EQ(Control<QLineEdit>(*dialog, "m_loopCountEdit")->isEnabled(), looping);
        EXPECT_EQ(Control<QLineEdit>(*dialog, "m_frameCountEdit")->isEnabled(), looping);
        Enter(*dialog, "m_exposeEachEdit", c.each);
        Enter(*dialog, "m_exposeLastEdit", c.last);
        if (c.loopCount)
            Enter(*dialog, "m_loopCountEdit", c.loopCount);
        if (c.frameCount)
            Enter(*dialog, "m_frameCountEdit", c.frameCount);
        EXPECT_TRUE(dialog->IsVisible()) << "Return takes a field, it does not close the dialog";
        EXPECT_EQ(Shown(*dialog, "m_frameCountEdit").toStdString(), c.frames);
        EXPECT_EQ(Shown(*dialog, "m_loopCountEdit").toStdString(), c.loops);
        // An each-exposure of 0 is raised to 1, whereas the last-exposure may stay 0. That is why
        // the last case of the table gives 1 + 0 = 1 frame.
        EXPECT_EQ(Shown(*dialog, "m_exposeEachEdit"),
                  std::string(c.each) == "0" ? QStringLiteral("1") : QString::fromUtf8(c.each));
    }
}

// With one drawing a pass is the last-exposure alone, so 0 makes a pass of no frames. A frame
// count cannot be divided by that: the loops must show 0 and OK must stay off until the pass has a
// length.
TEST_F(AdvancedColumnate, one_drawing_exposed_for_no_frame_gives_no_loops_and_no_ok)
{
    Element({"A"});
    auto dialog = Open();
    ClickBox(Control<QRadioButton>(*dialog, "m_continuousRadioButton"));
    Enter(*dialog, "m_exposeLastEdit", "0");
    EXPECT_FALSE(OKEnabled(*dialog));
    Enter(*dialog, "m_frameCountEdit", "10");
    EXPECT_EQ(Shown(*dialog, "m_loopCountEdit"), QStringLiteral("0"));
    // The typed frames are kept although no loop fits, so that they count again once the exposure
    // changes.
    EXPECT_EQ(Shown(*dialog, "m_frameCountEdit"), QStringLiteral("10"));
    EXPECT_FALSE(OKEnabled(*dialog));
    ClickBox(Control<QRadioButton>(*dialog, "m_forwardBackwardRadioButton"));
    EXPECT_EQ(Shown(*dialog, "m_loopCountEdit"), QStringLiteral("0"));
    EXPECT_FALSE(OKEnabled(*dialog));
    Enter(*dialog, "m_exposeLastEdit", "3");
    EXPECT_TRUE(OKEnabled(*dialog));
    // The 10 frames typed earlier now hold 10 / 3 = 3 whole passes; one drawing gains no frames on
    // the way back.
    EXPECT_EQ(Shown(*dialog, "m_loopCountEdit"), QStringLiteral("3"));
}

// Both ends start on the first drawing. A name typed in the wrong case moves the slider and is
// rewritten as the drawing spells it.
TEST_F(AdvancedColumnate, names_are_found_without_case_and_an_unknown_one_is_reported)
{
    Element({"A", "B", "C"});
    auto dialog = Open();
    EXPECT_EQ(Shown(*dialog, "m_fromNameEdit"), QStringLiteral("A"));
    EXPECT_EQ(Shown(*dialog, "m_toNameEdit"), QStringLiteral("A"));
    EXPECT_EQ(Control<QLabel>(*dialog, "m_fromMediaLabel")->text(), QStringLiteral("E"));
    EXPECT_EQ(Control<QSlider>(*dialog, "m_toSlider")->maximum(), 2);
    Enter(*dialog, "m_toNameEdit", "c");
    EXPECT_EQ(Control<QSlider>(*dialog, "m_toSlider")->value(), 2);
    EXPECT_EQ(Shown(*dialog, "m_toNameEdit"), QStringLiteral("C"));
    // Three drawings with the exposures the dialog opens with, one frame for each.
    EXPECT_EQ(Shown(*dialog, "m_frameCountEdit"), QStringLiteral("3"));
    EXPECT_TRUE(m_boxes->boxes.empty());
    Enter(*dialog, "m_fromNameEdit", "Z");
    ASSERT_EQ(m_boxes->boxes.size(), 1u);
    EXPECT_EQ(m_boxes->boxes.front().text.utf8(), Text("IDS_ELEMENT_INFO_NOT_FOUND"));
    // The slider stays where it was after the unknown name.
    EXPECT_EQ(Control<QSlider>(*dialog, "m_fromSlider")->value(), 0);
}

TEST_F(AdvancedColumnate, the_previews_show_the_first_and_the_last_drawing)
{
    Element({"A", "B", "C"});
    auto dialog = Open();
    auto* from = Control<QLabel>(*dialog, "m_fromPreviewLabel");
    auto* to = Control<QLabel>(*dialog, "m_toPreviewLabel");
    // Reads the middle of the label's picture, where the drawing's flat grey lies.
    auto centre = [](const QLabel* label) {
        const QImage image = label->pixmap().toImage();
        return qGray(image.pixel(image.width() / 2, image.height() / 2));
    };
    // Reads a pixel near the edge, which the drawing does not cover.
    auto corner = [](const QLabel* label) { return QColor(label->pixmap().toImage().pixel(1, 1)); };
    // Stops here on an empty pixmap, whose image has no pixel to read.
    ASSERT_FALSE(from->pixmap().isNull());
    ASSERT_FALSE(to->pixmap().isNull());
    EXPECT_EQ(centre(from), 0);
    EXPECT_EQ(centre(to), 0);
    Control<QSlider>(*dialog, "m_toSlider")->setValue(2);
    EXPECT_EQ(Shown(*dialog, "m_toNameEdit"), QStringLiteral("C"));
    // C was filled with 200; the tolerance of 2 leaves room for rounding when the picture is
    // scaled.
    EXPECT_NEAR(centre(to), 200, 2);
    // Moving one slider must not redraw the other preview with its drawing.
    EXPECT_EQ(centre(from), 0);
    Control<QSlider>(*dialog, "m_fromSlider")->setValue(1);
    EXPECT_NEAR(centre(from), 100, 2);
    EXPECT_EQ(corner(from), from->palette().color(QPalette::Window)) << "drawn over the label's colour";
}

// With no drawing there is no range to lay out, so all inputs are off and the dialog can be left
// by Cancel, with result 0.
TEST_F(AdvancedColumnate, an_element_without_drawings_leaves_only_cancel)
{
    Element({});
    auto dialog = Open();
    for (const char* name : {"m_fromSlider", "m_toSlider", "m_fromNameEdit", "m_toNameEdit",
                             "m_exposeEachEdit", "m_exposeLastEdit", "m_loopCountEdit", "m_frameCountEdit",
                             "m_noneRadioButton", "m_continuousRadioButton", "m_forwardBackwardRadioButton",
                             "m_overwriteRadioButton", "m_insertRadioButton"})
        EXPECT_FALSE(Control<QWidget>(*dialog, name)->isEnabled()) << name;
    EXPECT_FALSE(OKEnabled(*dialog));
    // The label stays empty even though the element itself has a name.
    EXPECT_TRUE(Control<QLabel>(*dialog, "m_fromMediaLabel")->text().isEmpty());
    auto* cancel = Control<UI_OKCancelButtons>(*dialog, "m_OKCancelButtons")->getCancelButton();
    EXPECT_TRUE(cancel->isEnabled());
    QTest::mouseClick(cancel, Qt::LeftButton);
    EXPECT_EQ(dialog->GetResult(), 0);
}

TEST_F(AdvancedColumnate, ok_lays_the_drawings_out_as_one_undo_step)
{
    AS_VectorGraphicLevelObj* level = Element({"A", "B", "C"});
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    // Counted after the element is built, so that the difference is the dialog's work alone.
    const std::size_t before = undo.GetUndoCount();
    auto dialog = Open();
    Control<QSlider>(*dialog, "m_toSlider")->setValue(2);
    ClickBox(Control<QRadioButton>(*dialog, "m_continuousRadioButton"));
    Enter(*dialog, "m_exposeEachEdit", "2");
    Enter(*dialog, "m_exposeLastEdit", "3");
    Enter(*dialog, "m_loopCountEdit", "2");
    PressOK(*dialog);
    EXPECT_EQ(dialog->GetResult(), 1);
    ASSERT_EQ(undo.GetUndoCount(), before + 1);
    const DopeSheetDrawingId a = m_drawings[0], b = m_drawings[1], c = m_drawings[2];
    // A pass is 2 + 2 + 3 = 7 frames, A and B held for two and C for three; two loops fill frames
    // 0 to 13.
    const std::vector<DopeSheetDrawingId> expected = {a, a, b, b, c, c, c, a, a, b, b, c, c, c};
    std::vector<DopeSheetDrawingId> cells;
    for (unsigned int frame = 0; frame < expected.size(); ++frame)
        cells.push_back(level->GetCellDrawingId(frame));
    EXPECT_EQ(cells, expected);
    ASSERT_TRUE(undo.Undo());
    // Element exposes nothing, so once the single step is undone frame 1 no longer shows A.
    EXPECT_NE(level->GetCellDrawingId(1), a);
}

} // namespace
