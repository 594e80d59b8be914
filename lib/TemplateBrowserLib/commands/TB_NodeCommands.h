#pragma once
// The undoable edits of a library's tree made in the Library window: new
// node (a catalog, a dropped or imported item), delete, rename and move.
// Every run finds its node again by id, since undo and redo destroy and
// re-create nodes; a node or catalog that is gone makes the run do nothing
// and give no reverse. Each run refreshes the window's tree and item list.

#include "GUT_CommandContext.h"
#include "UT_Command.h"
#include "UT_Id.h"
#include "UT_StreamCommand.h"
#include "UT_String.h"

class DD_DragObject;
class TB_LeftTreeCtrl;
class TB_Node;
class TB_RightListCtrl;

// Marks the library's commands.
class TB_BaseCommand
{
};

class TB_Command : public TB_BaseCommand, public UT_Command
{
public:
    TB_Command(UT_Id const& catalogId, TB_RightListCtrl* list, TB_LeftTreeCtrl* tree, AS_DopeSheetId scene);
    void RestoreContext() override { m_context.Restore(); }

protected:
    UT_Id m_catalogId;
    TB_RightListCtrl* m_list;
    TB_LeftTreeCtrl* m_tree;
    GUT_CommandContext m_context;
};

class TB_StreamCommand : public TB_BaseCommand, public UT_StreamCommand
{
public:
    TB_StreamCommand(UT_Id const& parentId, TB_RightListCtrl* list, TB_LeftTreeCtrl* tree,
                     AS_DopeSheetId scene);
    void RestoreContext() override { m_context.Restore(); }

protected:
    UT_Id m_parentId;
    TB_RightListCtrl* m_list;
    TB_LeftTreeCtrl* m_tree;
    GUT_CommandContext m_context;
};

class TB_NewNodeCommand : public TB_StreamCommand
{
public:
    // Makes the node from the payload in the catalog, keeps its snapshot and
    // destroys it again; "can't paste" leaves the constructor.
    TB_NewNodeCommand(DD_DragObject& payload, TB_RightListCtrl* list, TB_LeftTreeCtrl* tree,
                      UT_Id const& parentId, UT_String const& name, AS_DopeSheetId const& scene,
                      TB_Node* source);
    TB_NewNodeCommand(TB_Node const* node, TB_RightListCtrl* list, TB_LeftTreeCtrl* tree,
                      UT_Id const& parentId, UT_String const& name, AS_DopeSheetId const& scene);

    UT_Command* Execute() override;
    unsigned int GetSize() override;
    // False when the payload made no node: running adds nothing.
    bool HasSnapshot() const { return m_hasSnapshot; }

private:
    UT_String m_name;
    bool m_hasSnapshot = false;
};

class TB_DeleteNodeCommand : public TB_Command
{
public:
    TB_DeleteNodeCommand(TB_Node* node, TB_RightListCtrl* list, TB_LeftTreeCtrl* tree,
                         AS_DopeSheetId const& scene);
    UT_Command* Execute() override;

private:
    UT_Id m_nodeId;
};

class TB_RenameNodeCommand : public TB_Command
{
public:
    TB_RenameNodeCommand(UT_Id const& nodeId, UT_String const& newName, TB_RightListCtrl* list,
                         TB_LeftTreeCtrl* tree, AS_DopeSheetId const& scene);
    UT_Command* Execute() override;

private:
    UT_String m_newName;
    UT_Id m_nodeId;
};

class TB_MoveNodeCommand : public TB_Command
{
public:
    TB_MoveNodeCommand(TB_Node const* node, UT_Id const& destinationId, TB_RightListCtrl* list,
                       TB_LeftTreeCtrl* tree, AS_DopeSheetId const& scene);
    UT_Command* Execute() override;

private:
    UT_Id m_nodeId;
    UT_Id m_destinationId;
};
