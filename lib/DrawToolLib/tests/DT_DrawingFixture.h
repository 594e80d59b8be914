#pragma once
// A project whose current cell shows a vector drawing, a drawing tool manager
// (fake tools, no view) that the application link names, and helpers that
// edit the drawing through the editing access the way tools do.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DT_SelectCell.h"
#include "DT_TestTools.h"
#include "GR_Color.h"
#include "GR_LineStyle.h"
#include "GR_TextLayer.h"
#include "GR_VectorDrawingObj.h"
#include "PR_TestStore.h"
#include "UT_UndoRedoManager.h"
#include "VectorModelTestUtil.h"

#include <functional>
#include <string>
#include <vector>

class DT_DrawingFixture : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        m_project.InitializeEmptyAnim(UT_String("P"));
        m_scene = m_project.GetCurrentDopeSheet();
        m_level = AddElement("D");
        Select(m_level, 0);
        m_manager = std::make_unique<DT_DrawingToolManager>(&m_project, &m_maker);
        m_manager->SetTwinToolManager(&m_twin);
        m_twin.SetTwinToolManager(m_manager.get());
        m_manager->SetCurrentToolManager(true);
        m_application.manager = m_manager.get();
        ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
    }
    void TearDown() override
    {
        m_manager.reset();
        PR_TestStore::TearDown();
    }

    // A drawing element exposing one new drawing on frames 0 to 4.
    AS_VectorGraphicLevelObj* AddElement(char const* name)
    {
        auto* level = AS_VectorGraphicLevelObj::BuildLevel(UT_String(name), m_scene->GetNextLevelId());
        m_scene->AddLevel(level);
        level->SetCellDrawingId(level->CreateDrawing(), 0, 5);
        return level;
    }
    void Select(AS_DopeSheetLevelObj* level, int frame) { DT_SelectCell(*m_scene, *level, frame); }

    DT_VectorToolContext& Context() const { return m_manager->GetVectorToolContext(); }
    GR_VectorDrawingObj& Drawing() const
    {
        return dynamic_cast<GR_VectorDrawingObj&>(*Context().GetDrawingObj());
    }
    GR_DrawingAccess& Access() const { return SafeCurrentDrawingAccess(Context()); }
    UT_UndoRedoManager& Undo() { return *m_project.GetUndoRedoManager(); }

    // One editing batch.
    void Batch(std::function<void(GR_DrawingAccess&)> const& edit)
    {
        GR_DrawingAccess& access = Access();
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        edit(access);
        access.EndOperations(true);
    }
    // One undo bracket around the edits, as a tool makes it.
    void Step(char const* label, std::function<void()> const& edits)
    {
        Context().BeginUndo(UT_String(label));
        edits();
        Context().EndUndo();
    }

    static GR_StrokeData Line(GR_BezierPath2d const& path)
    {
        GR_StrokeData data = vectortest::Data(path);
        data.m_lineStyle = GR_LineStyle(GR_LineStyle::ZeroWidthLine, CM_ColorId_t(1), 0.0f);
        return data;
    }
    // Strokes with their left side (the inside of a square drawn
    // counter-clockwise) filled; drawn or hidden lines.
    static GR_StrokeData Filled(GR_BezierPath2d const& path, bool drawn)
    {
        GR_StrokeData data = Line(path);
        if (!drawn)
            data.m_lineStyle = GR_LineStyle();
        data.m_colors[1] = UT_SharedPtr<GR_Color>(new GR_Color(CM_ColorId_t(5)));
        return data;
    }
    // A new layer, on top or at the position, of such strokes.
    GR_Layer* FilledLayer(std::vector<GR_BezierPath2d> const& paths, bool drawn,
                          UT_NodePosition const& at = {})
    {
        GR_Layer* layer = nullptr;
        Batch([&](GR_DrawingAccess& access) {
            layer = at.empty() ? access.CreateLayerAbove(GR_Layer::Default, nullptr)
                               : access.CreateLayerNodeAt(GR_Layer::Default, at)->GetLayer();
            for (GR_BezierPath2d const& path : paths)
                access.Insert(Filled(path, drawn), layer);
        });
        return layer;
    }
    // A new text block on top of the text order, holding the text.
    GR_TextLayer* NewText(char const* text)
    {
        GR_TextLayer* layer = nullptr;
        Batch([&](GR_DrawingAccess& access) {
            layer = access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
        });
        layer->insertString(UT_String(text));
        return layer;
    }
    // A new top layer holding a drawn square.
    GR_Layer* NewSquareLayer(double x, double size = 10.0)
    {
        GR_Layer* layer = nullptr;
        Batch([&](GR_DrawingAccess& access) {
            layer = access.CreateLayerAbove(GR_Layer::Default, nullptr);
            access.Insert(Line(vectortest::Square(x, 0.0, size)), layer);
        });
        return layer;
    }

    // Undo then redo through the undo manager give back both states.
    void ExpectUndoAndRedoGiveBack(std::vector<unsigned char> const& before)
    {
        const std::vector<unsigned char> after = Bytes();
        ASSERT_TRUE(Undo().Undo());
        EXPECT_EQ(Bytes(), before);
        ASSERT_TRUE(Undo().Redo());
        EXPECT_EQ(Bytes(), after);
    }

    // The drawing as its file body stores it.
    std::vector<unsigned char> Bytes() const
    {
        DB_MemFile file;
        CPersistentStore store(&file, true);
        Drawing().Store(store);
        return std::vector<unsigned char>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }

    CAnimationSetObj m_project;
    CDopeSheetObj* m_scene = nullptr;
    AS_VectorGraphicLevelObj* m_level = nullptr;
    DT_ToolLog m_log;
    DT_FakeMaker m_maker{m_log};
    DT_ToolManager m_twin{"ScenePlanningToolManager"};
    DT_TestApplication m_application;
    std::unique_ptr<DT_DrawingToolManager> m_manager;
};
