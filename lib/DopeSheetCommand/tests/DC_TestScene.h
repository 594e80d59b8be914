#pragma once
// The project the command tests work in, current for the test: its first
// scene holds the vector elements "A", "B" and "C" (no cells), the undo
// steps of drops are installed, and every record of the hub is kept. A
// second scene "Other" is there for context restores.

#include "AS_CellIterator.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetObserverInterface.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DC_StartUpLinks.h"
#include "GR_VectorDrawingObj.h"
#include "UT_UndoRedoManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

class DC_HubRecorder : public AS_DopeSheetObserverInterface
{
public:
    struct Record
    {
        int subject;
        int kind;
        AS_DopeSheetId scene;
    };
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override
    {
        records.push_back(
            {data.subject, data.kind, data.scene ? data.scene->GetDopeSheetId() : AS_DopeSheetId()});
    }
    std::vector<int> Kinds() const
    {
        std::vector<int> kinds;
        for (const Record& record : records)
            kinds.push_back(record.kind);
        return kinds;
    }
    std::vector<Record> records;
};

class DC_TestScene : public ::testing::Test
{
protected:
    using Level = AS_VectorGraphicLevelObj;

    void SetUp() override
    {
        project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();
        for (const char* name : {"A", "B", "C"}) {
            elements.push_back(Level::BuildLevel(UT_String(name), scene->GetNextLevelId()));
            scene->AddLevel(elements.back());
        }
        auto other = std::make_unique<CDopeSheetObj>();
        other->Initialize(project.GetNextDopeSheetId(), UT_String("Other"), project.GetMainPaletteList());
        otherScene = other.get();
        project.AddDopeSheet(other.release(), -1);
        project.GetDopeSheetNotifProxy()->AddObserver(&hub);
    }
    void TearDown() override
    {
        project.GetDopeSheetNotifProxy()->RemoveObserver(&hub);
        CAnimationSetObj::MakeCurrent(nullptr);
    }

    Level& A() const { return *elements[0]; }
    Level& B() const { return *elements[1]; }
    Level& C() const { return *elements[2]; }
    AS_DopeSheetId SceneId() const { return scene->GetDopeSheetId(); }
    UT_UndoRedoManager& Undo() const { return *project.GetUndoRedoManager(); }
    AS_COVisIdx Column(const AS_DopeSheetLevelObj& level,
                       AS_COVisIdx::eVisGroup group = AS_COVisIdx::eTimeline) const
    {
        return scene->GetSPCompositionOrder()->GetVisIdxFromLevelId(group, level.GetLevelId());
    }
    // The cells from .. to of the columns from first to last (whichever lies
    // higher in the order), standing at (from, first). Newer elements lie
    // higher: C, B, A. The columns are the timeline's unless another group
    // is named.
    AS_CellIterator Cells(const AS_DopeSheetLevelObj& first, int from, int to) const
    {
        return Cells(first, first, from, to);
    }
    AS_CellIterator Cells(const AS_DopeSheetLevelObj& first, const AS_DopeSheetLevelObj& last, int from,
                          int to, AS_COVisIdx::eVisGroup group = AS_COVisIdx::eTimeline) const
    {
        AS_CellIterator cells(scene, scene->GetSPCompositionOrder());
        const AS_COVisIdx a = Column(first, group);
        const AS_COVisIdx b = Column(last, group);
        cells.SetSelection(from, a.index <= b.index ? a : b, to, a.index <= b.index ? b : a);
        cells.SetCurrentPos(from, a);
        return cells;
    }

    // A drawing of that suffix holding a drawing object.
    static DopeSheetDrawingId Draw(Level& level, const std::string& suffix)
    {
        const DopeSheetDrawingId id = level.CreateDrawing(UT_String(suffix));
        level.GetDrawing(id)->SetDrawingObj(new GR_VectorDrawingObj);
        return id;
    }
    // Cells showing these suffixes (drawings made as needed), "" for empty.
    static void SetCells(Level& level, const std::vector<std::string>& suffixes)
    {
        for (unsigned int f = 0; f < suffixes.size(); ++f) {
            if (suffixes[f].empty()) {
                level.CreateCells(int(f), false, 1);
                continue;
            }
            DopeSheetDrawingId id = level.FindDrawing(UT_String(suffixes[f]));
            if (id == -1)
                id = Draw(level, suffixes[f]);
            level.SetCellDrawingId(id, f);
        }
    }
    // The suffixes the cells show, "" for empty; empty cells at the end count
    // for nothing.
    static std::vector<std::string> Shown(const Level& level)
    {
        std::vector<std::string> cells;
        for (unsigned int f = 0; f < level.GetCells().size(); ++f) {
            const AS_DopeSheetDrawingObj* drawing = level.GetDrawing(f);
            cells.push_back(drawing ? drawing->GetNameSuffix().utf8() : std::string());
        }
        while (!cells.empty() && cells.back().empty())
            cells.pop_back();
        return cells;
    }
    static std::vector<std::string> Drawings(const Level& level)
    {
        std::vector<std::string> names;
        for (auto it = level.BeginDrawing(); it != level.EndDrawing(); ++it)
            names.push_back(it->second.GetNameSuffix().utf8());
        return names;
    }
    // The scene as a memory stream holds it: equal bytes, equal scene.
    std::vector<unsigned char> SceneBytes() const
    {
        DB_MemFile memory;
        CPersistentStore store(&memory, true);
        scene->Store(store);
        return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
    }

    DC_StartUpLinks links;
    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
    CDopeSheetObj* otherScene = nullptr;
    std::vector<Level*> elements;
    DC_HubRecorder hub;
};
