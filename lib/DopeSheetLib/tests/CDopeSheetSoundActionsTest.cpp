// The exposure-sheet window's sound, lip-sync, import and template items on a
// scene with a drawing element and a sound element: what reaches the clip
// players, the steps filed, and the items' enabled states and texts. The
// user's answers come from a scripted action shell.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetSoundCell.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_LipSyncEngine.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundFileManager.h"
#include "AS_SoundLevel.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CDopeSheetView.h"
#include "DC_RemoveLevelCommand.h"
#include "DC_StartUpLinks.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DS_ActionShell.h"
#include "DS_DopeSheetGrid.h"
#include "DS_DopeSheetViewImpl.h"
#include "DS_TestElements.h"
#include "GR_VectorDrawingObj.h"
#include "GUT_CmdUI.h"
#include "GUT_RecordingHandler.h"
#include "IM_GeneralFileImporter.h"
#include "MMX_SoundBuffer.h"
#include "MMX_TestWave.h"
#include "PR_AnnoyingMessages.h"
#include "PR_TestStore.h"
#include "PR_UserColorSettings.h"
#include "SE_EditSoundLevelCmd.h"
#include "UT_LoadString.h"
#include "UT_TWAIN.h"
#include "UT_UndoRedoManager.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QMetaMethod>
#include <QMetaObject>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr AS_COVisIdx::eVisGroup kSoundSheet = AS_COVisIdx::eDopeSheet;

// Answers as a script says and records what the actions ask for.
class ScriptedShell : public DS_ActionShell
{
public:
    // One PlayClip call as received: seconds is the starting point within the clip, and frames is
    // the clip frame to end at, with -1 for playing to the end.
    struct Play
    {
        MMX_SoundBuffer* clip;
        int frames, rate;
        float seconds;
    };
    std::vector<PL_FileSpec> GetOpenFileNames(bool multiple, const PL_FileSpec&, const UT_String&,
                                              const char* key, QWidget*) override
    {
        // A "*" after the key records that several files could be chosen, so "ImageImport*" and
        // "SoundImport" also tell the two modes apart. An empty files list plays the part of a
        // cancelled dialog.
        keys.push_back(std::string(key) + (multiple ? "*" : ""));
        return files;
    }
    bool EditSound(SE_EditSoundLevelCmd& command, unsigned long colour) override
    {
        editColour = colour;
        // Without a scripted edit the editor reports false, which the actions take as no change
        // and file no step.
        return edit ? edit(command) : false;
    }
    bool MapLipSync(const UT_String& soundName, const std::vector<UT_String>& elements, unsigned long& chosen,
                    std::vector<UT_String>& answer, QWidget*) override
    {
        // The question is recorded before the refusal is decided, so a test can see what was asked
        // even when it cancels. On refusal both outputs are left untouched.
        askedSound = soundName.utf8();
        offered = elements;
        if (!mapAccept)
            return false;
        chosen = mapChosen;
        answer = mapping;
        return true;
    }
    bool ValidateDrawings(DD_DrawingUpdateInfoCol& list, bool&, QWidget*) override
    {
        // The length is stored once per call, so one entry of 0 means an empty list was shown,
        // while no entries mean that the dialog was not reached.
        listed.push_back(static_cast<int>(list.Count()));
        return true;
    }
    void PlayClip(MMX_SoundBuffer* clip, int frames, int rate, float seconds) override
    {
        plays.push_back(Play{clip, frames, rate, seconds});
    }
    void StopClip(MMX_SoundBuffer* clip) override { stopped.push_back(clip); }
    bool IsClipPlaying(MMX_SoundBuffer* clip) override
    {
        // The playing list is filled by the tests. Neither PlayClip nor StopClip changes it, so a
        // clip counts as playing for as long as the test says so.
        return std::find(playing.begin(), playing.end(), clip) != playing.end();
    }
    void StopAllClips() override { ++stopAll; }
    bool ImportVectorize(std::vector<PL_FileSpec>& chosen, unsigned char& threshold, unsigned& filter,
                         bool& withTexture, QWidget*) override
    {
        ++vectorizeAsked;
        chosen = vectorizeFiles;
        threshold = 127;
        filter = 1;
        withTexture = false;
        // An empty file list doubles as the cancelled answer. The count above it has already gone
        // up, so a cancelled call is still seen as having been asked.
        return !chosen.empty();
    }

    bool VectorizeScans(const BM_Bitmap* first, unsigned char& threshold, unsigned& filter, bool& withTexture,
                        QWidget*) override
    {
        // The pointer is kept so a test can see that a bitmap was offered. It is compared with
        // null and not read through.
        scanShown = first;
        threshold = 127;
        filter = 1;
        withTexture = false;
        return true;
    }

    std::vector<PL_FileSpec> files;
    const BM_Bitmap* scanShown = nullptr;
    std::vector<PL_FileSpec> vectorizeFiles;
    int vectorizeAsked = 0;
    std::vector<std::string> keys;
    std::function<bool(SE_EditSoundLevelCmd&)> edit;
    unsigned long editColour = 0;
    bool mapAccept = true;
    // The default of 0 picks the first element offered, which suits a scene with a single drawing
    // element.
    unsigned long mapChosen = 0;
    std::vector<UT_String> mapping;
    std::string askedSound;
    std::vector<UT_String> offered;
    std::vector<int> listed;
    std::vector<Play> plays;
    std::vector<MMX_SoundBuffer*> stopped;
    std::vector<MMX_SoundBuffer*> playing;
    int stopAll = 0;
};

// Mouths by frame, as a recognizer would set them: code 1 + frame % 5.
class MouthsByFrame : public AS_LipSyncEngine
{
public:
    void ComputeLipSync(AS_DopeSheetSoundCell* cell, double) override
    {
        // The stop frame itself is not written. Frame 10 gets 1 + 0 = 1 and frame 14 gets 1 + 4 =
        // 5, so the codes run from 1 to 5 and never include 0, the code for no mouth.
        for (long frame = cell->GetStartFrame(); frame < cell->GetStopFrame(); ++frame)
            cell->SetLipSyncInfo(frame, static_cast<int>(1 + frame % 5), false);
        // The codes alone do not make the lip-sync current again. This call does, and the
        // recompute tests ask for exactly that state.
        cell->ValidateLipSync();
    }
};

// Counts how often the program's position told its views to redraw.
class ImportedCellsTold : public AS_CellIteratorObserverInterface
{
public:
    // Being registered lasts as long as the object does, so a test starts and ends the counting by
    // where it declares the variable.
    ImportedCellsTold() { AS_GlobalCellIteratorObservable.AddObserver(this); }
    ~ImportedCellsTold() override { AS_GlobalCellIteratorObservable.RemoveObserver(this); }
    // The observable is given this object's address. A copy would have an address that was never
    // added, yet its destructor would ask for it to be removed.
    ImportedCellsTold(const ImportedCellsTold&) = delete;
    ImportedCellsTold& operator=(const ImportedCellsTold&) = delete;
    void OnUpdateCellIterator(const AS_CellIteratorObserverData& data) override
    {
        told += data.kind == AS_CellIteratorObserverData::ePositionOrSelectionChanged ? 1 : 0;
    }
    int told = 0;
};

// Counts the notices that the timing has changed and ignores the other kinds. It does not register
// itself, so the test using it adds it to the project's proxy and removes it again.
class TimingTold : public AS_DopeSheetObserverInterface
{
public:
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
    {
        count += data.kind == AS_DopeSheetUpdateData::eTimingChanged ? 1 : 0;
    }
    int count = 0;
};

