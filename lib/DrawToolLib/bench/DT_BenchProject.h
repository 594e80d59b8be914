#pragma once
// What the drawing tools' benchmarks stand on: a project whose current cell
// is the first of one vector element, its settings kept in a folder of its
// own, and the drawing tool manager. A benchmark resets the manager before
// its own members go, as the tools point into them.

#include "AS_CellIteratorObservable.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CGraphicOps.h"
#include "DT_DrawingToolManager.h"
#include "UserSettings.h"
#include "VS_Matrix.h"

#include <QApplication>
#include <QTemporaryDir>

#include <memory>

// The one application object the tools' widgets need, offscreen unless a
// platform is chosen.
inline void DT_EnsureBenchApplication()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "DT_Bench";
    static char* argv[] = {name, nullptr};
    static QApplication application(argc, argv);
}

// A view of width x height pixels whose drawing units are its pixels.
inline void DT_SetUpPixelView(CGraphicOps& ops, int width, int height)
{
    ops.SetWindowCoord(0, 0, width, height);
    VS_Matrix view = VS_Matrix::CreateIdentity();
    view.Scale(2.0f / width, 2.0f / height, 1.0f);
    view.Translate(-1.0f, -1.0f, 0.0f);
    ops.SetViewMatrix(view);
}

struct DT_BenchProject
{
    DT_BenchProject()
    {
        DT_EnsureBenchApplication();
        UserSettings::SetStoreFolders(UT_String(folder.filePath("user")),
                                      UT_String(folder.filePath("machine")));
        project.InitializeEmptyAnim(UT_String("P"));
        CDopeSheetObj* scene = project.GetCurrentDopeSheet();
        auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("D"), scene->GetNextLevelId());
        scene->AddLevel(level);
        level->SetCellDrawingId(level->CreateDrawing(), 0, 1);
        const AS_COVisIdx row =
            scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline, level->GetLevelId());
        AS_GlobalCellIteratorObservable.SetCurrentPos(0, row);
        manager = std::make_unique<DT_DrawingToolManager>(&project);
    }
    ~DT_BenchProject()
    {
        manager.reset();
        UserSettings::SetStoreFolders(UT_String(), UT_String());
    }

    QTemporaryDir folder;
    CAnimationSetObj project;
    std::unique_ptr<DT_DrawingToolManager> manager;
};
