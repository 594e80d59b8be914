#pragma once
// What the benchmarks and the fuzz target stand on: a project, its settings
// kept in a folder of their own, the undo steps of drops installed, and
// vector elements added on demand with cells that change drawing every
// other frame.

#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_StartUpLinks.h"
#include "UserSettings.h"

#include <QGuiApplication>
#include <QTemporaryDir>

#include <vector>

// An application object when there is none (the fuzz target), offscreen
// unless a platform is chosen.
inline void DC_EnsureBenchApplication()
{
    if (QCoreApplication::instance())
        return;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "DC_Bench";
    static char* argv[] = {name, nullptr};
    static QGuiApplication application(argc, argv);
}

struct DC_BenchProject
{
    DC_BenchProject()
    {
        DC_EnsureBenchApplication();
        UserSettings::SetStoreFolders(UT_String(folder.filePath("user")),
                                      UT_String(folder.filePath("machine")));
        project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();
    }
    ~DC_BenchProject()
    {
        CAnimationSetObj::MakeCurrent(nullptr);
        UserSettings::SetStoreFolders(UT_String(), UT_String());
    }

    // A vector element whose frames show a new drawing every other frame.
    AS_VectorGraphicLevelObj* AddElement(const char* name, int frames)
    {
        auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), scene->GetNextLevelId());
        scene->AddLevel(level);
        for (int f = 0; f < frames; f += 2)
            level->SetCellDrawingId(level->CreateDrawing(), unsigned(f), frames - f < 2 ? 1u : 2u);
        return level;
    }
    AS_COVisIdx Column(const AS_DopeSheetLevelObj& level) const
    {
        return scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline,
                                                                    level.GetLevelId());
    }

    QTemporaryDir folder;
    DC_StartUpLinks links;
    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
};