class DopeSheetSoundActions : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&m_project);
        m_scene = m_project.GetCurrentDopeSheet();
        // With the scene's own elements gone, the two added below are the only columns, and
        // lip-sync mapping has exactly one drawing element to offer.
        DS_RemoveAllElements(m_scene);
        m_drawings = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Mouths"), m_scene->GetNextLevelId());
        m_scene->AddLevel(m_drawings);
        // Two seconds of tone from frame 4.
        m_sound = AS_SoundLevel::BuildLevel(UT_String("Voice"), m_scene->GetNextLevelId());
        m_scene->AddLevel(m_sound);
        const std::string wave = MMX_MakeWave(2.0);
        m_data = m_project.GetSoundFileManager()->CreateWithPtr(
            UT_String("Voice.wav"), reinterpret_cast<const unsigned char*>(wave.data()),
            static_cast<unsigned long>(wave.size()));
        // Import returns the length in frames. The sound starts at frame 4, so its last frame is 4
        // + m_length - 1.
        m_length = m_sound->Import(m_data, 4);
        m_project.SetCurrentDopeSheet(m_scene->GetDopeSheetId());
        AS_GlobalCellIteratorObservable.Initialize(m_scene, m_scene->GetSPCompositionOrder());
        m_boxes = std::make_unique<GUT_RecordingHandler>();
        m_view = std::make_unique<CDopeSheetView>(nullptr);
        m_view->resize(600, 400);
        auto shell = std::make_unique<ScriptedShell>();
        // The controller takes ownership of the shell in the next line, so this plain pointer is
        // kept for scripting it. It is valid for as long as the view is.
        m_shell = shell.get();
        m_view->GetController()->SetActionShell(std::move(shell));
        // This comes last because Select also mirrors into the view's grid. Frame 10 lies 6 frames
        // into the sound, the offset that the play test counts with.
        Select(SoundColumn(), 10, 10);
    }
    void TearDown() override
    {
        // Destroying the view also destroys the shell that its controller owns, so m_shell must
        // not be used after this line.
        m_view.reset();
        m_boxes.reset();
        CAnimationSetObj::MakeCurrent(nullptr);
        PR_TestStore::TearDown();
    }
    // Columns are looked up at each use and not remembered, because adding or removing an element
    // can move the others.
    int ColumnOf(const AS_DopeSheetLevelObj* level) const
    {
        const AS_SPCompositionOrder& order = *m_scene->GetSPCompositionOrder();
        for (int column = 0; column < order.GetVisibleSize(kSoundSheet); ++column)
            if (order.GetLevelVisiblePtr(kSoundSheet, column) == level)
                return column;
        // An element without a column is recorded as a failure and gives -1, which is no valid
        // column.
        ADD_FAILURE() << "no column";
        return -1;
    }
    int SoundColumn() const { return ColumnOf(m_sound); }
    int DrawingColumn() const { return ColumnOf(m_drawings); }
    // The program's selection, mirrored into the grid as the sheet does.
    void Select(int column, int top, int bottom) const
    {
        // The arguments are top, left, bottom and right, with both ends included, so one frame is
        // selected by giving it as top and bottom. The current position then goes to the top cell.
        AS_GlobalCellIteratorObservable.SetSelection(kSoundSheet, top, column, bottom, column);
        AS_GlobalCellIteratorObservable.SetCurrentPos(top, AS_COVisIdx(kSoundSheet, column));
        if (m_view)
            m_view->GetController()->UpdateSelection(false);
    }
    GUT_CmdUI Update(void (CDopeSheetView::*handler)(GUT_CmdUI*)) const
    {
        GUT_CmdUI ui;
        ui.SetEnabled(true);
        // The text "before" is a marker. If it is still there after the call, the handler did not
        // set a text of its own.
        ui.SetText(UT_String("before"));
        (m_view.get()->*handler)(&ui);
        return ui;
    }
    UT_UndoRedoManager& Undo() { return *m_project.GetUndoRedoManager(); }
    static std::string Text(const char* id) { return UT_LoadString(UT_String(id), "DS_Strings").utf8(); }
    // Frame 10 lies inside the fixture's sound, so this is the clip that the play and stop items
    // should hand to the shell.
    MMX_SoundBuffer* Clip() const { return m_sound->GetBufferAt(10); }
    // The mouth drawings shown on frames 0 to 7 of the drawing element.
    std::string MouthCells() const
    {
        // An empty cell is written as "." and each cell is followed by a space, so eight empty
        // frames read ". . . . . . . . " and the length does not depend on what is exposed.
        std::string cells;
        for (unsigned frame = 0; frame < 8; ++frame) {
            const AS_DopeSheetDrawingObj* drawing = m_drawings->GetDrawing(frame);
            cells += drawing ? drawing->GetNameSuffix().utf8() : std::string(".");
            cells += ' ';
        }
        return cells;
    }

    // The links and the engine are declared before the project, so they are in place when it is
    // constructed and are still there when it is destroyed.
    DC_StartUpLinks m_links;
    MouthsByFrame m_engine;
    // The scope points at m_engine, which must therefore be declared above it. It installs the
    // engine for the life of the fixture.
    UT_Link<AS_LipSyncEngine>::Scope m_engineLink{&m_engine};
    // Files come in through the program's importer, as the application installs it.
    UT_Link<DC_FileImporterLink>::Scope m_importerLink{&IM_GeneralFileImporter::GetInstance()};
    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    // Both elements are handed to the scene in SetUp and are not deleted by the fixture. A test
    // that removes one has to stop using its pointer.
    AS_VectorGraphicLevelObj* m_drawings = nullptr;
    AS_SoundLevel* m_sound = nullptr;
    UT_SharedPtr<MMX_SoundData> m_data;
    long m_length = 0;
    std::unique_ptr<GUT_RecordingHandler> m_boxes;
    std::unique_ptr<CDopeSheetView> m_view;
    ScriptedShell* m_shell = nullptr;
};

TEST_F(DopeSheetSoundActions, play_starts_at_the_selection_and_ends_with_it_or_with_the_sound)
{
    // The selection from 10 to 20 has to lie inside the sound. A length of more than 20 frames
    // from frame 4 reaches past frame 20.
    ASSERT_GT(m_length, 20);
    // Without this check a missing clip would go unnoticed, because null would equal null in the
    // comparison below.
    ASSERT_NE(Clip(), nullptr);
    const int rate = m_project.GetFrameRate();
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdatePlaySound).IsEnabled());
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdatePlayOneSound).IsEnabled());

    // One frame: from 6 frames into the sound to its end.
    m_view->OnPlayOneSound();
    ASSERT_EQ(m_shell->plays.size(), 1u);
    EXPECT_EQ(m_shell->plays[0].clip, Clip());
    EXPECT_EQ(m_shell->plays[0].frames, -1);
    EXPECT_EQ(m_shell->plays[0].rate, rate);
    // The start is given in seconds: frame 10 less the sound's first frame 4 is 6 frames, divided
    // by the frame rate. At 24 frames a second that would be 0.25.
    EXPECT_FLOAT_EQ(m_shell->plays[0].seconds, 6.0f / static_cast<float>(rate));

    // Frames 10 to 20: ends at frame 16 of the sound.
    Select(SoundColumn(), 10, 20);
    m_view->OnPlaySound();
    ASSERT_EQ(m_shell->plays.size(), 2u);
    // The end is counted from the start of the clip and not of the selection: 20 - 4 = 16. The
    // starting point is still 6 frames in.
    EXPECT_EQ(m_shell->plays[1].frames, 16);
    EXPECT_FLOAT_EQ(m_shell->plays[1].seconds, 6.0f / static_cast<float>(rate));

    // Before the sound: nothing plays, and playing one is disabled.
    Select(SoundColumn(), 1, 1);
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdatePlayOneSound).IsEnabled());
    m_view->OnPlaySound();
    // The count is still 2, so no further call reached the shell.
    EXPECT_EQ(m_shell->plays.size(), 2u);
    // Outside a sound column every sound item is disabled and does nothing.
    Select(DrawingColumn(), 10, 10);
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdatePlaySound).IsEnabled());
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateEditSound).IsEnabled());
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateImportSound).IsEnabled());
    // The slot is called in spite of its disabled item, because it has to check the column by
    // itself too.
    m_view->OnPlaySound();
    EXPECT_EQ(m_shell->plays.size(), 2u);
}

