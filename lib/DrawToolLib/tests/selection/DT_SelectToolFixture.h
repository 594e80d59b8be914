#pragma once
// The selection tool fixture with the program's own select tool, the
// application link naming the manager (so that undo puts the selection
// back), and helpers reading the drawing back.

#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DT_SelectTool.h"
#include "DT_SelectionToolFixture.h"
#include "DT_TestTools.h"
#include "GR_LayerNode.h"
#include "GR_TextLayer.h"
#include "UT_LoadString.h"

#include <string>
#include <vector>

class DT_SelectToolFixture : public DT_SelectionToolFixture
{
protected:
    void SetUp() override
    {
        DT_SelectionToolFixture::SetUp();
        m_application.manager = m_manager.get();
    }
    DT_ToolMaker const& Maker() const override { return m_realTools; }

    DT_SelectTool& Select() const { return dynamic_cast<DT_SelectTool&>(*m_manager->GetDrawingTool()); }
    DT_DrawingSelection& Selection() const { return Select().GetSelection(); }
    void Click(QPoint at) { Drag({at, at}); }

    static std::string Label(char const* id)
    {
        return UT_LoadString(UT_String(id), "DT_Strings").ToQString().toStdString();
    }
    std::string UndoLabel() { return Undo().GetUndoLabel().ToQString().toStdString(); }

    // The drawing as its file body stores it.
    std::vector<unsigned char> Bytes() const
    {
        DB_MemFile file;
        CPersistentStore store(&file, true);
        Drawing().Store(store);
        return std::vector<unsigned char>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
    }
    // The top-level layers from the bottom up (null for a group).
    std::vector<GR_Layer*> TopLevelLayers() const
    {
        std::vector<GR_Layer*> layers;
        UT_Node* root = Drawing().GetRootnode(); // none in an emptied drawing
        for (UT_Node* node = root ? root->GetFirstChild() : nullptr; node; node = node->GetNext()) {
            auto* layerNode = dynamic_cast<GR_LayerNode*>(node);
            layers.push_back(layerNode ? layerNode->GetLayer() : nullptr);
        }
        return layers;
    }
    // A text block on top of the text order, moved to the drawing point.
    GR_TextLayer* AddText(char const* text, GR_Point2d const& at)
    {
        GR_DrawingAccess& access = SafeCurrentDrawingAccess(Context());
        access.BeginOperations(GR_DrawingAccess::TopologicalLastVote);
        GR_TextLayer* layer = access.CreateTextLayerAbove(static_cast<UT_Node const*>(nullptr));
        access.EndOperations(true);
        layer->insertString(UT_String(text));
        layer->setTransform(GR_Matrix2x3::CreateTranslate(GR_Vector2d(at.x, at.y)));
        m_manager->FlushSelection();
        return layer;
    }
    static int StrokeCount(GR_Layer const* layer)
    {
        return layer ? static_cast<int>(layer->GetStrokeCount()) : 0;
    }

    DT_PredefinedTools m_realTools;
    DT_TestApplication m_application;
};
