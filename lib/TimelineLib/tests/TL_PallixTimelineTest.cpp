// The timeline as the application builds it: hosted in its dock window,
// bound to a project, and stepping the selection through its rows.

#include "TL_PallixTimeline.h"
#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragCameraLevelDescriptor.h"
#include "DD_DragCatalogFileDescriptor.h"
#include "DD_DragEffectLevelDescriptor.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragMediaLinkLevelDescriptor.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragParamGroupLevelDescriptor.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "PR_TestStore.h"
#include "TL_BasicWindowQT.h"
#include "TL_DockWindow.h"
#include "TL_DockWindowQT.h"
#include "TL_SplitterWindowQT.h"
#include "TL_TimelineCommandQT.h"

#include <QMainWindow>
#include <QPointer>

#include <gtest/gtest.h>

namespace {

// Fixture that gives each test its own project with two drawing levels. GoogleTest builds a new
// fixture object per test, so project changes don't carry over, but
// AS_GlobalCellIteratorObservable is a global and keeps its state from one test to the next.
class Timeline : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        CDopeSheetObj* scene = m_project.GetCurrentDopeSheet();
        // Each id is requested just before its level is added, so the request for "B" is made with
        // "A" already in the scene.
        for (const char* name : {"A", "B"})
            scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), scene->GetNextLevelId()));
        m_project.SetCurrentDopeSheet(scene->GetDopeSheetId());
    }

    // As a fixture member it outlives the locals of a test body, including a timeline bound to it.
    CAnimationSetObj m_project;
};

TEST_F(Timeline, the_dock_window_hosts_the_timeline_and_both_go_in_the_applications_order)
{
    TL_TimelineCommandQT commands;
    auto* timeline = new TL_PallixTimeline(new TL_SplitterWindowQT(&commands));
    // The two refer to each other: the splitter window needs the command object at construction,
    // so the command object can only be told of the timeline afterwards.
    commands.SetTimeline(timeline);
    auto* dock = new TL_DockWindow(new TL_DockWindowQT(&commands, nullptr));
    dock->SetReference(timeline);
    dock->Create();
    // A QPointer turns null when its widget is destroyed, which lets the checks after the deletes
    // run without touching freed memory.
    QPointer<QWidget> outer = static_cast<QWidget*>(dock->GetImplementation()->GetNativeWindow());
    QPointer<QWidget> panes = static_cast<QWidget*>(timeline->GetImplementation()->GetNativeWindow());
    ASSERT_TRUE(outer && panes);
    EXPECT_EQ(panes->parentWidget(), outer.data());
    EXPECT_EQ(static_cast<QMainWindow*>(outer.data())->centralWidget(), panes.data());
    EXPECT_EQ(commands.GetTimeline(), timeline);

    timeline->ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, nullptr);
    EXPECT_EQ(timeline->GetAnimationSet(), &m_project);
    timeline->OnPlayForward();
    EXPECT_TRUE(timeline->IsPlaying());
    timeline->OnStopPlayback();
    EXPECT_FALSE(timeline->IsPlaying());
    // Null arguments unbind the timeline, after which it no longer has a cell iterator.
    timeline->ConnectToDataSet(nullptr, nullptr, nullptr);
    EXPECT_EQ(timeline->GetCellIterator(), nullptr);

    // The panes are a child widget of the dock window, and Qt destroys children with their parent.
    // Deleting the timeline first takes down its own widget and leaves the dock's alive; the other
    // order would destroy the panes while the timeline still existed.
    delete timeline;
    EXPECT_FALSE(panes);
    EXPECT_TRUE(outer);
    delete dock;
    EXPECT_FALSE(outer);
}