TEST_F(DopeSheetSoundActions, stop_stops_the_elements_clips_or_every_sound)
{
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateStopSound).IsEnabled()) << "nothing plays";
    // The shell reports as playing what the test puts in this list, so no real playback is needed
    // to enable the item.
    m_shell->playing.push_back(Clip());
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdateStopSound).IsEnabled());
    m_view->OnStopSound();
    EXPECT_EQ(m_shell->stopped, std::vector<MMX_SoundBuffer*>{Clip()});
    // Stopping the element's sound must go clip by clip. The call that stops everything would also
    // silence sounds of other elements.
    EXPECT_EQ(m_shell->stopAll, 0);
    m_view->OnStopAllSound();
    EXPECT_EQ(m_shell->stopAll, 1);
}

TEST_F(DopeSheetSoundActions, select_and_delete_sound_name_the_sound_and_work_on_all_of_it)
{
    const std::string name = m_view->GetController()->Rules().GetSelectedSoundName().utf8();
    ASSERT_FALSE(name.empty());
    // The item's text is its label, a space and the sound's name, so the user sees which sound
    // would be selected.
    EXPECT_EQ(Update(&CDopeSheetView::OnUpdateSelectSound).GetText().utf8(),
              Text("IDS_SELECT_SOUND") + " " + name);
    EXPECT_EQ(Update(&CDopeSheetView::OnUpdateRemoveSound).GetText().utf8(),
              Text("IDS_DELETE_SOUND") + " " + name);
    // This item carries no name and leaves its text alone, so the marker set by Update is still
    // there.
    EXPECT_EQ(Update(&CDopeSheetView::OnUpdateSelectSoundToEnd).GetText().utf8(), "before");
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateImportSound).IsEnabled()) << "the cell holds a sound";

    const int column = SoundColumn();
    DS_DopeSheetGrid& grid = *m_view->GetController()->GetGrid();
    m_view->OnSelectSound();
    int top = 0, left = 0, bottom = 0, right = 0;
    grid.GetCellRange(top, left, bottom, right);
    // The range reaches over the whole sound although one frame was selected: from frame 4 to 4 +
    // m_length - 1, both included, in the one sound column.
    EXPECT_EQ((std::vector<int>{top, left, bottom, right}),
              (std::vector<int>{4, column, 4 + static_cast<int>(m_length) - 1, column}));
    Select(column, 10, 10);
    m_view->OnSelectSoundFromBegin();
    grid.GetCellRange(top, left, bottom, right);
    // From the beginning means up to the selected frame, so the range is 4 to 10. The selection
    // was set anew first, because the call before had stretched it.
    EXPECT_EQ((std::vector<int>{top, bottom}), (std::vector<int>{4, 10}));
    Select(column, 10, 10);
    m_view->OnSelectSoundToEnd();
    grid.GetCellRange(top, left, bottom, right);
    // The counterpart keeps frame 10 as the top and goes to the sound's last frame.
    EXPECT_EQ((std::vector<int>{top, bottom}), (std::vector<int>{10, 4 + static_cast<int>(m_length) - 1}));

    Select(column, 10, 10);
    m_view->OnRemoveSound();
    // One frame was selected, but the cell object for the sound is gone as a whole, and the undo
    // below brings it back.
    EXPECT_EQ(m_sound->GetSoundCellAt(10), nullptr);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_REMOVE_SOUND"));
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdateImportSound).IsEnabled());
    // With the sound gone there is no name to add, so the handler must disable the item and leave
    // the text as it was.
    const GUT_CmdUI none = Update(&CDopeSheetView::OnUpdateRemoveSound);
    EXPECT_FALSE(none.IsEnabled());
    EXPECT_EQ(none.GetText().utf8(), "before") << "no sound: the text stays";
    Undo().Undo();
    EXPECT_NE(m_sound->GetSoundCellAt(10), nullptr);
}

TEST_F(DopeSheetSoundActions, mouths_are_one_step_each_and_none_when_the_mouth_is_already_there)
{
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateLipSyncMouthC).IsEnabled()) << "lip-sync not shown";
    const GUT_CmdUI hidden = Update(&CDopeSheetView::OnUpdateActiveLipSync);
    EXPECT_TRUE(hidden.IsEnabled());
    EXPECT_FALSE(hidden.IsChecked());
    // The slot is a toggle. This first call shows the lip-sync and the second one near the end
    // hides it, each under its own undo label.
    m_view->OnActiveLipSync();
    EXPECT_TRUE(m_sound->InLipSyncMode(10));
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_SHOW_LIPSYNC"));
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdateActiveLipSync).IsChecked());
    ASSERT_TRUE(Update(&CDopeSheetView::OnUpdateLipSyncMouthC).IsEnabled());
    // The step for showing the lip-sync is dropped so that each pass of the loop can expect a
    // count of exactly 1.
    Undo().ClearAll();

    // The mouth codes run from 1 for A to 7 for G, with 8 for X.
    const struct
    {
        void (CDopeSheetView::*slot)();
        int code;
    } mouths[] = {{&CDopeSheetView::OnLipSyncMouthA, 1}, {&CDopeSheetView::OnLipSyncMouthB, 2},
                  {&CDopeSheetView::OnLipSyncMouthC, 3}, {&CDopeSheetView::OnLipSyncMouthD, 4},
                  {&CDopeSheetView::OnLipSyncMouthE, 5}, {&CDopeSheetView::OnLipSyncMouthF, 6},
                  {&CDopeSheetView::OnLipSyncMouthG, 7}, {&CDopeSheetView::OnLipSyncMouthX, 8}};
    for (const auto& mouth : mouths) {
        SCOPED_TRACE(mouth.code);
        // The frame starts with a different mouth from the one to be set: code 2 before A, which
        // is 1, and code 1 before the others. With the same code there would be no change and no
        // step.
        m_sound->SetLipSyncInfo(10, mouth.code == 1 ? 2 : 1);
        (m_view.get()->*mouth.slot)();
        EXPECT_EQ(m_sound->GetLipSyncInfo(10), mouth.code);
        EXPECT_EQ(Undo().GetUndoCount(), 1u);
        EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_RENAME_CELL"));
        Undo().ClearAll();
    }
    // Setting the mouth straight on the element files no step, so the count below shows what the
    // slot alone did.
    m_sound->SetLipSyncInfo(10, 3);
    m_view->OnLipSyncMouthC();
    EXPECT_EQ(Undo().GetUndoCount(), 0u) << "mouth C on mouth C is no change";

    m_view->OnActiveLipSync();
    EXPECT_FALSE(m_sound->InLipSyncMode(10));
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_HIDE_LIPSYNC"));
    Select(DrawingColumn(), 10, 10);
    const GUT_CmdUI outside = Update(&CDopeSheetView::OnUpdateActiveLipSync);
    EXPECT_FALSE(outside.IsEnabled());
    EXPECT_FALSE(outside.IsChecked());
}

