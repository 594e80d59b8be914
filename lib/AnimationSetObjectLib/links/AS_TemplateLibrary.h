#pragma once
// What the media objects ask of the template library above: its nodes' ids
// and names, dropping a library item into a scene, recovering a lost item.
// The library installs its object through UT_Link<AS_TemplateLibrary>;
// without one, nodes have no names and no item loads.

#include "AS_COVisIdx.h"
#include "UT_Id.h"
#include "UT_Link.h"
#include "UT_String.h"

class AS_CellIterator;
class AS_SPCompositionOrder;
class CDopeSheetObj;
class DD_CellItrDragAdapter;
class DD_DragMode;
class DD_DragLevelDescriptorList;
class DD_DragLevelList;
class DD_DropMode;
class TB_Node;
class TB_TemplateNode;

class AS_TemplateLibrary
{
public:
    virtual ~AS_TemplateLibrary() { UT_Link<AS_TemplateLibrary>::Withdraw(this); }

    virtual UT_Id GetNodeId(const TB_Node& node) const = 0;
    virtual UT_Id GetNodeId(const TB_TemplateNode& node) const = 0;
    virtual UT_String GetName(const TB_TemplateNode& node) const = 0;
    // The names from the library root down to the node, joined with "/".
    virtual UT_String GetFullDisplayName(const TB_Node& node) const = 0;
    virtual UT_String GetFullDisplayName(const TB_TemplateNode& node) const = 0;
    // The id of the item's current version, which changes with every edit
    // saved in the library; null when the library keeps no versions.
    virtual UT_Id GetVersionId(const TB_TemplateNode&) const { return UT_Id(); }
    // The length of the item's file in bytes, 0 without one.
    virtual unsigned int GetSize(const TB_TemplateNode&) const { return 0; }
    // A new[] copy of the item's file (the caller deletes it), or null.
    virtual unsigned char* CloneFileBuffer(const TB_TemplateNode&) const { return nullptr; }
    // The node as a library item, or null when it is a folder.
    virtual TB_TemplateNode* AsTemplateNode(TB_Node* node) const = 0;
    virtual void FailToLoad(const TB_TemplateNode& node) const = 0;
    // The node of a library path found on disk, or null.
    virtual TB_Node* TryRecover(const UT_String& path, bool local) const = 0;
    // Drops the item's file into the scene at the frame (the library makes
    // and deletes the file descriptor); answers whether anything was dropped.
    virtual bool DropTemplateToDopeSheet(const TB_TemplateNode& node, CDopeSheetObj& scene,
                                         AS_SPCompositionOrder& order, const DD_DropMode& mode,
                                         const AS_COVisIdx& where, int frame, bool flag) const = 0;
    // The elements a library item holds, as dragged elements; the caller
    // takes both lists. False (and no lists) for an item that holds none.
    virtual bool GetDragLevelList(const TB_TemplateNode&, DD_DragLevelDescriptorList*& descriptors,
                                  DD_DragLevelList*& levels) const
    {
        descriptors = nullptr;
        levels = nullptr;
        return false;
    }
    // A drag object over the cells the iterator covers (owned by the caller).
    virtual DD_CellItrDragAdapter* CreateCellItrDragAdapter(const AS_CellIterator& iterator,
                                                            const DD_DragMode& mode) const = 0;
};
