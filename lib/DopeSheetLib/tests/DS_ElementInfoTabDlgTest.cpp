// The cells panel over a real scene and the program's position: labels and
// fields by selection, relabelling by name and by slider (a drag one undo
// step), the refusal of an unknown name, the preview rendered once per
// stamp, and the slider's tick interval.

#include "DS_ElementInfoTabDlg.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "DS_DialogFixture.h"
#include "DS_TestElements.h"
#include "GUT_Document.h"
#include "UT_UndoRedoManager.h"

#include <QLabel>
#include <QLineEdit>
#include <QSlider>

#include <memory>
#include <string>

namespace {

// Drives the panel the way the program does, through the shared position object, and reads the
// result from the widgets, the cells and the undo count. A test first builds its elements, then
// calls Open, which ties the global position object to the scene and creates the panel, and then
// At, which moves the position and refreshes the panel. At uses the panel without a check, so Open
// has to come first.
class CellsPanel : public DS_DialogFixture
{
protected:
    void SetUp() override
    {
        DS_DialogFixture::SetUp();
        DS_RemoveAllElements(m_scene);
        m_document.SetAnimationSet(&m_project);
    }
    void TearDown() override
    {
        // The panel lets go of the document while document and scene still exist, and is gone
        // before the base fixture takes the scene down. It is null here when a test ended before
        // Open created it.
        if (m_panel)
            m_panel->Initialize(nullptr);
        m_panel.reset();
        DS_DialogFixture::TearDown();
    }
    // Gives one drawing name per frame from frame 0, so {"1", "1", "2"} reads back through Cells
    // as "112". An empty list makes an element without drawings.
    AS_VectorGraphicLevelObj* Element(const char* name, std::initializer_list<const char*> cells)
    {
        return DS_AddTestElement(m_scene, name, cells, true);
    }
    // The position object works with column indices, not level ids, so the index is looked up
    // afresh at each use and stays right when a test adds another element.
    AS_COVisIdx Column(const AS_DopeSheetLevelObj* level) const
    {
        return m_scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline,
                                                                      level->GetLevelId());
    }
    void Open()
    {
        // The position object is global and outlives a single test, so it is tied to this test's
        // scene before the panel is created and can read it.
        AS_GlobalCellIteratorObservable.Initialize(m_scene, m_scene->GetSPCompositionOrder());
        m_panel.reset(DS_ElementInfoTabDlg::LoadFromForm(nullptr));
        ASSERT_NE(m_panel, nullptr) << "the form's top widget is the panel";
        EXPECT_EQ(m_panel->objectName(), QStringLiteral("DS_ElementInfoTabDlg"));
        m_panel->FinishCreate();
        m_panel->Initialize(&m_document);
        m_panel->resize(200, 320);
        m_panel->show();
        // The wait matters for the preview: a hidden panel renders nothing, so render counts mean
        // something only once the window is up.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(m_panel.get()));
    }
    // The program's position on one cell, or a range of one column.
    void At(const AS_DopeSheetLevelObj* level, int frame, int last = -1)
    {
        // The current position is set before the selection because SetSelectionToCurrentPos takes
        // its cell from it. Frames count from 0 here and from 1 in the labels, so At(level, 1, 3)
        // shows as "Frames 2 to 4".
        AS_GlobalCellIteratorObservable.SetCurrentPos(frame, Column(level));
        if (last >= 0)
            AS_GlobalCellIteratorObservable.SetSelection(frame, Column(level), last, Column(level));
        else
            AS_GlobalCellIteratorObservable.SetSelectionToCurrentPos();
        m_panel->Refresh();
    }
    // Writes one character per frame, with a dot where the cell has no drawing. The string lines
    // up with the frames only as long as the drawing names are one character long.
    std::string Cells(const AS_VectorGraphicLevelObj* level, int count) const
    {
        std::string text;
        for (int frame = 0; frame < count; ++frame) {
            const AS_DopeSheetDrawingObj* drawing =
                level->GetDrawing(level->GetCellDrawingId(unsigned(frame)));
            text += drawing ? drawing->GetNameSuffix().utf8() : std::string(".");
        }
        return text;
    }
    // Finds a widget by its object name in the form, so renaming one there breaks these tests.
    // EXPECT is used because ASSERT cannot stand in a function that returns a value.
    template <class T> T* Child(const char* name) const
    {
        T* child = m_panel->findChild<T*>(QString::fromUtf8(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }
    QString Label(const char* name) const { return Child<QLabel>(name)->text(); }
    // Return ends the edit, and the tests check the cells straight after it.
    void Type(const QString& text)
    {
        QLineEdit* field = Child<QLineEdit>("drawingName");
        TypeInto(field, text);
        QTest::keyClick(field, Qt::Key_Return);
    }
    UT_UndoRedoManager& Undo() const { return *m_project.GetUndoRedoManager(); }

    GUT_Document m_document;
    std::unique_ptr<DS_ElementInfoTabDlg> m_panel;
};

TEST_F(CellsPanel, a_cell_in_an_exposure_shows_its_frames_and_typing_relabels_them)
{
    AS_VectorGraphicLevelObj* level = Element("E", {"1", "1", "1", "1", "1", "1", "2", "3", "4", "5"});
    Open();
    // Frame 2 lies inside the exposure of "1" on frames 0 to 5. The panel covers the part from the
    // current cell to the end of the exposure, so the label runs from 3 to 6 and not from 1.
    At(level, 2);
    EXPECT_EQ(Label("elementName"), QStringLiteral("E"));
    EXPECT_EQ(Label("frameNb"), QStringLiteral("Frames 3 to 6"));
    EXPECT_EQ(Child<QLineEdit>("drawingName")->text(), QStringLiteral("1"));
    // The list opens with an empty name for the empty cell, so slider value 0 means no drawing and
    // value n is entry n: six entries give a maximum of 5.
    EXPECT_EQ(m_panel->GetDrawingNames(),
              (std::vector<UT_String>{UT_String(), UT_String("1"), UT_String("2"), UT_String("3"),
                                      UT_String("4"), UT_String("5")}));
    QSlider* slider = Child<QSlider>("slider");
    EXPECT_TRUE(slider->isEnabled());
    EXPECT_EQ(slider->maximum(), 5);
    EXPECT_EQ(slider->value(), 1);

    const std::size_t steps = Undo().GetUndoCount();
    Type(QStringLiteral("3"));
    // Only frames 2 to 5 change: "11" stays, four cells become "3", and "2345" follows untouched.
    EXPECT_EQ(Cells(level, 10), "1133332345");
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    EXPECT_EQ(slider->value(), 3);
    ExpectRefused(nullptr);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Cells(level, 10), "1111112345");

    // One cell alone, and a range of frames.
    At(level, 7);
    EXPECT_EQ(Label("frameNb"), QStringLiteral("Frame 8"));
    At(level, 1, 3);
    EXPECT_EQ(Label("frameNb"), QStringLiteral("Frames 2 to 4"));
    // An empty name clears cells. With a range selected it applies to frames 1 to 3 alone, so
    // frames 4 and 5 of the same exposure keep their "1".
    Type(QString());
    EXPECT_EQ(Cells(level, 10), "1...112345");
}

TEST_F(CellsPanel, an_unknown_name_warns_and_comes_back)
{
    AS_VectorGraphicLevelObj* level = Element("E", {"1", "1", "2"});
    Open();
    At(level, 0);
    const std::size_t steps = Undo().GetUndoCount();
    Type(QStringLiteral("zz"));
    ExpectRefused("IDS_ELEMENT_INFO_NOT_FOUND");
    EXPECT_EQ(Child<QLineEdit>("drawingName")->text(), QStringLiteral("1"));
    EXPECT_EQ(Cells(level, 3), "112");
    // A refused name must leave no undo step behind, or the user would undo something that never
    // happened.
    EXPECT_EQ(Undo().GetUndoCount(), steps);
}

TEST_F(CellsPanel, a_slider_drag_is_one_undo_step)
{
    AS_VectorGraphicLevelObj* level = Element("E", {"1", "1", "2", "3", "4", "5"});
    Open();
    At(level, 0);
    QSlider* slider = Child<QSlider>("slider");
    const std::size_t steps = Undo().GetUndoCount();
    // Marking the slider as held down turns the value changes below into one drag instead of four
    // separate edits.
    slider->setSliderDown(true);
    for (int value = 2; value <= 5; ++value) {
        slider->setValue(value);
        EXPECT_EQ(Child<QLineEdit>("drawingName")->text(), QString::number(value));
    }
    EXPECT_EQ(Cells(level, 6), "552345"); // live while dragged
    EXPECT_EQ(Undo().GetUndoCount(), steps);
    // Letting go is what records the step. The undo below returns to "112345", the state before
    // the drag, and not to the last value passed on the way.
    slider->setSliderDown(false);
    EXPECT_EQ(Cells(level, 6), "552345");
    EXPECT_EQ(Undo().GetUndoCount(), steps + 1);
    ASSERT_TRUE(Undo().Undo());
    EXPECT_EQ(Cells(level, 6), "112345");
}

TEST_F(CellsPanel, two_columns_or_a_sound_disable_the_fields)
{
    AS_VectorGraphicLevelObj* level = Element("E", {"1", "1"});
    AS_VectorGraphicLevelObj* other = Element("F", {"1"});
    auto* sound = AS_SoundLevel::BuildLevel(UT_String("S"), m_scene->GetNextLevelId());
    m_scene->AddLevel(sound);
    Open();
    At(level, 0);
    // Checked as enabled first, so that the disabled state below is known to come from the
    // selection and not from a panel that never enabled its fields.
    EXPECT_TRUE(Child<QLineEdit>("drawingName")->isEnabled());
    AS_GlobalCellIteratorObservable.SetSelection(0, Column(level), 1, Column(other));
    m_panel->Refresh();
    EXPECT_FALSE(Child<QLineEdit>("drawingName")->isEnabled());
    EXPECT_FALSE(Child<QSlider>("slider")->isEnabled());
    EXPECT_TRUE(Label("elementName").isEmpty());
    EXPECT_TRUE(Label("frameNb").isEmpty());
    At(sound, 0);
    EXPECT_FALSE(Child<QLineEdit>("drawingName")->isEnabled());
    EXPECT_TRUE(Label("elementName").isEmpty());
}

// The empty name is always in the list: one drawing gives two entries and a maximum of 1, no
// drawing leaves one entry and a maximum of 0, where there is nothing to slide to.
TEST_F(CellsPanel, one_drawing_gives_two_entries_none_gives_a_disabled_slider)
{
    AS_VectorGraphicLevelObj* one = Element("One", {"1"});
    AS_VectorGraphicLevelObj* none = Element("None", {});
    Open();
    At(one, 0);
    EXPECT_EQ(m_panel->GetDrawingNames().size(), 2U);
    EXPECT_TRUE(Child<QSlider>("slider")->isEnabled());
    EXPECT_EQ(Child<QSlider>("slider")->maximum(), 1);
    At(none, 0);
    EXPECT_EQ(m_panel->GetDrawingNames().size(), 1U);
    EXPECT_FALSE(Child<QSlider>("slider")->isEnabled());
    EXPECT_EQ(Child<QSlider>("slider")->maximum(), 0);
}

TEST_F(CellsPanel, the_preview_renders_again_only_on_a_new_stamp)
{
    AS_VectorGraphicLevelObj* level = Element("E", {"1", "2"});
    Open();
    At(level, 0);
    m_panel->UpdatePreview();
    const int renders = m_panel->GetPreviewRenderCount();
    // Opening and refreshing may already have rendered, so the count is only known to be at least
    // 1, and later checks compare with this value.
    EXPECT_GE(renders, 1);
    const QImage picture = Child<QLabel>("preview")->pixmap().toImage();
    ASSERT_EQ(picture.size(), QSize(128, 128));
    EXPECT_GT(QColor(picture.pixel(64, 64)).red(), 200);
    EXPECT_LT(QColor(picture.pixel(64, 64)).blue(), 60);
    m_panel->UpdatePreview();
    EXPECT_EQ(m_panel->GetPreviewRenderCount(), renders);
    // Gives the drawing a new stamp without changing its picture, which shows that the stamp and
    // not the content decides on a new render.
    m_panel->GetDrawing()->GetDrawingObj()->UpdateModificationFlags();
    m_panel->UpdatePreview();
    EXPECT_EQ(m_panel->GetPreviewRenderCount(), renders + 1);
    // Hidden, nothing is rendered.
    m_panel->GetDrawing()->GetDrawingObj()->UpdateModificationFlags();
    m_panel->hide();
    m_panel->UpdatePreview();
    EXPECT_EQ(m_panel->GetPreviewRenderCount(), renders + 1);
}

TEST(CellsPanelSlider, tick_interval_by_width)
{
    const struct
    {
        // The expected values fit maximum / (width / 8) + 1 in whole numbers: 100 and 80 give 100
        // / 10 + 1 = 11, and 5 and 8 give 5 / 1 + 1 = 6. Below a width of 8 the divisor would be
        // 0, and the interval is 1.
        int maximum, width, interval;
    } cases[] = {{5, 0, 1}, {5, 7, 1}, {5, 8, 6}, {5, 80, 1}, {100, 80, 11}, {0, 200, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(DS_ElementInfoTabDlg::TickInterval(c.maximum, c.width), c.interval)
            << c.maximum << " " << c.width;
}

} // namespace
