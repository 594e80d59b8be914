// The dope-sheet controller: the panes it builds, the program's selection
// kept equal to the grid's both ways, the grid rebuilt from the model's
// notifications, grid events carried into the project, and the thumbnail
// refresh.

#include "DS_DopeSheetViewImpl.h"
#include "AS_BitmapLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCellIterator.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "AS_TestTemplateLibrary.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CM_GradientData.h"
#include "CM_SingleVersionColor.h"
#include "CThumbnail.h"
#include "CZQVListBox.h"
#include "DC_StartUpLinks.h"
#include "DD_DragFile.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragObject.h"
#include "DS_ButtonBar.h"
#include "DS_DopeSheetGrid.h"
#include "DS_RefreshThumbSys.h"
#include "DS_TestElements.h"
#include "GR_BitmapDrawingObj.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_VectorDrawingObj.h"
#include "MMX_SoundBuffer.h"
#include "MMX_TestWave.h"
#include "PR_TestStore.h"
#include "PR_UserColorSettings.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"
#include "VectorModelTestUtil.h"
#include <QTest>

#include <QBuffer>
#include <QImage>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QScrollBar>
#include <QSplitter>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Counts what the program-wide cell iterator tells its observers. It registers for exactly its own
// lifetime: the iterator is global and outlives each test, so an observer left behind would be
// called after its stack frame is gone. Where a test creates it decides which notifications are
// counted.
class IteratorTold : public AS_CellIteratorObserverInterface
{
public:
    IteratorTold() { AS_GlobalCellIteratorObservable.AddObserver(this); }
    ~IteratorTold() override { AS_GlobalCellIteratorObservable.RemoveObserver(this); }
    void OnUpdateCellIterator(const AS_CellIteratorObserverData&) override { ++count; }
    int count = 0;
};

// The cells of an element by drawing name, "." for an empty cell.
std::string CellsOf(const AS_VectorGraphicLevelObj* level, int count)
{
    // Names are joined without a separator, so the text reads clearly only with one-character
    // names. "112.3" means drawing 1 at frames 0 and 1, drawing 2 at frame 2, nothing at frame 3
    // and drawing 3 at frame 4.
    std::string text;
    for (int frame = 0; frame < count; ++frame) {
        const AS_DopeSheetDrawingObj* drawing = level->GetDrawing(static_cast<unsigned>(frame));
        text += drawing ? drawing->GetNameSuffix().ToQString().toStdString() : std::string(".");
    }
    return text;
}

// A project with one scene of three elements, and a controller built over it. The elements are
// added as A, B, C but stand in the columns as C, B, A, so C is column 0 and A column 2. Tests act
// through the grid's PX... methods, the global cell iterator or a notification, and then check the
// other side.
class DopeSheetController : public PR_TestStore
{
protected:
    // The order matters. The project becomes current first, the elements and the iterator are
    // ready next, and the window is set before CreateDopeSheetView. The view is built last, so it
    // shows three columns without the fixture sending a notification.
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&m_project);
        m_scene = m_project.GetCurrentDopeSheet();
        // Clears whatever the empty project brought along, so the counts and column numbers in the
        // tests depend on A, B and C alone.
        DS_RemoveAllElements(m_scene);
        // Many expected values rest on these cells. The last used frame of the scene is 4, A has
        // three distinct drawings because 1 is held for two frames, and with B's x that makes four
        // drawings in all.
        m_a = DS_AddTestElement(m_scene, "A", {"1", "1", "2", "", "3"}, true);
        m_b = DS_AddTestElement(m_scene, "B", {"x"}, true);
        m_c = DS_AddTestElement(m_scene, "C", {}, false);
        m_project.SetCurrentDopeSheet(m_scene->GetDopeSheetId());
        // The iterator is a global that keeps its state from one test to the next, so it is
        // pointed at this test's scene before anything reads it.
        AS_GlobalCellIteratorObservable.Initialize(m_scene, m_scene->GetSPCompositionOrder());
        m_window.resize(600, 400);
        m_controller = std::make_unique<DS_DopeSheetViewImpl>();
        m_controller->SetMainWindow(&m_window);
        // The window refreshes the grid selection later; here at once.
        m_controller->SetDeferredSelectionUpdate([this](bool full) { m_controller->UpdateSelection(full); });
        m_controller->CreateDopeSheetView();
    }
    void TearDown() override
    {
        // The controller goes first, while the project it is registered with is still alive and
        // still current. The base fixture is taken down last, the reverse of SetUp.
        m_controller.reset();
        CAnimationSetObj::MakeCurrent(nullptr);
        PR_TestStore::TearDown();
    }
    DS_DopeSheetGrid& Grid() const { return *m_controller->GetGrid(); }
    // Looks the column up in the composition order on each call. A result kept across a reorder, a
    // hide or a removal may name another element, so tests ask again after such a step.
    AS_COVisIdx Column(const AS_DopeSheetLevelObj* level) const
    {
        return m_scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eDopeSheet,
                                                                      level->GetLevelId());
    }
    // Sends a model notification by hand, without changing the model. A test can therefore
    // announce something the scene does not show, such as removed ids of elements that are still
    // there, and see which of the two the controller follows.
    void Tell(int subject, AS_DopeSheetUpdateData::enNotifKind kind, CDopeSheetObj* scene,
              std::vector<DopeSheetLevelId> removed = {})
    {
        AS_DopeSheetUpdateData data;
        data.subject = subject;
        data.kind = kind;
        data.scene = scene;
        data.levelIds = std::move(removed);
        m_project.GetDopeSheetNotifProxy()->UpdateAllObserver(nullptr, data);
    }

    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    // The three element pointers are only borrowed: the fixture never deletes them, and they are
    // good only as long as the elements exist in m_scene.
    AS_VectorGraphicLevelObj* m_a = nullptr;
    AS_VectorGraphicLevelObj* m_b = nullptr;
    AS_VectorGraphicLevelObj* m_c = nullptr;
    QMainWindow m_window;
    // Declared last, so even without the reset in TearDown it would be destroyed before the window
    // and the project it works on.
    std::unique_ptr<DS_DopeSheetViewImpl> m_controller;
};