TEST_F(DopeSheetSoundActions, recompute_is_offered_for_an_invalid_lip_sync_and_is_one_step)
{
    // Showing a lip-sync does not make it invalid, so the item has nothing to offer yet.
    m_sound->SetActiveLipSync(10, true);
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateRecomputeLipSync).IsEnabled()) << "valid";
    // The last argument marks the clip's lip-sync as out of date, which the next line confirms
    // before the item is looked at.
    m_sound->GetSoundCellAt(10)->SetLipSyncInfo(10, 2, true);
    ASSERT_FALSE(m_sound->IsLipSyncValid(10));
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdateRecomputeLipSync).IsEnabled());
    m_view->OnRecomputeLipSync();
    EXPECT_TRUE(m_sound->IsLipSyncValid(10));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_RECOMPUTE_LIPSYNC"));
}

TEST_F(DopeSheetSoundActions, apply_lip_sync_exposes_a_drawing_per_mouth_and_the_last_name_without_mouth)
{
    m_sound->SetActiveLipSync(10, true);
    // Frames 4 to 7 get codes 1 to 4 by subtracting 3, which makes the expected cells "a b c d".
    for (int frame = 4; frame < 8; ++frame)
        m_sound->SetLipSyncInfo(frame, frame - 3); // A, B, C, D
    // Code 0 means no mouth. Frame 8 is still inside the sound, so this differs from the frames
    // before the sound but has to end in the same drawing.
    m_sound->SetLipSyncInfo(8, 0);
    // The names stand in the order of the codes, so code 1 takes the first and code 8 the last.
    // The last one also serves the frames without a mouth.
    m_shell->mapping = {UT_String("a"), UT_String("b"), UT_String("c"), UT_String("d"),
                        UT_String("e"), UT_String("f"), UT_String("g"), UT_String("x")};
    m_view->OnApplyLipsync();
    EXPECT_EQ(m_shell->askedSound, "Voice");
    ASSERT_EQ(m_shell->offered.size(), 1u) << "the drawing elements only";
    EXPECT_EQ(m_shell->offered[0].utf8(), m_drawings->GetDecoratedLevelName().utf8());
    // Frames before the sound have no mouth: the last name.
    EXPECT_EQ(MouthCells(), "x x x x a b c d ");
    EXPECT_EQ(m_drawings->GetDrawing(8u)->GetNameSuffix().utf8(), "x") << "mouth code 0";
    // Several drawings are made and exposed on many frames, and all of it must come back with one
    // undo.
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_DS_APPLY_LIP"));
    Undo().Undo();
    EXPECT_EQ(MouthCells(), ". . . . . . . . ");

    // The mapping is still filled in, so the refusal alone is what keeps the cells empty.
    m_shell->mapAccept = false;
    m_view->OnApplyLipsync();
    EXPECT_EQ(MouthCells(), ". . . . . . . . ") << "cancelled";
    EXPECT_TRUE(m_boxes->boxes.empty());
}

TEST_F(DopeSheetSoundActions, apply_lip_sync_without_a_drawing_element_warns)
{
    AS_SPCompositionOrder& order = *m_scene->GetSPCompositionOrder();
    for (int node = 0; node < order.GetSize(); ++node)
        if (order.GetLevelPtr(node) == m_drawings) {
            delete DC_RemoveLevelCommand(&m_project, false, m_scene->GetDopeSheetId(),
                                         {order.GetLevelId(node)})
                .Execute();
            // The order has just lost a node, so the walk must end here instead of going on with a
            // shifted index.
            break;
        }
    // The removed element must not be touched again. DrawingColumn would now look for null and
    // record a failure, so the test uses just the sound column from here on.
    m_drawings = nullptr;
    // The removal can move the sound's column, so the column is looked up again and selected.
    Select(SoundColumn(), 10, 10);
    m_view->OnApplyLipsync();
    ASSERT_EQ(m_boxes->boxes.size(), 1u);
    EXPECT_EQ(m_boxes->boxes[0].text.utf8(), Text("IDS_DS_APPLY_LIP_WARNING"));
    EXPECT_TRUE(m_shell->askedSound.empty()) << "no dialog";
}

TEST_F(DopeSheetSoundActions, edit_sound_is_one_step_and_asks_to_recompute_a_lip_sync_it_broke)
{
    TimingTold told;
    // The proxy is given the address of a local variable, so it has to be taken off again before
    // the test ends.
    m_project.GetDopeSheetNotifProxy()->AddObserver(&told);
    // The editor gets the column's colour, red in the low byte.
    PR_UserColorSettings& settings = *m_project.GetTimelineSettings();
    PR_UserColorSettings::ColumnSettings column = settings.GetSettingForLevelObj(*m_sound);
    column.red = 10;
    column.green = 20;
    column.blue = 30;
    settings.SetSettingForLevelObj(*m_sound, column);
    m_view->OnEditSound();
    // The colour is packed with green times 256 and blue times 65536: 10 + 5120 + 1966080 =
    // 1971210.
    EXPECT_EQ(m_shell->editColour, 10ul + 20ul * 256ul + 30ul * 65536ul);
    EXPECT_EQ(Undo().GetUndoCount(), 0u) << "the editor reported no change";
    EXPECT_TRUE(m_boxes->boxes.empty());

    // The edit leaves the clip's lip-sync shown but out of date.
    m_shell->edit = [this](SE_EditSoundLevelCmd& command) {
        m_sound->GetSoundCellList(command.GetClips()); // what the editor starts from
        for (AS_DopeSheetSoundCell& clip : command.GetClips()) {
            clip.SetLipSyncMode(true);
            // The mouth is set with the out-of-date mark, and the lip-sync is shown, which
            // together bring up the question about recomputing.
            clip.SetLipSyncInfo(clip.GetStartFrame(), 3, true);
        }
        return true;
    };
    // The box is answered inside the slot, so the answer must be queued before the call. It is the
    // number of the button, so 2 stands for button2.
    m_boxes->answers.push_back(2); // "No"
    m_view->OnEditSound();
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_EDIT_SOUND"));
    ASSERT_EQ(m_boxes->boxes.size(), 1u);
    EXPECT_EQ(m_boxes->boxes[0].text.utf8(), Text("IDS_DS_LIP_RECOMPUTE"));
    EXPECT_EQ(m_boxes->boxes[0].button1.utf8(), "Yes");
    EXPECT_EQ(m_boxes->boxes[0].button2.utf8(), "No");
    // The edit itself stays after "No". Only the recomputing is left out, so the lip-sync is still
    // out of date.
    EXPECT_FALSE(m_sound->CheckLipSync()) << "not recomputed on No";
    EXPECT_EQ(told.count, 2) << "the edit's and the refresh after the question";

    // The first question is cleared away, so the size of 1 below counts the second one alone.
    m_boxes->boxes.clear();
    m_boxes->answers.push_back(1); // "Yes"
    m_view->OnEditSound();
    ASSERT_EQ(m_boxes->boxes.size(), 1u);
    EXPECT_TRUE(m_sound->CheckLipSync()) << "recomputed on Yes";
    m_project.GetDopeSheetNotifProxy()->RemoveObserver(&told);
}

