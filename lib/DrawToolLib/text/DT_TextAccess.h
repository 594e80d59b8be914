#pragma once
// Edits the text blocks of the current vector drawing: which block is being
// edited, the block under a point, keys, clipboard, width, font and
// paragraph properties, moves, creation and deletion. Every change is an
// undo step recorded as a swap of the block's node; typing is grouped:
// consecutive characters, deletions and line breaks form one step, closed by
// a caret move, a highlighting, a property change, a new block or the end of
// editing. The font panel and the current colour follow the format at the
// caret.
//
// The block being edited is named by the position of its text node and
// found again from it before every use, so that it survives undo, redo and
// reloading replacing the node.

#include "DT_SwapTextLayerCommand.h"
#include "DT_TextFormat.h"
#include "GR_Point2d.h"
#include "GR_Rect2d.h"
#include "GR_Vector2d.h"
#include "PL_Keyboard.h"
#include "UT_NodePosition.h"
#include "UT_String.h"

#include <functional>
#include <memory>
#include <vector>

class CGraphicOps;
class DB_MemFile;
class DT_ToolContext;
class GR_BezierPath2d;
class GR_TextLayer;
class GR_TextNode;
class GR_VectorDrawingObj;
struct OB_FontPropUpdateData;

class DT_TextAccess
{
public:
    explicit DT_TextAccess(DT_ToolContext& context);
    virtual ~DT_TextAccess();

    DT_TextAccess(DT_TextAccess const&) = delete;
    DT_TextAccess& operator=(DT_TextAccess const&) = delete;

    // The current text block.
    // Another drawing ends the editing of a block of the one before.
    void SetCurrentDrawing(GR_VectorDrawingObj* drawing);
    GR_VectorDrawingObj* GetCurrentDrawing() const { return m_drawing; }
    // None, or a block without a node: no block is edited (the position stays).
    void SetCurrentTextLayer(GR_TextLayer const* layer);
    void SetCurrentPosition(UT_NodePosition const& position);
    UT_NodePosition const& GetCurrentPosition() const { return m_position; }
    // The block at the current position; with force also when none was edited.
    void UpdateCurrentTextLayer(bool force);
    GR_TextLayer* GetCurrentTextLayer() const { return m_current; }
    // Corner 0 and 1 span the top edge, 2 is opposite 0; zero points without a block.
    void GetCurrentBox(GR_Point2d* corners) const;
    // From corner 0 to corner 2; empty without a block.
    GR_Rect2d GetCurrentBox() const;
    bool IsCurrentInFixedWidthMode() const;
    // The caret line's top and bottom in model coordinates; untouched without a block.
    void GetTextCursorWPos(GR_Point2d& top, GR_Point2d& bottom);
    bool HasSelection();
    void SelectAll();
    // The selection highlight of the current block.
    void DrawCurrentWithSelection(CGraphicOps& ops);
    bool IsTypingStepOpen() const { return m_typing; }

    // Hit testing and highlighting. The upper of overlapping blocks is hit.
    bool PointIsOnText(GR_Point2d const& point, bool makeCurrent);
    void StartHighlighting(GR_Point2d const& point);
    void ContinueHighlighting(GR_Point2d const& point);
    void StopHighlighting(GR_Point2d const& point);
    // Bottom up, the blocks whose box meets the path's box.
    void GetIntersectingTextLayers(GR_BezierPath2d const& path, std::vector<GR_TextLayer const*>& result);

    // Editing.
    void ManageKeyboardInput(PL_Keyboard::Key key, UT_String const& text);
    void SetFixedWidthMode(bool fixed);
    void SetCurrentTextBlockWidth(double width);
    // The second argument is not consulted.
    void SetFontProperties(OB_FontPropUpdateData const& update, bool);
    void BeginMove();
    void MoveTextObject(GR_Vector2d const& delta);
    void EndMove();
    // Puts the block back where the move began, recording nothing.
    void CancelMove();
    // A new block on top of the text order, made current: a copy of the
    // model moved by the offset, or an empty block at the origin in the
    // current font properties. The second point is not consulted.
    GR_TextNode* CreateNewTextObject(GR_Point2d const& origin, GR_Point2d const&, bool undo,
                                     GR_TextLayer const* model, GR_Vector2d const& offset);
    // Ends editing; an empty block is deleted.
    void StopEditing();

    // The edit menu's commands; cut and paste are undo steps as their keys are.
    void Cut();
    void Copy();
    void Paste();
    // The block's selected text onto the clipboard as plain text.
    void CopyText(GR_TextLayer* layer);
    // The clipboard's plain text at the block's caret.
    void PasteText(GR_TextLayer* layer);

    // A copy of the current block, the caller's.
    GR_TextLayer* BeginUndo();
    // Records the change from the current block to the copy as one undo step
    // and applies it; takes the copy.
    void EndUndo(GR_TextLayer* copy, UT_String const& label, DT_SwapTextLayerCommand::Type type);
    // Publishes the format at the caret to the font panel and the colour.
    void updateFontTab();

    DT_TextFormat const& GetFontProperties() const { return m_format; }

    // Whether the point lies inside the box of four corners (a vertical
    // segment up from it crosses exactly one side).
    static bool PointIsInsideBox(GR_Point2d const& point, GR_Point2d const* corners);

private:
    // What a key did to the copy.
    enum class KeyResult { kNone, kEdit, kNotEdit, kApply, kRecord };
    KeyResult CommandKey(PL_Keyboard::Key key, GR_TextLayer& copy);
    KeyResult PlainKey(PL_Keyboard::Key key, UT_String const& text, GR_TextLayer& copy);
    KeyResult CutInto(GR_TextLayer& copy);
    KeyResult PasteInto(GR_TextLayer& copy);
    // Runs a change on a copy of the current block: an edit joins the open
    // typing step or opens one.
    void Edit(std::function<KeyResult(GR_TextLayer&)> const& change);
    // The copy becomes the current block without an undo step.
    void Apply(std::unique_ptr<GR_TextLayer> copy);
    void Record(std::unique_ptr<GR_TextLayer> copy);
    // The manager's tool selection now, for undo steps to bring back.
    DB_MemFile* ToolSelection() const;
    void AddCommand(GR_TextNode& node, DT_SwapTextLayerCommand::Type type, char const* label);
    void UpdateModificationFlags() const;

    GR_VectorDrawingObj* m_drawing = nullptr;
    DT_TextFormat m_format;
    DT_ToolContext* m_context;
    GR_TextLayer* m_current = nullptr;
    std::unique_ptr<GR_TextLayer> m_moveSnapshot;
    bool m_typing = false;
    UT_NodePosition m_position;
    bool m_shift = false;
    bool m_command = false;
    bool m_option = false;
};
