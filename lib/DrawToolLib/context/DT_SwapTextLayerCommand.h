#pragma once
// The undo step of a change of one text block. Text nodes are not seen by
// the recording of drawing edits; each change records the node as it was
// (a stream) and executing the command swaps the node in the drawing with
// that state, returning the command that swaps it back. Its drawing is found
// by key, as the drawing commands find theirs.

#include "DT_CommandDrawing.h"
#include "UT_NodePosition.h"
#include "UT_SharedPtr.h"
#include "UT_StreamCommand.h"

#include <cstdint>
#include <memory>

class DB_MemFile;
class DT_ToolServices;
class GR_TextNode;
class GR_VectorDrawingObj;
class UT_Node;

class DT_SwapTextLayerCommand : public UT_StreamCommand
{
public:
    // What happened to the node when the command was recorded; executing
    // the command undoes it.
    enum Type : std::int32_t {
        kInserted = 0, // made at the position: erased again
        kErased = 1,   // erased from the position: put back
        kModified = 2, // replaced by the stored node
        kMoved = 3,    // transformed: replaced by the stored node
        kReordered = 4 // moved in the text order from the position to the second one
    };

    // Takes the tool selection (may be none); stores the node unless the
    // type is kInserted.
    DT_SwapTextLayerCommand(GR_TextNode& node, UT_NodePosition position, GR_VectorDrawingObj const& drawing,
                            Type type, DB_MemFile* toolSelection, UT_NodePosition second);
    ~DT_SwapTextLayerCommand() override;

    // The reverse; none when the node is not found. Throws DT_CommandError,
    // changing nothing, when the drawing is gone.
    UT_Command* Execute() override;

    Type GetType() const { return m_type; }
    UT_NodePosition const& GetPosition() const { return m_position; }
    UT_NodePosition const& GetSecondPosition() const { return m_second; }
    AS_DrawingKey const& GetDrawingKey() const { return m_key; }
    bool SelectionChanged() const { return m_selectionChanged; }

    AS_DrawingKey GetDrawingId(GR_VectorDrawingObj const& drawing) const;
    GR_VectorDrawingObj* GetDrawingWithInfo();
    DB_MemFile* StoreNode(UT_Node const& node, GR_VectorDrawingObj const& drawing) const;
    UT_Node* LoadNode(DB_MemFile* file, GR_VectorDrawingObj& drawing) const;
    static DB_MemFile* StoreCurrentToolSelection(DT_ToolServices& manager);
    static void RestoreCurrentToolSelection(DT_ToolServices& manager, DB_MemFile& file);

private:
    // Swaps the node in the drawing; the reverse, or none.
    DT_SwapTextLayerCommand* Swap(GR_VectorDrawingObj& drawing, DB_MemFile* snapshot);
    DT_SwapTextLayerCommand* MakeReverse(GR_TextNode& node, UT_NodePosition const& position,
                                         GR_VectorDrawingObj const& drawing, Type type, DB_MemFile* snapshot,
                                         UT_NodePosition const& second) const;

    UT_NodePosition m_position;
    UT_NodePosition m_second;
    AS_DrawingKey m_key;
    UT_SharedPtr<DB_MemFile> m_node;
    Type m_type;
    DT_CommandDrawing::Place m_place;
    bool m_selectionChanged = false;
    std::unique_ptr<DB_MemFile> m_toolSelection;
};