TEST_F(DopeSheetSoundActions, a_sound_named_by_the_grid_goes_in_as_one_step_and_an_unknown_name_does_nothing)
{
    // The name of the sound already in the element is borrowed, because a clip with that name is
    // known to the program.
    const UT_String name = m_view->GetController()->Rules().GetSelectedSoundName();
    Select(SoundColumn(), 60, 60);
    // The fixture's sound must not reach frame 60, or the checks below would find it instead of
    // the new one.
    ASSERT_EQ(m_sound->GetSoundCellAt(60), nullptr);
    DS_DopeSheetGrid& grid = *m_view->GetController()->GetGrid();
    grid.PXGImportSound(nullptr, UT_String("no such sound"));
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    // The name has to resolve to a buffer first, so a failure to insert below cannot be put down
    // to an unknown sound.
    ASSERT_NE(MMX_SoundBuffer::GetSoundBuffer(name), nullptr);
    grid.PXGImportSound(nullptr, name);
    ASSERT_NE(m_sound->GetSoundCellAt(60), nullptr);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(Undo().GetUndoLabel().utf8(), Text("IDS_IMPORT_SOUND"));
    // The waveform is worked out for the thumbnails, so the cost is not paid while they are off.
    EXPECT_EQ(m_sound->GetSoundCellAt(60)->GetSoundData()->GetWaveForm(), nullptr)
        << "without thumbnails no waveform is computed";
    Undo().Undo();
    // With thumbnails shown the new sound's waveform is computed at once.
    m_view->GetController()->DopeSheetShowBmp();
    // Clearing the history also drops the undone import, so both counts below come from the next
    // import alone.
    Undo().ClearAll();
    grid.PXGImportSound(nullptr, name);
    ASSERT_NE(m_sound->GetSoundCellAt(60), nullptr);
    EXPECT_NE(m_sound->GetSoundCellAt(60)->GetSoundData()->GetWaveForm(), nullptr);
    Undo().Undo();
    EXPECT_EQ(m_sound->GetSoundCellAt(60), nullptr);
    // Not in a sound element: nothing.
    Select(DrawingColumn(), 60, 60);
    grid.PXGImportSound(nullptr, name);
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    // The import undone above can still be redone. Filing any new step would have discarded it, so
    // a redo count of 1 also shows that nothing was filed.
    EXPECT_EQ(Undo().GetRedoCount(), 1u);
}

TEST_F(DopeSheetSoundActions, a_sound_file_chosen_goes_in_as_one_step)
{
    QTemporaryDir folder;
    const QString path = folder.filePath("Hello.wav");
    {
        // The file object lives in a block of its own, so the data is written out and the file
        // closed before the importer opens it.
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        const std::string wave = MMX_MakeWave(0.5);
        file.write(wave.data(), static_cast<qint64>(wave.size()));
    }
    Select(SoundColumn(), 60, 60);
    // No files are scripted yet, so this first call behaves like a dialog that the user cancelled.
    m_view->OnImportSound();
    EXPECT_EQ(m_shell->keys, std::vector<std::string>{"SoundImport"});
    EXPECT_EQ(Undo().GetUndoCount(), 0u) << "cancelled";
    m_shell->files = {PL_FileSpec(UT_String(path))};
    m_view->OnImportSound();
    EXPECT_NE(m_sound->GetSoundCellAt(60), nullptr);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    // The step is named by the shared insert command, whose text is in the DC_Strings table, so
    // the Text helper with its DS_Strings table cannot be used.
    EXPECT_EQ(Undo().GetUndoLabel().utf8(),
              UT_LoadString(UT_String("IDS_DC_INSERT_FILE"), "DC_Strings").utf8());
    Undo().Undo();
    EXPECT_EQ(m_sound->GetSoundCellAt(60), nullptr);
}

TEST_F(DopeSheetSoundActions, a_partial_image_import_is_one_step_and_reports_the_file_it_could_not_read)
{
    // An image element to import into.
    CDopeSheetView& view = *m_view;
    m_view->GetController()->DopeSheetAddLevel(1, UT_String("Shots"), AS_BITMAP_LEVEL, 20);
    // Adding the element filed a step of its own. It is dropped so that the count of 1 below
    // belongs to the import.
    Undo().ClearAll();
    AS_SPCompositionOrder& order = *m_scene->GetSPCompositionOrder();
    AS_DopeSheetLevelObj* shots = nullptr;
    // The new element is found again by its type, which no other element in this scene has.
    for (int node = 0; node < order.GetSize(); ++node)
        if (order.GetLevelPtr(node)->GetLevelType() == AS_BITMAP_LEVEL)
            shots = order.GetLevelPtr(node);
    ASSERT_NE(shots, nullptr);
    Select(ColumnOf(shots), 0, 0);
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdateDopeSheetImportImages).IsEnabled());

    QTemporaryDir folder;
    const QString good = folder.filePath("good.png");
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    ASSERT_TRUE(picture.save(good));
    const QString bad = folder.filePath("bad.png");
    {
        // The name promises a PNG but the content is plain text, so the file exists and can be
        // opened, yet cannot be read as a picture.
        QFile file(bad);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("not a picture");
    }
    // One good and one bad file in the same call show that a failure does not take back what has
    // gone in.
    m_shell->files = {PL_FileSpec(UT_String(good)), PL_FileSpec(UT_String(bad))};
    view.OnDopeSheetImportImages();
    EXPECT_EQ(m_shell->keys, std::vector<std::string>{"ImageImport*"});
    auto* element = dynamic_cast<AS_DrawingLevelObj*>(shots);
    ASSERT_NE(element, nullptr);
    EXPECT_NE(element->GetDrawing(0u), nullptr) << "the readable picture went in";
    EXPECT_EQ(Undo().GetUndoCount(), 1u) << "the part that went in is one step";
    ASSERT_EQ(m_boxes->boxes.size(), 1u);
    const std::string report = m_boxes->boxes[0].text.utf8();
    // Searching backwards from position 0 can match at the very start only, so a result of 0 means
    // that the report begins with this text. The file names follow it.
    EXPECT_EQ(report.rfind(
                  UT_LoadString(UT_String("IDS_DC_FOLLOWING_ERR_DURING_INSERTION"), "DC_Strings").utf8(), 0),
              0u)
        << report;
    EXPECT_NE(report.find("bad.png"), std::string::npos) << report;
    Undo().Undo();
    EXPECT_EQ(element->GetDrawing(0u), nullptr);
}

TEST_F(DopeSheetSoundActions, updating_from_templates_with_nothing_changed_still_shows_the_empty_list)
{
    Select(DrawingColumn(), 0, 0);
    EXPECT_TRUE(Update(&CDopeSheetView::OnUpdateUpdateDrawingsFromTemplate).IsEnabled());
    m_view->OnUpdateDrawingsFromTemplate();
    // One entry with the value 0 says that the list was shown once and was empty. An empty vector
    // would mean it was not shown at all.
    EXPECT_EQ(m_shell->listed, std::vector<int>{0});
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
}