TEST_F(DopeSheetController, builds_the_panes_and_mirrors_the_scene)
{
    // The splitters are found by object name, so these two names are part of what the controller
    // has to provide; renaming one makes the lookup return null.
    auto* vertical = m_window.findChild<QSplitter*>(QStringLiteral("verticalSplitter"));
    auto* horizontal = m_window.findChild<QSplitter*>(QStringLiteral("horizontalSplitter"));
    ASSERT_NE(vertical, nullptr);
    ASSERT_NE(horizontal, nullptr);
    EXPECT_EQ(m_window.centralWidget(), vertical);
    EXPECT_EQ(horizontal->widget(0), &Grid());
    EXPECT_EQ(horizontal->widget(1), m_controller->GetElementList());
    EXPECT_FALSE(m_controller->GetButtonBar()->isMovable());
    EXPECT_TRUE(m_controller->GetElementList()->isHidden()) << "hidden unless the preference shows it";
    EXPECT_TRUE(m_controller->IsRegistered());

    EXPECT_EQ(Grid().numCols(), 3);
    // The row count is the last used frame plus a hundred spare rows, here 104. The longest
    // element decides: A reaches frame 4, B only frame 0, and C has no cells.
    EXPECT_EQ(Grid().numRows(), 4 + 100) << "the last cell is at frame 4";
    EXPECT_EQ(m_controller->GetElementList()->count(), 3);
    EXPECT_EQ(m_controller->Rules().GetVisibleNumber(), 3);
    EXPECT_EQ(m_controller->Rules().GetNumberOfElements(), 3);
}

TEST_F(DopeSheetController, grid_selection_becomes_the_programs_clamped_to_the_columns)
{
    IteratorTold told;
    // Columns past the last and a row above the first.
    const QItemSelection range(Grid().GetModel()->index(0, 1), Grid().GetModel()->index(3, 2));
    // The current cell is set with NoUpdate, so moving it does not touch the selection; the range
    // is then selected on its own. A model index takes the row first: rows are frames and columns
    // are visible elements, so this is frame 2 in column 1.
    Grid().selectionModel()->setCurrentIndex(Grid().GetModel()->index(2, 1), QItemSelectionModel::NoUpdate);
    Grid().selectionModel()->select(range, QItemSelectionModel::ClearAndSelect);
    // The grid's event is raised by hand; this call carries the grid's selection into the global
    // iterator.
    Grid().PXGSelectionChange(nullptr);
    // Only a lower bound: the number of notifications one selection change may cause is left open.
    EXPECT_GE(told.count, 1);
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    EXPECT_FALSE(cells.IsWholeLevels());
    // Rows 0 to 3 and columns 1 to 2 arrive unchanged as frames and visible indices. They cover
    // four of the 104 rows, which is why the selection does not count as whole elements.
    EXPECT_EQ(cells.GetTopLeft().frame, 0);
    EXPECT_EQ(cells.GetTopLeft().index, 1);
    EXPECT_EQ(cells.GetBottomRight().frame, 3);
    EXPECT_EQ(cells.GetBottomRight().index, 2);
    EXPECT_EQ(cells.GetCurrentFrame(), 2);
    EXPECT_EQ(cells.GetCurrentLevelIdx(AS_COVisIdx::eDopeSheet).index, 1);

    Grid().clearSelection();
    // With the earlier range cleared, every row of one column is selected, and that is what turns
    // a block of cells into a selection of the element itself.
    Grid().selectColumn(0);
    Grid().PXGSelectionChange(nullptr);
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsWholeLevels()) << "a whole column selects the element";
}

TEST_F(DopeSheetController, programs_selection_is_mirrored_into_the_grid_without_events)
{
    IteratorTold told;
    // The arguments are top frame, left column, bottom frame, right column. B has to come first,
    // because the order here follows the columns and not the order in which the elements were
    // added.
    AS_GlobalCellIteratorObservable.SetSelection(1, Column(m_b), 2, Column(m_a)); // B lies left of A
    AS_GlobalCellIteratorObservable.SetCurrentPos(2, Column(m_b));
    AS_CellIteratorObserverData data;
    // Setting the selection and the position tells nobody; the grid follows only on this call. The
    // count of exactly 1 checked below therefore covers both the silent setters and the silent
    // mirroring.
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
    const int a = Column(m_a).index, b = Column(m_b).index;
    for (int row : {1, 2})
        for (int column : {a, b})
            EXPECT_TRUE(Grid().IsSelected(row, column)) << row << "," << column;
    // Row 3 is the first row below the block, so this catches a bottom frame that is off by one.
    EXPECT_FALSE(Grid().IsSelected(3, a));
    EXPECT_EQ(Grid().currentIndex().row(), 2);
    EXPECT_EQ(Grid().currentIndex().column(), b);
    EXPECT_EQ(told.count, 1) << "mirroring raises no selection change back";

    // A position without a column keeps the scroll and leaves no current cell.
    Grid().verticalScrollBar()->setValue(3);
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    // Index -1 stands for no column. UpdateSelection is then called directly, because the setters
    // alone do not reach the grid.
    AS_GlobalCellIteratorObservable.SetCurrentPos(0, AS_COVisIdx(AS_COVisIdx::eDopeSheet, -1));
    m_controller->UpdateSelection(true);
    EXPECT_FALSE(Grid().currentIndex().isValid());
    EXPECT_EQ(Grid().verticalScrollBar()->value(), 3);
    EXPECT_TRUE(Grid().selectionModel()->selectedIndexes().isEmpty());
}

// Playback moves only the program's frame: each shown frame becomes the
// grid's one chosen cell, kept in view, without a selection told back.
TEST_F(DopeSheetController, playback_ticks_move_the_grids_cell_with_the_frame)
{
    // The window has to be shown for the viewport and the cell rectangles to have the real
    // geometry that the visibility check compares.
    m_window.show();
    AS_GlobalCellIteratorObservable.SetSelection(1, Column(m_b), 2, Column(m_a)); // B lies left of A
    AS_GlobalCellIteratorObservable.SetCurrentPos(1, Column(m_b));
    // An ordinary update first, so the grid starts with the block of two frames by two columns
    // selected and the ticks have something to replace.
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, AS_CellIteratorObserverData());
    const int b = Column(m_b).index;
    // Created only after the update above, so its count starts with the ticks.
    IteratorTold told;
    // Frame 2 lies inside the program's selection, frame 3 just below it, and frame 60 far enough
    // down to make the grid scroll, yet still within its 104 rows.
    for (const int frame : {2, 3, 60}) {
        SCOPED_TRACE(frame);
        AS_GlobalCellIteratorObservable.SetCurrentFrame(frame);
        AS_CellIteratorObserverData tick;
        // The kind makes the difference: a plain update would mirror the whole selection again,
        // while a playback tick leaves one selected cell in the grid.
        tick.kind = AS_CellIteratorObserverData::ePlaybackTick;
        AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, tick);
        EXPECT_EQ(Grid().currentIndex().row(), frame);
        EXPECT_EQ(Grid().currentIndex().column(), b);
        EXPECT_EQ(Grid().selectionModel()->selectedIndexes().size(), 1);
        EXPECT_TRUE(Grid().IsSelected(frame, b));
        EXPECT_TRUE(Grid().viewport()->rect().intersects(Grid().visualRect(Grid().currentIndex())))
            << "the playing frame is out of view";
    }
    EXPECT_EQ(told.count, 3) << "only the ticks were told";
    const AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    // During playback grid and program differ on purpose: the grid shows one cell at the playing
    // frame, while the program keeps frames 1 to 2 for when playback ends.
    EXPECT_EQ(cells.GetTopLeft().frame, 1) << "the program's selection stays";
    EXPECT_EQ(cells.GetBottomRight().frame, 2);
}

