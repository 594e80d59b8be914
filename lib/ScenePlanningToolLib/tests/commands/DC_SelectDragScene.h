#pragma once
// The scene of the scene-command tests (a keyed, looping peg from frame 10
// for 20 frames, a root element, a camera) with a boxed element under the
// peg, the global position on that scene, and a tool context on the
// project and its undo manager.

#include "AS_CellIteratorObservable.h"
#include "AS_TestElement.h"
#include "DC_SceneCommandTarget.h"
#include "DC_TestScene.h"
#include "PR_Preferences.h"
#include "SP_ToolContext.h"
#include "UT_ComplexCommand.h"

struct DC_SelectDragScene : DC_TestScene
{
    DC_SelectDragScene()
    {
        ghosted = new AS_TestElement(scene->GetNextLevelId());
        ghosted->box.SetPoints(GR_Point2d(-10.0, -20.0), GR_Point2d(30.0, 40.0));
        scene->AddLevel(ghosted);
        AS_SPCompositionOrder& order = *scene->GetSPCompositionOrder();
        EXPECT_TRUE(order.ChangeParent(IndexOf(ghosted), IndexOf(peg)));
        AS_GlobalCellIteratorObservable.Initialize(scene, &order);
        AS_GlobalCellIteratorObservable.SetCurrentFrame(15);
        context.SetAnimationSet(&project);
        context.SetUndoRedoManager(&Undo());
    }
    ~DC_SelectDragScene() { AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr); }

    static UT_String LabelOf(const char* id) { return DC_SceneCommandTarget::Label(id); }

    AS_TestElement* ghosted = nullptr;
    SP_ToolContext context;
};