TEST_F(DopeSheetSoundActions, the_sheets_menus_reach_the_sound_items_through_the_window)
{
    // The chain of command finds a slot by its name.
    for (const char* slot :
         {"OnPlaySound", "OnPlayOneSound", "OnStopSound", "OnStopAllSound", "OnSelectSound",
          "OnSelectSoundFromBegin", "OnSelectSoundToEnd", "OnRemoveSound", "OnEditSound", "OnImportSound",
          "OnActiveLipSync", "OnRecomputeLipSync", "OnApplyLipsync", "OnLipSyncMouthA", "OnLipSyncMouthX",
          "OnDopeSheetImportImages", "OnUpdateDrawingsFromTemplate", "OnPlayMediaSound",
          "OnStopMediaSound"}) {
        SCOPED_TRACE(slot);
        // The meta-object knows just the methods declared as slots and is asked with the full
        // signature, such as "OnPlaySound()". The result is -1 for a name it does not have.
        EXPECT_GE(m_view->metaObject()->indexOfSlot((std::string(slot) + "()").c_str()), 0);
    }
}

} // namespace

namespace {

// Every update handler of the window, reached by name as the chain of
// command reaches it, on a drawing cell, an empty drawing cell, a sound
// cell and a sound cell showing its lip-sync: enabled (1) or not (0), and
// whether it checks (c).
TEST_F(DopeSheetSoundActions, every_update_handler_answers_by_its_rule_on_each_kind_of_cell)
{
    // The drawing covers frame 0 but not frame 5, which gives the drawing column one filled and
    // one empty cell for the table.
    m_drawings->SetCellDrawingId(m_drawings->CreateDrawing(UT_String("a")), 0, 3);
    // A second sound goes in at frame 40 and is the one to show its lip-sync, so frames 10 and 40
    // stand for the two kinds of sound cell.
    m_sound->Import(m_data, 40);
    m_sound->SetActiveLipSync(40, true);
    // The elements were changed directly and not through the view's items, so the controller is
    // brought up to date before its handlers are asked.
    m_view->GetController()->InternalUpdate();
    const QMetaObject& meta = *m_view->metaObject();
    std::string table;
    // Starting at the offset leaves out the methods inherited from the base classes. The index
    // follows the order of declaration, so moving a handler in the class also moves its row in the
    // table.
    for (int i = meta.methodOffset(); i < meta.methodCount(); ++i) {
        const QMetaMethod method = meta.method(i);
        const QByteArray name = method.name();
        // A handler is recognised by being a slot with a single GUT_CmdUI pointer, not by its
        // name. This keeps out OnUpdateDrawingsFromTemplate, an action whose name merely looks
        // like a handler's.
        if (method.methodType() != QMetaMethod::Slot || method.parameterCount() != 1 ||
            method.parameterType(0) != QMetaType::fromType<GUT_CmdUI*>().id())
            continue;
        table += name.toStdString() + ' ';
        // The four cells are visited in a fixed order: filled drawing cell, empty drawing cell,
        // plain sound cell and sound cell with lip-sync. Each gives one digit of the row.
        for (const auto& [column, frame] : {std::pair{DrawingColumn(), 0}, std::pair{DrawingColumn(), 5},
                                            std::pair{SoundColumn(), 10}, std::pair{SoundColumn(), 40}}) {
            // The cell is selected anew for each handler and each digit, so no handler's answer
            // depends on where the one before it left the selection.
            Select(column, frame, frame);
            GUT_CmdUI ui;
            ui.SetEnabled(true);
            ASSERT_TRUE(QMetaObject::invokeMethod(m_view.get(), name.constData(), Q_ARG(GUT_CmdUI*, &ui)));
            table += ui.IsEnabled() ? '1' : '0';
            if (ui.IsChecked())
                table += 'c';
        }
        table += '\n';
        // Each handler answers for an action slot of the same name.
        QByteArray action = name.startsWith("OnUpdate") ? "On" + name.mid(8) : name.mid(6).toLower();
        if (name == "OnUpdateUpdateDrawingsFromTemplate")
            action = "OnUpdateDrawingsFromTemplate";
        // This handler gets its row in the table but skips the check for an action slot.
        if (name == "OnUpdateToggleAnnotation")
            continue; // the timeline's item, shown checked here
        // The action name is derived from the handler's: OnUpdateHideThisElement gives
        // OnHideThisElement, while updateCopy loses its first six letters and gives copy.
        EXPECT_GE(meta.indexOfSlot(action + "()"), 0) << name.toStdString();
    }
    // Each digit belongs to a cell in the order visited above, with a c after it if the item is
    // checked. "OnUpdateActiveLipSync 0011c" is disabled on both drawing cells, enabled on both
    // sound cells and checked on the last.
    const char* const expected = "OnUpdateHideZQVListBox 1111\n"
                                 "OnUpdateHideStaticLigthTable 1111\n"
                                 "OnUpdateDopeSheetShowBmp 1111\n"
                                 "OnUpdateUpdateallthumbnails 0000\n"
                                 "OnUpdateDopeSheetShowLevelName 1c1c1c1c\n"
                                 "OnUpdateDopeSheetExposureWithText 1111\n"
                                 "OnUpdateToggleAnnotation 1c1c1c1c\n"
                                 "OnUpdateDopeSheetDeleteElement 1111\n"
                                 "OnUpdateDopeSheetRenameElement 1111\n"
                                 "OnUpdateCloneColumn 1111\n"
                                 "OnUpdateHideThisElement 1111\n"
                                 "OnUpdateHideAllOthers 1111\n"
                                 "OnUpdateShowAllElements 0000\n"
                                 "OnUpdateElementBringToFront 0011\n"
                                 "OnUpdateElementBringForward 0011\n"
                                 "OnUpdateElementSendToBack 1100\n"
                                 "OnUpdateElementSendBackward 1100\n"
                                 "updateCopy 1011\n"
                                 "updateCut 1011\n"
                                 "updatePaste 0000\n"
                                 "OnUpdateEditPasteNewObject 0000\n"
                                 "OnUpdateClear 1111\n"
                                 "OnUpdateDelete 1111\n"
                                 "OnUpdateInsertCells 1100\n"
                                 "OnUpdateDopeSheetAddUnNamedCell 1100\n"
                                 "OnUpdateInsertBlankFrame 1111\n"
                                 "OnUpdateRemoveBlankFrame 0100\n"
                                 "OnUpdateDopeSheetEmptyCell 1000\n"
                                 "OnUpdateLockDrawing 1000\n"
                                 "OnUpdateSendSelectionToSLT 1000\n"
                                 "OnUpdateSetExposureTo1 1000\n"
                                 "OnUpdateSetExposureTo2 1000\n"
                                 "OnUpdateSetExposureTo3 1000\n"
                                 "OnUpdateSetExposure 1000\n"
                                 "OnUpdateAddExposure 1000\n"
                                 "OnUpdateRemoveExposure 1000\n"
                                 "OnUpdateExtendExposure 1100\n"
                                 "OnUpdateCreateAdvancedCycle 1100\n"
                                 "OnUpdateDopeSheetRenameCell 1000\n"
                                 "OnUpdateInsertCellAnnotation 1000\n"
                                 "OnUpdateMediaExtend 0000\n"
                                 "OnUpdateCreateCycle 1000\n"
                                 "OnUpdateInsertLevelAnnotation 1111\n"
                                 "OnUpdateEditCell 1100\n"
                                 "OnUpdateImportSound 0000\n"
                                 "OnUpdateSelectSound 0011\n"
                                 "OnUpdateSelectSoundFromBegin 0011\n"
                                 "OnUpdateSelectSoundToEnd 0011\n"
                                 "OnUpdateRemoveSound 0011\n"
                                 "OnUpdateEditSound 0011\n"
                                 "OnUpdatePlaySound 0011\n"
                                 "OnUpdatePlayOneSound 0011\n"
                                 "OnUpdateStopSound 0000\n"
                                 "OnUpdateActiveLipSync 0011c\n"
                                 "OnUpdateRecomputeLipSync 0000\n"
                                 "OnUpdateApplyLipsync 0011\n"
                                 "OnUpdateLipSyncMouthA 0001\n"
                                 "OnUpdateLipSyncMouthB 0001\n"
                                 "OnUpdateLipSyncMouthC 0001\n"
                                 "OnUpdateLipSyncMouthD 0001\n"
                                 "OnUpdateLipSyncMouthE 0001\n"
                                 "OnUpdateLipSyncMouthF 0001\n"
                                 "OnUpdateLipSyncMouthG 0001\n"
                                 "OnUpdateLipSyncMouthX 0001\n"
                                 "OnUpdateUpdateDrawingsFromTemplate 1111\n"
                                 "OnUpdateDopeSheetImportImages 0000\n"
                                 "OnUpdateImportAndVectorize 1100\n"
                                 "OnUpdateImportFromPlugin 1100\n"
                                 "OnUpdateTWAINAcquire 0000\n"
                                 "OnUpdateTWAINAcquireAndVectorize 1100\n"
                                 "OnUpdateTWAINSelectSource 1111\n"
                                 "OnUpdateMuteSound 1111\n"
                                 "OnUpdateGrabberSelectDevice 1111\n"
                                 "OnUpdateGrabberWithoutUI 1111\n"
                                 "OnUpdateGrabberWithUI 1111\n"
                                 "OnUpdateTwainMode 1111\n"
                                 "OnUpdateVfwMode 1111\n";
    // The table is compared as one text, so a handler that is added, dropped or moved fails here
    // just like a changed state.
    EXPECT_EQ(table, expected);
    // The inert items do nothing.
    Select(SoundColumn(), 10, 10);
    // The slots are invoked by name, and an inert one may leave no trace in any of the three
    // places looked at: the undo history, the message boxes and the file dialogs.
    for (const char* slot : {"OnMuteSound", "OnGrabberSelectDevice", "OnGrabberWithoutUI", "OnGrabberWithUI",
                             "OnTwainMode", "OnVfwMode"}) {
        SCOPED_TRACE(slot);
        ASSERT_TRUE(QMetaObject::invokeMethod(m_view.get(), slot));
        EXPECT_EQ(Undo().GetUndoCount(), 0u);
        EXPECT_TRUE(m_boxes->boxes.empty());
        EXPECT_TRUE(m_shell->keys.empty()) << "a file dialog was asked for";
    }
    EXPECT_EQ(m_shell->vectorizeAsked, 0);
}

TEST_F(DopeSheetSoundActions, import_and_vectorize_puts_the_images_outlines_into_the_current_cell_as_one_step)
{
    QTemporaryDir folder;
    const QString block = folder.filePath("block.png");
    QImage picture(100, 75, QImage::Format_RGB32);
    picture.fill(Qt::white);
    // The black block is 40 pixels wide and 30 high on white, a plain shape with clear edges for
    // the vectorizer to outline.
    for (int y = 20; y < 50; ++y)
        for (int x = 30; x < 70; ++x)
            picture.setPixel(x, y, qRgb(0, 0, 0));
    ASSERT_TRUE(picture.save(block));
    Select(DrawingColumn(), 2, 2);
    // The item needs exactly one cell in a drawing column. The next two selections each break one
    // half of that rule.
    ASSERT_TRUE(Update(&CDopeSheetView::OnUpdateImportAndVectorize).IsEnabled());
    Select(DrawingColumn(), 2, 3);
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateImportAndVectorize).IsEnabled()) << "two cells";
    Select(SoundColumn(), 2, 2);
    EXPECT_FALSE(Update(&CDopeSheetView::OnUpdateImportAndVectorize).IsEnabled()) << "a sound column";

    // Cancelled: nothing.
    Select(DrawingColumn(), 2, 2);
    // The counter is declared after the selection, because selecting moves the position itself and
    // would be counted.
    ImportedCellsTold views;
    m_view->OnImportAndVectorize();
    // The dialog was asked for once and gave no files, so everything after it has to be left out,
    // the notice to the views included.
    EXPECT_EQ(m_shell->vectorizeAsked, 1);
    EXPECT_EQ(views.told, 0);
    EXPECT_EQ(Undo().GetUndoCount(), 0u);
    EXPECT_EQ(m_drawings->GetDrawing(2u), nullptr);

    m_shell->vectorizeFiles = {PL_FileSpec(UT_String(block))};
    m_view->OnImportAndVectorize();
    AS_DopeSheetDrawingObj* drawing = m_drawings->GetDrawing(2u);
    ASSERT_NE(drawing, nullptr);
    // The total is still counted from before the cancelled call, so exactly one notice belongs to
    // the import that succeeded.
    EXPECT_EQ(views.told, 1) << "the views were not told of the new drawing";
    auto* vector = dynamic_cast<GR_VectorDrawingObj*>(drawing->GetDrawingObj());
    ASSERT_NE(vector, nullptr);
    // A drawing object could exist and hold nothing. A box with some width shows that outlines
    // were really put in.
    EXPECT_GT(vector->GetBox().GetMax().x, vector->GetBox().GetMin().x);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    // The position is kept.
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 2);
    Undo().Undo();
    EXPECT_EQ(m_drawings->GetDrawing(2u), nullptr);
}