TEST_F(DopeSheetController, rows_grow_by_the_cell_range_and_never_shrink)
{
    struct Case
    {
        int range, rows, expected;
    };
    // The ranges grow: each case only adds cells.
    for (const Case& c : {Case{50, 200, 200}, Case{150, 200, 250}, Case{300, 200, 400}}) {
        // The last argument is a number of cells, and frames start at 0, so range + 1 cells end
        // exactly at the frame named range.
        m_c->SetCellDrawingId(m_c->CreateDrawing(), 0, c.range + 1); // the last cell at frame range
        // SetNumRows itself can lower the count, as it does here from 250 back to 200; the rule of
        // never shrinking belongs to UpdateGrid.
        Grid().SetNumRows(c.rows);
        m_controller->UpdateGrid();
        EXPECT_EQ(Grid().numRows(), c.expected) << c.range;
    }
    // With 120 rows the last is row 119, so frame 120 is the first one past the end. The result is
    // 120 + 100 = 220 and not 400, although C has cells up to frame 300: this path extends the
    // present count and does not look at the cell range.
    Grid().SetNumRows(120);
    AS_GlobalCellIteratorObservable.SetCurrentPos(120, Column(m_a));
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, AS_CellIteratorObserverData{});
    EXPECT_EQ(Grid().numRows(), 220) << "reaching the last row adds a hundred";
}

TEST_F(DopeSheetController, notifications_update_by_subject_and_kind)
{
    using D = AS_DopeSheetUpdateData;
    // A removal lowers the column count at once.
    Tell(D::eLevelSubject, D::eLevelsRemoved, m_scene,
         {m_a->GetLevelId(), m_b->GetLevelId(), m_c->GetLevelId()});
    EXPECT_EQ(Grid().numCols(), 0);
    EXPECT_EQ(m_controller->GetElementList()->count(), 0);
    // Other scenes are ignored; the notice before a scene change too.
    auto* other = new CDopeSheetObj;
    other->Initialize(m_project.GetNextDopeSheetId(), UT_String("Other"), m_project.GetMainPaletteList());
    m_project.AddDopeSheet(other, -1);
    Tell(D::eLevelSubject, D::eLevelCreated, other);
    EXPECT_EQ(Grid().numCols(), 0);
    Tell(D::eSceneSubject, D::eBeforeCurrentDopeSheetChanged, m_scene);
    EXPECT_EQ(Grid().numCols(), 0);
    // Elements created in this scene bring the columns back.
    Tell(D::eLevelSubject, D::eLevelCreated, m_scene);
    EXPECT_EQ(Grid().numCols(), 3);
    EXPECT_EQ(m_controller->GetElementList()->count(), 3);
}

TEST_F(DopeSheetController, column_widths_and_display_switches_go_to_the_project)
{
    PR_UserColorSettings* settings = m_project.GetTimelineSettings();
    const int column = Column(m_b).index;
    // The width makes a round trip: the grid event stores it in the project's settings under the
    // element, and UpdateOneElement below reads it from there back into the column.
    Grid().PXGChangeColumnSize(nullptr, AS_COVisIdx(AS_COVisIdx::eDopeSheet, column), 140);
    EXPECT_EQ(settings->GetColumnWidth(*m_b), 140u);
    m_controller->UpdateOneElement(m_b);
    EXPECT_EQ(Grid().columnWidth(column), 140);
    m_controller->ResetWidth();
    EXPECT_EQ(settings->GetColumnWidth(*m_b), PR_UserColorSettings::kDefaultWidth);

    // The switches are toggles, so the test compares with the state it finds and does not rely on
    // a default.
    const bool names = Grid().GetShowLevelName();
    m_controller->DopeSheetShowLevelName();
    EXPECT_EQ(Grid().GetShowLevelName(), !names);
    EXPECT_EQ(settings->GetShowNames(), !names);
    // The change has to mark the settings as modified too, not only alter the value.
    EXPECT_TRUE(settings->IsModified());
    const bool bars = Grid().GetShowTimingAsBar();
    m_controller->DopeSheetExposureWithText();
    EXPECT_EQ(Grid().GetShowTimingAsBar(), !bars);
}

