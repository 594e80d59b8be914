#include "DT_SwapTextLayerCommand.h"

#include "AS_CellIteratorObservable.h"
#include "DB_MemFile.h"
#include "DT_ToolServices.h"
#include "FUI_FontPropObservable.h"
#include "GR_TextNode.h"
#include "GR_VectorDrawingObj.h"

DT_SwapTextLayerCommand::DT_SwapTextLayerCommand(GR_TextNode& node, UT_NodePosition position,
                                                 GR_VectorDrawingObj const& drawing, Type type,
                                                 DB_MemFile* toolSelection, UT_NodePosition second)
    : UT_StreamCommand(-1, 0), m_position(std::move(position)), m_second(std::move(second)),
      m_key(GetDrawingId(drawing)), m_type(type), m_place(DT_CommandDrawing::Place::Current()),
      m_toolSelection(toolSelection)
{
    if (type != kInserted)
        m_node = StoreNode(node, drawing);
}

DT_SwapTextLayerCommand::~DT_SwapTextLayerCommand() = default;

AS_DrawingKey DT_SwapTextLayerCommand::GetDrawingId(GR_VectorDrawingObj const& drawing) const
{
    return DT_CommandDrawing::FindKey(drawing);
}

GR_VectorDrawingObj* DT_SwapTextLayerCommand::GetDrawingWithInfo()
{
    GR_VectorDrawingObj& drawing = DT_CommandDrawing::FindDrawing(m_key);
    m_selectionChanged = m_place.Restore();
    return &drawing;
}

DB_MemFile* DT_SwapTextLayerCommand::StoreNode(UT_Node const& node, GR_VectorDrawingObj const& drawing) const
{
    return DT_CommandDrawing::StoreNode(node, drawing);
}

UT_Node* DT_SwapTextLayerCommand::LoadNode(DB_MemFile* file, GR_VectorDrawingObj& drawing) const
{
    return file ? DT_CommandDrawing::LoadNode(*file, drawing) : nullptr;
}

DB_MemFile* DT_SwapTextLayerCommand::StoreCurrentToolSelection(DT_ToolServices& manager)
{
    return DT_CommandDrawing::StoreCurrentToolSelection(manager);
}

void DT_SwapTextLayerCommand::RestoreCurrentToolSelection(DT_ToolServices& manager, DB_MemFile& file)
{
    DT_CommandDrawing::RestoreCurrentToolSelection(manager, file);
}

DT_SwapTextLayerCommand* DT_SwapTextLayerCommand::MakeReverse(GR_TextNode& node,
                                                              UT_NodePosition const& position,
                                                              GR_VectorDrawingObj const& drawing, Type type,
                                                              DB_MemFile* snapshot,
                                                              UT_NodePosition const& second) const
{
    auto* reverse = new DT_SwapTextLayerCommand(node, position, drawing, type, snapshot, second);
    reverse->m_key = m_key;
    return reverse;
}

DT_SwapTextLayerCommand* DT_SwapTextLayerCommand::Swap(GR_VectorDrawingObj& drawing, DB_MemFile* snapshot)
{
    std::unique_ptr<DB_MemFile> owned(snapshot);
    auto* present =
        dynamic_cast<GR_TextNode*>(drawing.GetTextNodeAt(m_type == kReordered ? m_second : m_position));
    switch (m_type) {
    case kInserted: {
        if (!present)
            return nullptr;
        auto* reverse = MakeReverse(*present, m_position, drawing, kErased, owned.release(), {});
        drawing.Erase(present);
        return reverse;
    }
    case kErased: {
        std::unique_ptr<UT_Node> loaded(LoadNode(m_node.get(), drawing));
        auto* text = dynamic_cast<GR_TextNode*>(loaded.get());
        if (!text || !drawing.InsertTextNodeAt(m_position, *text))
            return nullptr;
        loaded.release();
        return MakeReverse(*text, m_position, drawing, kInserted, owned.release(), {});
    }
    case kModified:
    case kMoved: {
        if (!present)
            return nullptr;
        std::unique_ptr<UT_Node> loaded(LoadNode(m_node.get(), drawing));
        if (!dynamic_cast<GR_TextNode*>(loaded.get()))
            return nullptr;
        auto* reverse = MakeReverse(*present, m_position, drawing, m_type, owned.release(), {});
        present->AddBefore(*loaded.release());
        drawing.Erase(present);
        FUI_GlobalFontPropObservable.UpdateAllObserver(
            nullptr, OB_FontPropUpdateData{OB_FontPropUpdateData::Refresh, false});
        return reverse;
    }
    case kReordered: {
        if (!present)
            return nullptr;
        auto* reverse = MakeReverse(*present, m_second, drawing, kReordered, owned.release(), m_position);
        present->DetachFromGraph();
        if (!drawing.InsertTextNodeAt(m_position, *present)) {
            drawing.InsertTextNodeAt(m_second, *present); // its old place exists: it was just there
            delete reverse;
            return nullptr;
        }
        return reverse;
    }
    }
    return nullptr;
}

UT_Command* DT_SwapTextLayerCommand::Execute()
{
    GR_VectorDrawingObj& drawing = *GetDrawingWithInfo();
    DT_ToolServices* manager = DT_CommandDrawing::ApplicationToolManager();
    DT_SwapTextLayerCommand* reverse = Swap(drawing, manager ? StoreCurrentToolSelection(*manager) : nullptr);
    if (manager) {
        manager->ResetCurrentTool();
        if (m_selectionChanged)
            AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, AS_CellIteratorObserverData());
        if (m_toolSelection) {
            manager->ClearSelection(false);
            RestoreCurrentToolSelection(*manager, *m_toolSelection);
        }
    }
    drawing.UpdateModificationFlags();
    return reverse;
}
