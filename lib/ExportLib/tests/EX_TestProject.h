#pragma once
// A project for the export tests: its first scene shows a red square over
// frames 0 to 9, a second scene a blue square over frames 0 to 4, each
// square moved 50 units to the right per frame so that frames differ.

#include "AS_DopeSheetDrawingObj.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CM_Color.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "EX_QuickTimeExporter.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_VectorDrawingObj.h"
#include "QT_MovieExport.h"
#include "SP_StartUpLinks.h"
#include "VL_StartUpLinks.h"
#include "VectorModelTestUtil.h"

namespace extest {

const CM_ColorId_t kFrameRed(201);
const CM_ColorId_t kFrameBlue(202);

inline void AddColour(CM_Palette& palette, const CM_ColorId_t& id, const CM_Rgba& rgba)
{
    auto* colour = new CM_Color(palette.GetCurrentStyleId(), UT_String("c"), CM_Color::kSolid, id, true);
    colour->AddColorMarker(palette.GetCurrentStyleId(), CM_GradientData(0.0, rgba, 0));
    palette.AddColor(colour);
}

// A square of the size centred on (x, 0).
inline GR_VectorDrawingObj* SquareDrawing(double x, const CM_ColorId_t& colour, double size = 1000.0)
{
    auto* drawing = new GR_VectorDrawingObj;
    GR_Layer& layer = vectortest::AddLayer(*drawing);
    vectortest::AddStroke(layer, vectortest::Square(x - size / 2, -size / 2, size));
    layer.FindContainingContour({x, 0.0})->SetContourColor(GR_Color::CreateWith(colour));
    return drawing;
}

inline AS_VectorGraphicLevelObj* FillScene(CDopeSheetObj& scene, int frames, const CM_ColorId_t& colour)
{
    auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String("Art"), scene.GetNextLevelId());
    scene.AddLevel(level);
    for (int f = 0; f < frames; ++f) {
        const DopeSheetDrawingId id = level->CreateDrawing();
        level->SetCellDrawingId(id, static_cast<unsigned>(f));
        level->GetDrawing(id)->SetDrawingObj(SquareDrawing(50.0 * f, colour));
    }
    return level;
}

class TestProject
{
public:
    explicit TestProject(int frameRate = 0, int width = 0, int height = 0)
    {
        project.InitializeEmptyAnim(UT_String("Frames"));
        if (frameRate > 0)
            project.SettingsChanged(frameRate, width, height);
        CAnimationSetObj::s_pAS = &project;
        CM_PaletteList& list = *project.GetMainPaletteList();
        palette = list.CreateNewPalette(UT_String("P"), UT_String("A"));
        AddColour(*palette, kFrameRed, CM_Rgba(255, 0, 0, 255));
        AddColour(*palette, kFrameBlue, CM_Rgba(0, 0, 255, 255));
        first = project.GetCurrentDopeSheet();
        firstLevel = FillScene(*first, 10, kFrameRed);
        second = new CDopeSheetObj;
        second->Initialize(project.GetNextDopeSheetId(), UT_String("Two"), &list);
        list.AddNewScene(second->GetDopeSheetId());
        second->AddDefaultLevelsForNewScene(project.GetCameraWidth(), project.GetCameraHeight());
        project.AddDopeSheet(second, -1);
        FillScene(*second, 5, kFrameBlue);
    }
    ~TestProject() { CAnimationSetObj::s_pAS = nullptr; }
    TestProject(const TestProject&) = delete;
    TestProject& operator=(const TestProject&) = delete;

    SP_StartUpLinks modelLinks;
    VL_StartUpLinks viewLinks;
    CAnimationSetObj project;
    CDopeSheetObj* first = nullptr;
    CDopeSheetObj* second = nullptr;
    AS_VectorGraphicLevelObj* firstLevel = nullptr;
    // The palette of the two colours.
    CM_Palette* palette = nullptr;
};

// A settings dialog in which the depth was chosen (for the customization
// hook of the movie export).
template <int Depth> bool ChooseDepth(ComponentInstance component)
{
    QT_Handle settings = nullptr;
    if (MovieExportGetSettingsAsAtomContainer(component, &settings) != 0)
        return false;
    EX_QuickTimeExporter::TrySetDepth(settings, Depth);
    const long applied = MovieExportSetSettingsFromAtomContainer(component, settings);
    QT_DisposeHandle(settings);
    return applied == 0;
}

} // namespace extest