TEST_F(DopeSheetController, state_queries_read_the_current_element_and_the_selection)
{
    // A shows 1 1 2 . 3; B shows x; C is empty.
    auto select = [&](const AS_DopeSheetLevelObj* level, int top, int bottom, int current) {
        AS_GlobalCellIteratorObservable.SetSelection(top, Column(level), bottom, Column(level));
        AS_GlobalCellIteratorObservable.SetCurrentPos(current, Column(level));
    };
    select(m_a, 0, 0, 0);
    EXPECT_TRUE(m_controller->Rules().IsVectorColumn());
    EXPECT_TRUE(m_controller->Rules().IsCellLevelColumn());
    EXPECT_TRUE(m_controller->Rules().CanClone());
    EXPECT_FALSE(m_controller->Rules().IsBitmapColumn());
    EXPECT_FALSE(m_controller->Rules().IsMediaColumn());
    EXPECT_FALSE(m_controller->Rules().IsSoundColumn());
    EXPECT_FALSE(m_controller->Rules().CanExtendMedia());
    EXPECT_FALSE(m_controller->Rules().IsLipSyncActive());
    EXPECT_FALSE(m_controller->Rules().IsLipSyncValid());
    EXPECT_FALSE(m_controller->Rules().CellContainsSound());
    EXPECT_TRUE(m_controller->Rules().GetSelectedSoundName().empty());
    EXPECT_TRUE(m_controller->Rules().HasDrawing());
    select(m_a, 3, 3, 3);
    EXPECT_FALSE(m_controller->Rules().HasDrawing()) << "an empty cell";

    // A selection is empty when none of its cells holds a drawing. In A, frame 3 alone is empty,
    // but frames 2 to 3 are not, because frame 2 shows drawing 2. C is empty over any range.
    const struct
    {
        const AS_DopeSheetLevelObj* level;
        int top, bottom;
        bool empty;
    } emptiness[] = {{m_a, 3, 3, true}, {m_a, 2, 3, false}, {m_c, 0, 4, true}, {m_b, 0, 0, false}};
    for (const auto& row : emptiness) {
        select(row.level, row.top, row.bottom, row.top);
        EXPECT_EQ(m_controller->Rules().IsEmpty(), row.empty) << row.top << ".." << row.bottom;
    }
    // No selection at all counts as empty as well.
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    EXPECT_TRUE(m_controller->Rules().IsEmpty());

    // Locks: the first drawing sets the state, a drawing that differs fails.
    m_a->GetDrawing(UT_String("2"))->LockDrawing(true);
    // Empty cells have no say: frames 2 to 3 agree on locked although frame 3 has no drawing.
    // Frames 0 to 4 disagree as soon as drawing 2 follows drawing 1. C has no drawing to object,
    // so it agrees, and the state is unlocked.
    const struct
    {
        const AS_DopeSheetLevelObj* level;
        int top, bottom;
        bool agree, locked;
    } locks[] = {{m_a, 0, 1, true, false},
                 {m_a, 2, 3, true, true},
                 {m_a, 0, 4, false, false},
                 {m_c, 0, 4, true, false}};
    for (const auto& row : locks) {
        select(row.level, row.top, row.bottom, row.top);
        // Starts as the opposite of the expected state, so the check passes only if the call
        // really writes its result. After a disagreement the written value is left unchecked.
        bool locked = !row.locked;
        EXPECT_EQ(m_controller->Rules().CheckLockSelection(locked), row.agree)
            << row.top << ".." << row.bottom;
        if (row.agree)
            EXPECT_EQ(locked, row.locked) << row.top << ".." << row.bottom;
    }

    // Notes of cells, by column and frame.
    m_a->SetCellAnnotation(4, UT_String("blink"));
    EXPECT_EQ(m_controller->GetCellAnnotation(Column(m_a).index, 4).utf8(), "blink");
    EXPECT_TRUE(m_controller->GetCellAnnotation(Column(m_a).index, 0).empty());
    // A column that does not exist gives an empty note and no failure.
    EXPECT_TRUE(m_controller->GetCellAnnotation(-1, 4).empty());

    // Exposures: the first form moves the program to the selection's top left.
    select(m_a, 1, 2, 4);
    EXPECT_EQ(m_controller->GetCurrentExposure(), 2) << "drawing 1 is held for frames 0 and 1";
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 1);
    // This form is given a column and a frame, and also reports where the exposure starts. Frame 1
    // lies in the run of frames 0 to 1, so the length is 2 and the start 0; frame 2 is a run of
    // one that starts at itself.
    int first = -1;
    EXPECT_EQ(m_controller->GetCurrentExposure(Column(m_a).index, 1, first), 2);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(m_controller->GetCurrentExposure(Column(m_a).index, 2, first), 1);
    EXPECT_EQ(first, 2);
}

TEST_F(DopeSheetController, a_picked_colour_becomes_the_current_columns_and_is_announced)
{
    // Counts only notifications about the preferences, so other news from the same proxy does not
    // disturb the expected count of 1.
    class PreferencesTold : public AS_DopeSheetObserverInterface
    {
    public:
        void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
        {
            count += data.subject == AS_DopeSheetUpdateData::ePreferencesSubject ? 1 : 0;
        }
        int count = 0;
    } told;
    m_project.GetDopeSheetNotifProxy()->AddObserver(&told);
    PR_UserColorSettings& settings = *m_project.GetTimelineSettings();
    // A width other than the default, since setting and colour share one record and a colour
    // change that rewrote the whole record would otherwise go unnoticed.
    settings.SetColumnWidth(*m_b, 140);
    AS_GlobalCellIteratorObservable.SetCurrentPos(0, Column(m_b));
    CM_SingleVersionColor picked(UT_String("picked"), CM_Color::kSolid, CM_ColorId_t(), false);
    picked.GetColor().AddColorMarker(picked.GetStyle(), CM_GradientData(0.0, CM_Rgba(12, 34, 56, 255), 0));
    m_controller->ColumnColour().OnColorPickerChange(picked);
    const PR_UserColorSettings::ColumnSettings setting = settings.GetSettingForLevelObj(*m_b);
    // Compared as integer vectors, so one check covers all three channels and a failure prints
    // readable numbers.
    EXPECT_EQ((std::vector<int>{setting.red, setting.green, setting.blue}), (std::vector<int>{12, 34, 56}));
    EXPECT_EQ(setting.width, 140u) << "the width stays";
    EXPECT_EQ(told.count, 1);
    // The colour belongs to the column of the current cell alone; A's entry must not take it over.
    const PR_UserColorSettings::ColumnSettings other = settings.GetSettingForLevelObj(*m_a);
    EXPECT_NE((std::vector<int>{other.red, other.green, other.blue}), (std::vector<int>{12, 34, 56}));
    // The observer lives on this test's stack and the project outlives it, so it has to be taken
    // off the proxy before the test returns.
    m_project.GetDopeSheetNotifProxy()->RemoveObserver(&told);
}

TEST_F(DopeSheetController, switching_thumbnails_on_decodes_every_sounds_waveform_first)
{
    auto* sound = AS_SoundLevel::BuildLevel(UT_String("Voice"), m_scene->GetNextLevelId());
    m_scene->AddLevel(sound);
    const std::string wave = MMX_MakeWave(1.0, 8000, 1, 440.0);
    UT_SharedPtr<MMX_SoundData> data = m_project.GetSoundFileManager()->CreateWithPtr(
        UT_String("Voice.wav"), reinterpret_cast<const unsigned char*>(wave.data()),
        static_cast<unsigned long>(wave.size()));
    // Asserted, because everything below needs a sound that was really placed in the element, here
    // from frame 0 on.
    ASSERT_GT(sound->Import(data, 0), 0);
    // Importing alone must leave the waveform uncomputed. Without this check the later one would
    // pass even if switching the thumbnails on did nothing.
    ASSERT_EQ(data->GetWaveForm(), nullptr) << "decoded before thumbnails were asked for";
    m_controller->DopeSheetShowBmp();
    EXPECT_NE(data->GetWaveForm(), nullptr) << "the waveform was not computed";
    // The clip in the element is looked at as well as the shared data: it has to be displayable
    // once the waveform exists.
    std::vector<MMX_SoundBuffer*> clips;
    sound->GetBuffers(clips);
    ASSERT_FALSE(clips.empty());
    EXPECT_TRUE(clips.front()->IsDisplayable());
}