TEST_F(DopeSheetSoundActions, plug_in_import_tells_once_how_to_keep_layers_and_brings_drawings_in_as_one_step)
{
    QTemporaryDir folder;
    // The file is closed when the lambda returns, before any import reads it. What is returned is
    // the path alone.
    const auto write = [&folder](const char* name, const char* text) {
        QFile file(folder.filePath(QString::fromLatin1(name)));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        return PL_FileSpec(UT_String(file.fileName()));
    };
    // A small Illustrator file with one layer, holding a filled triangle with its corners at
    // 100,200, 300,200 and 300,300.
    const PL_FileSpec triangle = write(
        "Triangle.ai", "%!PS-Adobe-3.0\n%%Creator: Adobe Illustrator(R) 8.0\n%%EndSetup\n"
                       "%AI5_BeginLayer\n1 1 1 1 0 0 0 79 128 255 Lb\n(Layer 1) Ln\n"
                       "100 200 m\n300 200 L\n300 300 L\nf\nLB\n%AI5_EndLayer--\n%%PageTrailer\n%%Trailer\n");
    // This file has the header line and nothing after it, so it can be opened but gives the
    // importer no drawing.
    const PL_FileSpec broken = write("Broken.ai", "%!PS-Adobe-3.0\n");
    const UT_String hint = UT_LoadString(UT_String("IDS_DS_USE_FILEIMPORT_TO_PRESERVE_LAYERS"), nullptr);
    // A missing text would come back as the id itself. The comparisons below would then pass
    // without there being a hint for the user to read.
    ASSERT_NE(hint.utf8(), "IDS_DS_USE_FILEIMPORT_TO_PRESERVE_LAYERS") << "the hint has no text";

    // Cancelled: no hint, nothing made.
    Select(DrawingColumn(), 2, 2);
    m_view->OnImportFromPlugin();
    EXPECT_EQ(m_shell->keys, std::vector<std::string>{"PluginImport*"});
    EXPECT_TRUE(m_boxes->boxes.empty());
    EXPECT_EQ(Undo().GetUndoCount(), 0u);

    m_shell->files = {triangle, broken};
    m_view->OnImportFromPlugin();
    // The order of the boxes matters: the hint comes first, and the report on the broken file
    // follows after the import.
    ASSERT_EQ(m_boxes->boxes.size(), 2u);
    EXPECT_EQ(m_boxes->boxes[0].text.utf8(), hint.utf8());
    const std::string report = m_boxes->boxes[1].text.utf8();
    EXPECT_EQ(report.rfind(
                  UT_LoadString(UT_String("IDS_DC_FOLLOWING_ERR_DURING_INSERTION"), "DC_Strings").utf8(), 0),
              0u)
        << report;
    EXPECT_NE(report.find("Broken.ai"), std::string::npos) << report;
    AS_DopeSheetDrawingObj* drawing = m_drawings->GetDrawing(2u);
    // The files were given as good, then broken. The broken one neither stops nor undoes the good
    // one.
    ASSERT_NE(drawing, nullptr) << "the good file went in at the current cell";
    EXPECT_NE(dynamic_cast<GR_VectorDrawingObj*>(drawing->GetDrawingObj()), nullptr);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(AS_GlobalCellIteratorObservable.GetCurrentFrame(), 2) << "the position is kept";
    Undo().Undo();
    EXPECT_EQ(m_drawings->GetDrawing(2u), nullptr);

    // Silenced for good: only the report follows.
    UT_DontShowThisAnnoyingMessageAgain("IDS_DS_USE_FILEIMPORT_TO_PRESERVE_LAYERS");
    // The old boxes are cleared, and the scripted files are still the same two, so the import runs
    // just as before apart from the hint.
    m_boxes->boxes.clear();
    m_view->OnImportFromPlugin();
    ASSERT_EQ(m_boxes->boxes.size(), 1u);
    EXPECT_NE(m_boxes->boxes[0].text.utf8(), hint.utf8());
    // The silencing outlasts the call it was set for, so it is lifted again and later tests get to
    // see the hint.
    ShowMeAllAnnoyingMessageAgain();
}

