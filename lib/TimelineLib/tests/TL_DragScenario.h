/*
 * Prepares a project and two visible windows, so that a test can drag from one to the other. A
 * payload made by FirstElement is meant to be dragged from the source; when it is dropped on the
 * target, the up hook adds a TL_NoChange to the project's undo manager, which a test reads through
 * Undo. Both windows must be exposed before a test starts, so SetUp waits for them and then clears
 * their records.
 */
#pragma once
// Two basic windows over a project with two elements: the source starts an
// internal drag of the first element; the target takes drops (each drop
// files one change on the project's undo manager).

#include "AS_COVisIdx.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "PR_TestStore.h"
#include "TL_DDDragObject.h"
#include "TL_RecordingWindow.h"
#include "UT_Command.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"

#include <QTest>
#include <QTimer>

// Execute hands back a fresh command of the same kind, so it can be undone and redone repeatedly
// while the project stays as it is.
class TL_NoChange : public UT_Command
{
public:
    UT_Command* Execute() override { return new TL_NoChange; }
};

class TL_DragScenario : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        project.InitializeEmptyAnim(UT_String("P"));
        CDopeSheetObj* scene = project.GetCurrentDopeSheet();
        for (const char* name : {"A", "B"})
            scene->AddLevel(AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), scene->GetNextLevelId()));
        project.SetCurrentDopeSheet(scene->GetDopeSheetId());

        TL_CreateWidget(source, 200, 120);
        auto* implementation = new TL_BasicWindowQT;
        target.SetImplementation(implementation);
        TL_DDDragObjectTypes types;
        types.AddObjectType(*DD_DragLevelDescriptorList::s_pObjectType);
        types.AddObjectType(*DD_DragVectorLevelDescriptor::s_pObjectType);
        target.SetDragObjectTypes(types);
        implementation->CreateQTWindow(nullptr, 1);
        implementation->GetWidget()->resize(200, 120);
        target.SetDragSupport(TL_DropKind::kMove);
        target.onUp = [this] {
            // An up without a drag object is an ordinary mouse release and must add nothing to the
            // undo list.
            if (target.GetDragObject())
                project.GetUndoRedoManager()->AddUndo(new TL_NoChange, UT_String("inner"));
        };
        // The windows are 200 wide and start at 0 and 400, so they do not overlap.
        source.Widget()->move(0, 0);
        target.Widget()->move(400, 0);
        source.Widget()->show();
        target.Widget()->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(source.Widget()));
        ASSERT_TRUE(QTest::qWaitForWindowExposed(target.Widget()));
        source.calls.clear();
        target.calls.clear();
    }
    TL_DDDragObject* FirstElement()
    {
        CDopeSheetObj* scene = project.GetCurrentDopeSheet();
        return new TL_DDDragObject(*scene, *scene->GetSPCompositionOrder(),
                                   AS_COVisIdxCol{AS_COVisIdx(AS_COVisIdx::eTimeline, 0)}, 0, 0, &project);
    }
    UT_UndoRedoManager& Undo() { return *project.GetUndoRedoManager(); }

    CAnimationSetObj project;
    TL_RecordingWindow source;
    TL_RecordingWindow target;
};