// Each case raises one grid event, checks the order of the elements, the cells of A and the undo
// label, and then undoes the step, so the next case starts from the same scene.
TEST_F(DopeSheetController, each_grid_event_runs_its_command_as_one_step)
{
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    AS_SPCompositionOrder& order = *m_scene->GetSPCompositionOrder();
    // Lists the elements from node 0 on, with hidden ones in brackets: "C(B)A" means B is hidden
    // but keeps its place in the order.
    auto names = [&] {
        std::string text;
        for (int node = 0; node < order.GetSize(); ++node) {
            const std::string name = order.GetLevelPtr(static_cast<unsigned>(node))->GetLevelName().utf8();
            text += order.IsLevelVisible(node) ? name : "(" + name + ")";
        }
        return text;
    };
    // The expected label is loaded from the string table by its id, so the check does not depend
    // on the wording of the text.
    auto label = [](const char* id) { return UT_LoadString(UT_String(id), "DS_Strings").utf8(); };
    ASSERT_EQ(names(), "CBA");
    ASSERT_EQ(CellsOf(m_a, 5), "112.3");
    // The relabel event carries only the new name and no cell, so the current cell has to be A's
    // frame 0 before it is raised.
    AS_GlobalCellIteratorObservable.SetSelection(0, Column(m_a), 0, Column(m_a));
    AS_GlobalCellIteratorObservable.SetCurrentPos(0, Column(m_a));
    // The raise function fires the event, and the strings give the state afterwards. A null label
    // means that the label is not checked for that case.
    struct Case
    {
        const char* what;
        std::function<void()> raise;
        const char* names;
        const char* cellsOfA;
        const char* label;
    };
    // Moving column 0 to 2 turns CBA into BAC. The relabel touches frame 0 only, so the held 1 1
    // becomes 9 1. Moving list entry 2 to 0 puts A in front. Dragging the exposure down to row 3
    // holds drawing 1 for frames 0 to 3 and pushes the rest down by two, which gives 11112.3.
    const Case cases[] = {
        {"0 column moved", [&] { Grid().PXGGridReOrder(nullptr, 0, 2); }, "BAC", "112.3",
         "IDS_REORDER_ELEMENT"},
        {"2 cell relabelled", [&] { Grid().PXGRenameCell(nullptr, UT_String("9"), false); }, "CBA", "912.3",
         "IDS_DS_CHANGE_CELL_LABEL"},
        {"6 element hidden", [&] { Grid().PXLevelHide(nullptr, 1); }, "C(B)A", "112.3", "IDS_HIDE_ELEMENT"},
        {"5 list reordered", [&] { Grid().PXListReOrder(nullptr, 2, 0); }, "ACB", "112.3", nullptr},
        {"10 exposure dragged",
         [&] { Grid().PXGUpdateDragExposure(nullptr, Column(m_a), 0, Column(m_a), 3); }, "CBA", "11112.3",
         "IDS_CHANGE_EXPOSURE"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::size_t steps = undo.GetUndoCount();
        c.raise();
        EXPECT_EQ(names(), c.names);
        // As many frames are read as the expected text has characters: seven for the dragged
        // exposure, five for the others.
        EXPECT_EQ(CellsOf(m_a, static_cast<int>(std::string(c.cellsOfA).size())), c.cellsOfA);
        EXPECT_EQ(undo.GetUndoCount(), steps + 1);
        if (c.label)
            EXPECT_EQ(undo.GetUndoLabel().utf8(), label(c.label));
        // Asserted and not just expected, since a failed undo would make each later case start
        // from the wrong scene.
        ASSERT_TRUE(undo.Undo());
        EXPECT_EQ(names(), "CBA");
        EXPECT_EQ(CellsOf(m_a, 5), "112.3");
        // The selection is set again as well, so a command that moved it cannot change the cell
        // the next case acts on.
        AS_GlobalCellIteratorObservable.SetSelection(0, Column(m_a), 0, Column(m_a));
        AS_GlobalCellIteratorObservable.SetCurrentPos(0, Column(m_a));
    }
    // 4: a hidden element shown again from the element list.
    Grid().PXLevelHide(nullptr, 1);
    Grid().PXLevelVisible(nullptr, 1);
    EXPECT_EQ(names(), "CBA");
    EXPECT_EQ(undo.GetUndoLabel().utf8(), label("IDS_SHOW_ELEMENT"));
    undo.Undo();
    EXPECT_EQ(names(), "C(B)A");
}

TEST_F(DopeSheetController, scroll_to_element_moves_the_current_cell_to_its_column)
{
    // The last node is A, the rightmost column.
    const int node = m_scene->GetSPCompositionOrder()->GetSize() - 1;
    const AS_DopeSheetLevelObj* level = m_scene->GetSPCompositionOrder()->GetLevelPtr(node);
    Grid().PXScrollToLevel(nullptr, node);
    EXPECT_EQ(Grid().currentIndex().column(), Column(level).index);
    const QModelIndex before = Grid().currentIndex();
    // The scene has three nodes, so 99 names none; the current cell has to stay where it is.
    Grid().PXScrollToLevel(nullptr, 99); // no such element
    EXPECT_EQ(Grid().currentIndex(), before);
}

TEST_F(DopeSheetController, thumbnails_switch_timer_tick_and_refresh)
{
    CThumbnailDrawingMgr& thumbnails = *m_controller->GetThumbnailManager();
    // The command is a toggle: this first call starts the timer and fills the cache, and the
    // second one at the end of the test stops the timer and empties the cache.
    m_controller->DopeSheetShowBmp();
    EXPECT_TRUE(m_controller->GetThumbnailTimer()->isActive());
    EXPECT_EQ(m_controller->GetThumbnailTimer()->interval(), 1000);
    // The four are drawings 1, 2 and 3 of A and x of B. Drawing 1 counts once although two frames
    // show it.
    EXPECT_EQ(thumbnails.GetCount(), 4u) << "every drawing built before the first tick";
    EXPECT_TRUE(m_project.GetTimelineSettings()->GetShowThumbnails());

    // A tick repaints the current cell after its drawing was forgotten.
    AS_GlobalCellIteratorObservable.SetCurrentPos(0, Column(m_a));
    AS_GlobalCellIteratorObservable.SetSelectionToCurrentPos();
    const std::size_t renders = thumbnails.GetRenderCount();
    // Marks only the drawing of the current cell as out of date, so exactly one render is due.
    thumbnails.UnSynchronizeThumbnail(m_scene->GetDopeSheetId(), m_a->GetCommonLevelId(),
                                      m_a->GetDrawing(0u));
    // The tick is called directly, so the test does not wait for the timer.
    m_controller->UpdateRandomThumbnail();
    EXPECT_EQ(thumbnails.GetRenderCount(), renders + 1);
    m_controller->UpdateRandomThumbnail();
    EXPECT_EQ(thumbnails.GetRenderCount(), renders + 1) << "up to date: not rendered again";

    m_controller->DopeSheetShowBmp();
    EXPECT_FALSE(m_controller->GetThumbnailTimer()->isActive());
    EXPECT_EQ(thumbnails.GetCount(), 0u);
}

} // namespace