TEST_F(DopeSheetSoundActions, scans_from_the_sheet_go_into_bitmap_cells_or_vectorized_into_drawing_cells)
{
    // SANE's test backend as the only scanner.
    static QTemporaryDir s_sane;
    ASSERT_TRUE(s_sane.isValid());
    {
        QFile dll(s_sane.filePath("dll.conf"));
        ASSERT_TRUE(dll.open(QIODevice::WriteOnly));
        // SANE loads the backends listed in dll.conf. With "test" as the only entry, no scanner
        // attached to the machine can turn up in the list.
        dll.write("test\n");
    }
    // The folder must be set before the scanner object is created, because SANE reads its
    // configuration when it starts up.
    qputenv("SANE_CONFIG_DIR", s_sane.path().toLocal8Bit());
    UT_TWAIN* scanner = UT_TWAIN::CreateInstance();
    ASSERT_NE(scanner, nullptr);
    // The chooser answers with an index into the list of sources, which is -1 if the test device
    // is not among them. The name check below would then fail.
    scanner->m_chooseSource = [](const QStringList& sources) { return int(sources.indexOf("test:0")); };
    m_view->OnTWAINSelectSource();
    EXPECT_EQ(scanner->GetSourceName(), QStringLiteral("test:0"));
    // The user scans two pages from the feeder, then closes the dialog.
    scanner->m_runScanDialog = [](UT_TWAIN& source) {
        // The options are set on the source from inside the scripted dialog, and a result of 0
        // means that the call succeeded.
        EXPECT_EQ(source.SetOption("source", "Automatic Document Feeder"), 0);
        EXPECT_EQ(source.SetOption("resolution", "10"), 0);
        EXPECT_EQ(source.Scan(), 0);
    };

    m_view->GetController()->DopeSheetAddLevel(1, UT_String("Scans"), AS_BITMAP_LEVEL, 0);
    // The step for adding the element is dropped, so the count after the scan is the scan's own.
    Undo().ClearAll();
    AS_SPCompositionOrder& order = *m_scene->GetSPCompositionOrder();
    AS_DrawingLevelObj* scans = nullptr;
    for (int node = 0; node < order.GetSize(); ++node)
        if (order.GetLevelPtr(node)->GetLevelType() == AS_BITMAP_LEVEL)
            scans = dynamic_cast<AS_DrawingLevelObj*>(order.GetLevelPtr(node));
    ASSERT_NE(scans, nullptr);
    Select(ColumnOf(scans), 0, 0);
    ASSERT_TRUE(Update(&CDopeSheetView::OnUpdateTWAINAcquire).IsEnabled());
    m_view->OnTWAINAcquire();
    EXPECT_EQ(scans->GetDrawing(0u), nullptr) << "the scan waits for the menu to close";
    // Acquiring is put off to the event loop, so the events have to be run here before there is
    // anything to look for.
    QCoreApplication::processEvents();
    EXPECT_NE(scans->GetDrawing(0u), nullptr);
    EXPECT_NE(scans->GetDrawing(9u), nullptr) << "the feeder's ten pages";
    // All pages of one scan make up a single step, however many cells they fill.
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    EXPECT_EQ(scanner->GetState(), 2) << "the connection is closed after the scan";

    Select(DrawingColumn(), 3, 3);
    ASSERT_TRUE(Update(&CDopeSheetView::OnUpdateTWAINAcquireAndVectorize).IsEnabled());
    // The first dialog script is replaced, so this scan gives one test picture with other
    // settings.
    scanner->m_runScanDialog = [](UT_TWAIN& source) {
        EXPECT_EQ(source.SetOption("test-picture", "Grid"), 0);
        EXPECT_EQ(source.SetOption("resolution", "25"), 0);
        EXPECT_EQ(source.Scan(), 0);
    };
    // As in the vectorizing import, the counter starts after the selection, so the position
    // changes made by Select are not counted.
    ImportedCellsTold views;
    m_view->OnTWAINAcquireAndVectorize();
    QCoreApplication::processEvents();
    // The bitmap reached the vectorizing question, which shows that the scan went through the
    // shell and not straight into the cell.
    EXPECT_NE(m_shell->scanShown, nullptr);
    EXPECT_EQ(views.told, 1) << "the views were not told of the scanned drawing";
    AS_DopeSheetDrawingObj* drawing = m_drawings->GetDrawing(3u);
    ASSERT_NE(drawing, nullptr);
    EXPECT_NE(dynamic_cast<GR_VectorDrawingObj*>(drawing->GetDrawingObj()), nullptr);
    // The history was not cleared between the two scans, so this is the first scan's step plus one
    // more.
    EXPECT_EQ(Undo().GetUndoCount(), 2u);
    // The instance was created by this test, so the test deletes it, and does so before the
    // configuration folder is unset.
    delete scanner;
    // The variable belongs to the whole process, so it is removed again for whatever runs
    // afterwards.
    qunsetenv("SANE_CONFIG_DIR");
}

} // namespace