// Every pane takes the scene's element payloads and files of the kinds the
// timeline imports, and nothing else.
TEST_F(Timeline, the_three_panes_accept_the_scenes_payload_kinds)
{
    TL_TimelineCommandQT commands;
    auto* timeline = new TL_PallixTimeline(new TL_SplitterWindowQT(&commands));
    commands.SetTimeline(timeline);
    TL_DockWindow dock(new TL_DockWindowQT(&commands, nullptr));
    dock.SetReference(timeline);
    dock.Create();

    DD_DragBitmapLevelDescriptor bitmap;
    DD_DragVectorLevelDescriptor vector;
    DD_DragCameraLevelDescriptor camera;
    DD_DragPegLevelDescriptor peg;
    DD_DragEffectLevelDescriptor effect;
    DD_DragParamGroupLevelDescriptor group;
    DD_DragSoundLevelDescriptor sound;
    DD_DragMediaLinkLevelDescriptor media;
    DD_DragTemplateFileDescriptor templateFile;
    DD_DragSoundFileDescriptor soundFile;
    DD_DragImageFileDescriptor imageFile;
    DD_DragMovieFileDescriptor movieFile;
    DD_DragCatalogFileDescriptor catalog;
    DD_DragLevelDescriptorList levels;
    levels.AddObjectDescriptor(new DD_DragVectorLevelDescriptor, true);
    levels.AddObjectDescriptor(new DD_DragSoundLevelDescriptor, true);
    // One accepted kind beside one refused kind, to get the partial answer.
    DD_DragLevelDescriptorList mixed;
    mixed.AddObjectDescriptor(new DD_DragVectorLevelDescriptor, true);
    mixed.AddObjectDescriptor(new DD_DragCatalogFileDescriptor, true);
    // The position here is the number a failure prints: payload 0 is the bitmap, 8 the template
    // file and 12 the list of levels.
    const DD_DragObjectDescriptor* accepted[] = {&bitmap,    &vector,    &camera, &peg,          &effect,
                                                 &group,     &sound,     &media,  &templateFile, &soundFile,
                                                 &imageFile, &movieFile, &levels};
    // The casts give the three views one common type, which a braced list in a range-for needs.
    for (TL_BasicWindow* view : {static_cast<TL_BasicWindow*>(timeline->GetLayersView()),
                                 static_cast<TL_BasicWindow*>(timeline->GetTracksView()),
                                 static_cast<TL_BasicWindow*>(timeline->GetExtraTracksView())}) {
        auto* widget = static_cast<TL_BasicWindowQT*>(view->GetImplementation())->GetWidget();
        ASSERT_NE(widget, nullptr);
        for (std::size_t k = 0; k < std::size(accepted); ++k)
            EXPECT_EQ(widget->CanRenderWith(*accepted[k]), 1) << "payload " << k;
        EXPECT_EQ(widget->CanRenderWith(catalog), 0) << "a library catalog is not the timeline's";
        // The answer has three values, 0 for none, 1 for all and 2 for part, so a plain truth test
        // would take a mixed list as fully accepted.
        EXPECT_EQ(widget->CanRenderWith(mixed), 2) << "only part of the list";
    }
    // The dock is a local and goes at the end of the scope, so this keeps the order of timeline
    // first, dock second.
    delete timeline;
}

TEST_F(Timeline, row_steps_select_whole_rows_from_either_end_and_stop_at_the_ends)
{
    TL_TimelineCommandQT commands;
    // Declared after the command object, so it is destroyed before the commands its window points
    // to.
    TL_PallixTimeline timeline(new TL_SplitterWindowQT(&commands));
    // Clears what an earlier test may have left selected; the first step below relies on starting
    // from nothing.
    AS_GlobalCellIteratorObservable.SetEmptySelection();
    TL_PallixLayerList* rows = timeline.GetLayerList();
    EXPECT_FALSE(rows->NextLevel()) << "no rows before the timeline is bound";
    timeline.ConnectToDataSet(&m_project, &AS_GlobalCellIteratorObservable, nullptr);
    const int count = rows->GetNumberOfLayers();
    // Three rows keep the last, the one before it and the first distinct: with a count of 3 these
    // are rows 2, 1 and 0.
    ASSERT_GE(count, 3);
    // Reads the selection anew on each call and gives -1 for no row or several, so comparing with
    // a row index also proves that exactly one row is selected.
    auto selectedRow = [&] {
        TL_Selection selection = rows->GetSelection();
        return selection.GetNumberOfLayers() == 1 ? selection.GetFirstLayer() : -1;
    };
    ASSERT_TRUE(rows->PreviousLevel());
    EXPECT_EQ(selectedRow(), count - 1) << "from nothing, back to the last row";
    // At the end a step reports false and keeps the selection; it neither wraps round nor clears
    // it.
    EXPECT_FALSE(rows->NextLevel());
    EXPECT_EQ(selectedRow(), count - 1);
    ASSERT_TRUE(rows->PreviousLevel());
    EXPECT_EQ(selectedRow(), count - 2);
    // The row index also serves as the position in the composition order, which yields the level
    // id that the global selection is asked about.
    EXPECT_TRUE(AS_GlobalCellIteratorObservable.IsLevelSelected(
        m_project.GetCurrentDopeSheet()->GetSPCompositionOrder()->GetLevelId(count - 2)))
        << "the program follows";

    // An empty selection again, this time to show that a forward step enters at row 0, where a
    // backward one entered at the last row.
    rows->SetSelection(TL_Selection());
    ASSERT_TRUE(rows->NextLevel());
    EXPECT_EQ(selectedRow(), 0);
    EXPECT_FALSE(rows->PreviousLevel()) << "no row before the first";
    // Starts with row 0 and adds row 1. With two rows selected, both steps refuse and leave the
    // pair as it was.
    TL_Selection two(0);
    two.AddLayer(1);
    rows->SetSelection(two);
    EXPECT_FALSE(rows->NextLevel()) << "several rows: nothing";
    EXPECT_FALSE(rows->PreviousLevel());
    EXPECT_EQ(rows->GetSelection().GetNumberOfLayers(), 2);
    // Unbinds while the project and the global iterator are both alive, before the timeline is
    // destroyed at the end of the scope.
    timeline.ConnectToDataSet(nullptr, nullptr, nullptr);
}

} // namespace