namespace {

class DopeSheetDrag : public DopeSheetController
{
protected:
    // A drag of A's first two cells that the loop drops on this grid at
    // the row with the mode, or drops elsewhere when dropHere is false.
    void DragFromA(const DD_DropMode& mode, int row, bool dropHere = true, int column = -1)
    {
        // Both selected cells show drawing 1, so in the expected texts the dragged block always
        // appears as "11".
        AS_GlobalCellIteratorObservable.SetSelection(0, Column(m_a), 1, Column(m_a));
        AS_GlobalCellIteratorObservable.SetCurrentPos(0, Column(m_a));
        // Stands in for the drag loop that PXStartDrag would otherwise run. It captures the
        // arguments of DragFromA by reference and is therefore valid only until that function
        // returns; a later drag needs a new call of DragFromA.
        m_controller->SetDragLoop([&](const DD_DropMode& allowed, const DD_DragObject& payload) {
            EXPECT_TRUE(allowed.m_copy && allowed.m_move && allowed.m_link);
            EXPECT_TRUE(m_controller->IsDoDrag());
            if (dropHere) {
                // The drop reaches the controller while its own drag is still running, so it can
                // tell a drop of its own cells from one that comes from outside.
                DS_PallixGridUpdateData drop;
                drop.kind = DS_PallixGridUpdateData::eDropDrag;
                // The drop data wants a pointer to a non-const object, while the loop is given a
                // const payload.
                drop.dragObject = const_cast<DD_DragObject*>(&payload);
                drop.dropMode = mode;
                drop.targetColumn = column < 0 ? Column(m_a) : AS_COVisIdx(AS_COVisIdx::eDopeSheet, column);
                drop.targetRow = row;
                m_controller->OnUpdatePallixGrid(drop);
            }
            // The returned mode tells the controller how the drag ended. The default mode,
            // returned without a drop, stands for a cancelled drag.
            return mode;
        });
        Grid().PXStartDrag(nullptr);
        // The drag state must be cleared however the drag ended: dropped, cancelled or failed.
        EXPECT_FALSE(m_controller->IsDoDrag());
    }
    // Pasting always overwrites here, so the results of two drags differ only by copy or move and
    // by what happens to the cells left behind.
    static DD_DropMode Mode(bool copy, bool move, int removeMode = DD_DropMode::kRemoveAndClose)
    {
        DD_DropMode mode;
        mode.m_copy = copy;
        mode.m_move = move;
        mode.m_removeMode = removeMode;
        mode.m_pasteMode = DD_DropMode::kOverwrite;
        return mode;
    }

    DC_StartUpLinks m_links; // the undo steps of drops
};

TEST_F(DopeSheetDrag, a_move_down_its_own_column_lands_by_the_removal_mode)
{
    ASSERT_EQ(CellsOf(m_a, 6), "112.3.");
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    const std::size_t steps = undo.GetUndoCount();
    // Traced: 112.3. without its first two cells closes up to 2.3..., and target row 3 becomes 3 -
    // 2 = 1. Writing 1 1 at frames 1 and 2 covers the 3, which gives 211...
    DragFromA(Mode(false, true), 3);
    // The two cells go, the rest closes up, and the target moves up by two.
    EXPECT_EQ(CellsOf(m_a, 6), "211...");
    EXPECT_EQ(undo.GetUndoCount(), steps + 1) << "the whole move is one step";
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetTopLeft().frame, 1) << "the dropped block is selected";
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(CellsOf(m_a, 6), "112.3.");
}

TEST_F(DopeSheetDrag, a_move_that_clears_lands_at_the_target_row)
{
    // Clearing leaves the gap open, so no row shifts: 112.3. becomes ..2.3., and the 1 1 written
    // at frames 3 and 4 covers the 3.
    DragFromA(Mode(false, true, DD_DropMode::kClear), 3);
    EXPECT_EQ(CellsOf(m_a, 6), "..211.");
}

TEST_F(DopeSheetDrag, a_copy_is_one_step_and_a_cancelled_drag_none)
{
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    const std::size_t steps = undo.GetUndoCount();
    // The loop returns without a drop, so neither the cells nor the undo history may change.
    DragFromA(DD_DropMode(), 3, false);
    EXPECT_EQ(undo.GetUndoCount(), steps);
    EXPECT_EQ(CellsOf(m_a, 6), "112.3.");
    // The source stays, and the copy overwrites frames 4 and 5: the 3 is replaced and the element
    // grows by one frame.
    DragFromA(Mode(true, false), 4);
    EXPECT_EQ(CellsOf(m_a, 6), "112.11");
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
}

TEST_F(DopeSheetDrag, a_move_whose_drop_fails_leaves_the_scene_as_it_was)
{
    // No element lies at the target: the cells taken away come back.
    DragFromA(Mode(false, true), 3, true, 99);
    EXPECT_EQ(CellsOf(m_a, 6), "112.3.");
}

} // namespace

