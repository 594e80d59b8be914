/*
 * Sets up a project in memory with one vector element and gives the import tests short ways to
 * place the selection, write input files and look at what landed in the cells. SetUp has to run
 * first, because it fills the scene and element pointers the helpers read. At then moves a local
 * iterator and the program-wide one together, so an importer handed either of them starts at the
 * same frame. After the import, DrawingAt and StrokeCount read the result back and accept null, so
 * an empty cell gives null or zero.
 */
#pragma once
// A project with one vector drawing element "E" for the import tests, the
// program's position on it, and files written into a folder of the test's.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DrawingLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CM_PaletteList.h"
#include "DC_CreateLevelCommand.h"
#include "DC_StartUpLinks.h"
#include "GR_Layer.h"
#include "GR_VectorDrawingObj.h"
#include "PL_FileSpec.h"
#include "UT_UndoRedoManager.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <string>
#include <vector>

class ImportScene : public ::testing::Test
{
protected:
    void SetUp() override
    {
        project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();
        AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
        std::vector<DopeSheetLevelId> ids;
        std::vector<AS_CommonLevelId> sharedIds;
        element = dynamic_cast<AS_DrawingLevelObj*>(
            DC_CreateLevel(scene, 1, UT_String("E"), AS_VECTOR_LEVEL, 0, ids, sharedIds));
        ASSERT_TRUE(element);
        // Kept from before the import, so a case can show that a failed import left no palette
        // behind.
        palettesBefore = Palettes()->GetPaletteCount();
        At(0);
    }
    // Runs before the fixture's members are destroyed, so the current project does not point at
    // one that is gone.
    void TearDown() override { CAnimationSetObj::MakeCurrent(nullptr); }

    // The position and the program's position at frame of the element.
    AS_CellIterator& At(int frame)
    {
        // Looked up on each call rather than stored, because an import may add elements and change
        // the columns.
        const AS_COVisIdx column = Column(element);
        cell = AS_CellIterator(scene, scene->GetSPCompositionOrder());
        cell.SetSelection(frame, column, frame, column);
        cell.SetCurrentPos(frame, column);
        AS_GlobalCellIteratorObservable.SetSelection(frame, column, frame, column);
        AS_GlobalCellIteratorObservable.SetCurrentPos(frame, column);
        return cell;
    }
    AS_COVisIdx Column(const AS_DopeSheetLevelObj* level) const
    {
        return scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(AS_COVisIdx::eTimeline,
                                                                    level->GetLevelId());
    }
    // The file closes as the function returns, so its bytes are written out before the caller uses
    // the path.
    PL_FileSpec Write(const char* name, const std::string& bytes)
    {
        QFile file(folder.filePath(name));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes.data(), static_cast<qint64>(bytes.size()));
        return PL_FileSpec(UT_String(folder.filePath(name)));
    }
    // The vector drawing in the element's cell at frame, or null.
    static GR_VectorDrawingObj* DrawingAt(const AS_DrawingLevelObj* level, unsigned frame)
    {
        AS_DopeSheetDrawingObj* drawing = level ? level->GetDrawing(frame) : nullptr;
        return drawing ? dynamic_cast<GR_VectorDrawingObj*>(drawing->GetDrawingObj()) : nullptr;
    }
    AS_DrawingLevelObj* Element(const char* name) const
    {
        // Entries marked deleted stay in the list and are passed over, so an element whose
        // creation was undone is not found.
        for (const auto& entry : scene->GetLevelList())
            if (!entry.deleted && entry.GetLevel()->GetLevelName() == UT_String(name))
                return dynamic_cast<AS_DrawingLevelObj*>(entry.GetLevel());
        return nullptr;
    }
    static unsigned StrokeCount(const GR_VectorDrawingObj* drawing)
    {
        unsigned count = 0;
        for (unsigned k = 0; drawing && k < drawing->GetLayerCount(); ++k)
            count += drawing->GetLayerAt(k)->GetStrokeCount();
        return count;
    }
    CM_PaletteList* Palettes() const { return project.GetCurrentPaletteList(); }
    UT_UndoRedoManager& Undo() { return *project.GetUndoRedoManager(); }

    // Declared ahead of the project, so it is constructed before the project and destroyed after
    // it.
    DC_StartUpLinks links;
    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
    AS_DrawingLevelObj* element = nullptr;
    AS_CellIterator cell;
    std::size_t palettesBefore = 0;
    QTemporaryDir folder;
};