namespace {

// Adds vector elements whose cells can enter the refresh list. The list has two parts that the
// tests read separately: a table with one up-to-date flag for each cell, and a queue of cells
// waiting to be painted.
class DopeSheetRefresh : public DopeSheetController
{
protected:
    // A vector element with a drawing of its own in each of five frames,
    // their thumbnails built and every cell known as stale.
    AS_VectorGraphicLevelObj* Vector(const char* name)
    {
        AS_VectorGraphicLevelObj* level = DS_AddTestElement(m_scene, name, {"a", "b", "c", "d", "e"}, false);
        for (unsigned frame = 0; frame < 5; ++frame)
            level->GetDrawing(frame)->SetDrawingObj(new GR_VectorDrawingObj);
        // The element has to be announced before its column is used, so that the grid and the
        // controller know it when the thumbnails are reset.
        Tell(AS_DopeSheetUpdateData::eLevelSubject, AS_DopeSheetUpdateData::eLevelCreated, m_scene);
        m_controller->ResetThumbnails(Column(level).index);
        // The thumbnails have just been built, but a cell whose flag is true would not be queued;
        // setting each flag to false makes all five due.
        for (long frame = 0; frame < 5; ++frame)
            m_controller->GetRefreshList()->UpdateGlobal(level->GetLevelId(), frame, false);
        return level;
    }
    void ShowThumbnails()
    {
        // Thumbnails are switched on only once the window is really on screen. Call this once in a
        // test, since the switch is a toggle. A failed assertion leaves only this helper, and the
        // test itself goes on.
        m_window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&m_window));
        m_controller->DopeSheetShowBmp();
    }
    // Selects frames 0 to 4 of one element, which is the region UpdateRefreshList fills the queue
    // from, with the current cell as its centre.
    void Select(const AS_DopeSheetLevelObj* level, int current)
    {
        AS_GlobalCellIteratorObservable.SetSelection(0, Column(level), 4, Column(level));
        AS_GlobalCellIteratorObservable.SetCurrentPos(current, Column(level));
        m_controller->UpdateSelection(false);
    }
    // Keeps the order of the queue, because the order of painting is part of what the tests check.
    std::vector<long> QueuedRows(const AS_DopeSheetLevelObj* level) const
    {
        std::vector<long> rows;
        for (const ColRow& entry : m_controller->GetRefreshList()->GetQueue())
            if (entry.level == level->GetLevelId())
                rows.push_back(entry.row);
        return rows;
    }
};

TEST_F(DopeSheetRefresh, the_queue_fills_from_the_current_cell_outward_within_the_selection)
{
    ShowThumbnails();
    AS_VectorGraphicLevelObj* v = Vector("V");
    Select(v, 2);
    m_controller->UpdateRefreshList(DS_DopeSheetViewImpl::eElementsChanged, CM_ColorId_t());
    // Sorted by distance from the current frame 2: first 2 itself, then 1 and 3, then 0 and 4,
    // with the upper row first where two are equally far.
    EXPECT_EQ(QueuedRows(v), (std::vector<long>{2, 1, 3, 0, 4}));
    EXPECT_TRUE(QueuedRows(m_a).empty()) << "outside the selection, and no vector drawings";

    // A tick paints the current cell and one listed cell, nearest first.
    CThumbnailDrawingMgr& thumbnails = *m_controller->GetThumbnailManager();
    // The current cell is made out of date so that it adds a render of its own. The tick paints
    // frame 2 and the nearest listed frame, 1, which makes two renders and leaves 3, 0 and 4.
    thumbnails.UnSynchronizeThumbnail(m_scene->GetDopeSheetId(), v->GetCommonLevelId(), v->GetDrawing(2u));
    const std::size_t renders = thumbnails.GetRenderCount();
    m_controller->UpdateRandomThumbnail();
    EXPECT_EQ(QueuedRows(v), (std::vector<long>{3, 0, 4}));
    EXPECT_EQ(thumbnails.GetRenderCount(), renders + 2);
}

TEST_F(DopeSheetRefresh, a_tick_skips_entries_of_removed_elements)
{
    ShowThumbnails();
    AS_VectorGraphicLevelObj* v = Vector("V");
    AS_VectorGraphicLevelObj* w = Vector("W");
    Select(w, 0);
    m_controller->UpdateRefreshList(DS_DopeSheetViewImpl::eElementsChanged, CM_ColorId_t());
    ASSERT_EQ(QueuedRows(w).size(), 5u);
    // Adds one entry of V behind the five of W, so the tick has to get past all the entries of the
    // removed element before it finds something to paint.
    m_controller->GetRefreshList()->UpdateCurrent(v->GetLevelId(), 3, false, false);
    // The id is saved now, because w must not be used once its element is deleted.
    const DopeSheetLevelId removed = w->GetLevelId();
    AS_SPCompositionOrder* order = m_scene->GetSPCompositionOrder();
    // Removed before the controller hears of it: its entries are still listed.
    order->DeleteLevel(order->GetIdxFromVisIdx(Column(w)), true);
    // The current cell moves to an element that still exists. Its thumbnail is up to date, so the
    // one render expected below belongs to V's queued frame 3.
    AS_GlobalCellIteratorObservable.SetCurrentPos(0, Column(v));
    AS_GlobalCellIteratorObservable.SetSelectionToCurrentPos();

    CThumbnailDrawingMgr& thumbnails = *m_controller->GetThumbnailManager();
    const std::size_t renders = thumbnails.GetRenderCount();
    m_controller->UpdateRandomThumbnail();
    for (const ColRow& entry : m_controller->GetRefreshList()->GetQueue())
        EXPECT_FALSE(entry.level == removed) << "skipped";
    EXPECT_TRUE(QueuedRows(v).empty()) << "painted in the same tick";
    EXPECT_EQ(thumbnails.GetRenderCount(), renders + 1);
}

TEST_F(DopeSheetRefresh, a_colour_change_also_marks_cells_outside_the_region_that_use_the_colour)
{
    ShowThumbnails();
    const CM_ColorId_t colour(UT_Id(4242));
    AS_VectorGraphicLevelObj* v = Vector("V");
    AS_VectorGraphicLevelObj* w = Vector("W");
    // V's drawing at frame 4 and W's at frames 1 and 3 are filled with the
    // colour, the others not.
    auto fill = [&](AS_VectorGraphicLevelObj* level, unsigned frame) {
        auto* drawing = new GR_VectorDrawingObj;
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        vectortest::AddStroke(layer, vectortest::Square(-500.0, -500.0, 1000.0));
        layer.FindContainingContour({0.0, 0.0})->SetContourColor(GR_Color::CreateWith(colour));
        level->GetDrawing(frame)->SetDrawingObj(drawing);
    };
    fill(v, 4);
    fill(w, 1);
    fill(w, 3);
    DS_RefreshThumbSys& refresh = *m_controller->GetRefreshList();
    // Every flag is set to true here, after Vector left them false, so a flag found false later
    // was cleared by UpdateRefreshList.
    for (const AS_VectorGraphicLevelObj* level : {v, w})
        for (long frame = 0; frame < 5; ++frame)
            refresh.UpdateGlobal(level->GetLevelId(), frame, true);
    auto fresh = [&](const AS_VectorGraphicLevelObj* level, long frame) {
        return refresh.GetTable().at(ColRow{frame, level->GetLevelId()});
    };
    Select(v, 2);

    // Other refreshes leave the cells outside the selection alone.
    m_controller->UpdateRefreshList(DS_DopeSheetViewImpl::eElementsChanged, colour);
    for (long frame = 0; frame < 5; ++frame)
        EXPECT_TRUE(fresh(w, frame)) << frame;

    m_controller->UpdateRefreshList(DS_DopeSheetViewImpl::eColorChanged, colour);
    // Inside the selection only V's frame 4 uses the colour, so it alone is queued although the
    // current cell is frame 2.
    EXPECT_EQ(QueuedRows(v), (std::vector<long>{4})) << "inside, the cells using the colour are listed";
    // Outside cells are not queued; only their flags change, so that they are due when the
    // selection reaches them.
    EXPECT_TRUE(QueuedRows(w).empty());
    EXPECT_EQ((std::vector<bool>{fresh(w, 0), fresh(w, 1), fresh(w, 2), fresh(w, 3), fresh(w, 4)}),
              (std::vector<bool>{true, false, true, false, true}))
        << "only the outside cells using the colour become due";

    // Another colour marks none of them.
    for (long frame = 0; frame < 5; ++frame)
        refresh.UpdateGlobal(w->GetLevelId(), frame, true);
    m_controller->UpdateRefreshList(DS_DopeSheetViewImpl::eColorChanged, CM_ColorId_t(UT_Id(7)));
    for (long frame = 0; frame < 5; ++frame)
        EXPECT_TRUE(fresh(w, frame)) << frame;
}

} // namespace

namespace {

// A library item dropped on the grid: an image into a bitmap element's cell.
class DopeSheetItemDrop : public DopeSheetDrag
{
protected:
    // Encodes a small picture in memory, so the drop gets real PNG bytes to decode and the test
    // needs no file on disk.
    static std::string Png()
    {
        QImage image(4, 3, QImage::Format_RGB32);
        image.fill(qRgb(90, 20, 200));
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "PNG");
        return data.toStdString();
    }

    AS_TestTemplateLibrary m_library;
};

TEST_F(DopeSheetItemDrop, an_image_item_dropped_on_a_bitmap_cell_fills_it_as_one_undo_step)
{
    // The library item is given its bytes before the drop, because the payload below carries only
    // the item's id and name, not the picture.
    TB_TemplateNode* leaf = m_library.Item(UT_Id(31), u"Leaf.png", 1, m_project.GetMediaManager());
    leaf->bytes = Png();
    auto* back = AS_BitmapLevelObj::BuildLevel(u"Back", m_scene->GetNextLevelId());
    m_scene->AddLevel(back);
    UT_UndoRedoManager& undo = *m_project.GetUndoRedoManager();
    const std::size_t steps = undo.GetUndoCount();

    // The drop data holds only a pointer to this payload, so it has to outlive the call that
    // handles the drop.
    DD_DragObject payload(new DD_DragFile(leaf->id, leaf->name), new DD_DragImageFileDescriptor, 0);
    DS_PallixGridUpdateData drop;
    drop.kind = DS_PallixGridUpdateData::eDropDrag;
    drop.dragObject = &payload;
    drop.dropMode = Mode(true, false);
    drop.targetColumn = Column(back);
    drop.targetRow = 1;
    // Handed straight to the controller with no drag loop running, which makes it a drop from
    // outside and not a move of the grid's own cells.
    m_controller->OnUpdatePallixGrid(drop);

    ASSERT_NE(back->GetDrawing(1u), nullptr);
    EXPECT_NE(dynamic_cast<GR_BitmapDrawingObj*>(back->GetDrawing(1u)->GetDrawingObj()), nullptr);
    // Making the drawing, filling it with the picture and placing it in the cell count as one step
    // together, so a single undo empties the cell again.
    EXPECT_EQ(undo.GetUndoCount(), steps + 1);
    ASSERT_TRUE(undo.Undo());
    EXPECT_EQ(back->GetDrawing(1u), nullptr);
}

TEST_F(DopeSheetItemDrop, an_item_dropped_from_outside_keeps_its_mode_and_selects_the_target_cell)
{
    TB_TemplateNode* leaf = m_library.Item(UT_Id(32), u"Leaf.png", 1, m_project.GetMediaManager());
    leaf->bytes = Png();
    auto* back = AS_BitmapLevelObj::BuildLevel(u"Back", m_scene->GetNextLevelId());
    m_scene->AddLevel(back);
    // The new element was added without a notification, so the grid is brought up to date here;
    // otherwise it would have no column for the selection checks at the end.
    m_controller->InternalUpdate();
    // The selection spans the target: the drop makes the target cell the
    // selection and the current cell, in the grid too.
    const int last = m_scene->GetSPCompositionOrder()->GetVisibleSize(AS_COVisIdx::eDopeSheet) - 1;
    // This form takes the top frame, left index, bottom frame and right index: frames 0 to 4 over
    // all visible columns, a block that contains the target cell.
    AS_GlobalCellIteratorObservable.SetSelection(AS_COVisIdx::eDopeSheet, 0, 0, 4, last);
    DD_DragObject payload(new DD_DragFile(leaf->id, leaf->name), new DD_DragImageFileDescriptor, 0);
    DS_PallixGridUpdateData drop;
    drop.kind = DS_PallixGridUpdateData::eDropDrag;
    drop.dragObject = &payload;
    // Clearing differs from the default of the Mode helper, so the check on the last drop mode can
    // tell a kept mode from a replaced one.
    drop.dropMode = Mode(true, false, DD_DropMode::kClear);
    drop.targetColumn = Column(back);
    drop.targetRow = 2;
    m_controller->OnUpdatePallixGrid(drop);
    ASSERT_NE(back->GetDrawing(2u), nullptr);
    EXPECT_TRUE(m_controller->GetLastDropMode().m_copy);
    EXPECT_EQ(m_controller->GetLastDropMode().m_removeMode, DD_DropMode::kClear) << "the item's mode is kept";
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsOneCellSelection());
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 2);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr(), back);
    EXPECT_TRUE(Grid().IsSelected(2, Column(back).index));
    // This cell belonged to the block selected before the drop, so it shows that the grid dropped
    // the old selection and did not just add the target cell.
    EXPECT_FALSE(Grid().IsSelected(0, Column(m_a).index));
}

} // namespace
