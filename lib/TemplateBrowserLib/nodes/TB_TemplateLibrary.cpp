/*
 * Serves the scene model's calls on library items, largely by forwarding them to the node, the
 * library manager or the drop helper. It keeps no data about the items, so what a call costs or
 * changes depends on the node behind it. The two calls that turn an item into scene elements also
 * catch DB_Exception and report it as false.
 */
#include "TB_TemplateLibrary.h"

#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DB_Exception.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragFileDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DropMode.h"
#include "DD_DropTemplateNodeUtil.h"
#include "TB_QuorrelTemplate.h"
#include "TB_TemplateMgr.h"
#include "UT_Command.h"

#include <memory>

TB_TemplateLibrary::TB_TemplateLibrary() : m_scope(this) {}

TB_TemplateLibrary::~TB_TemplateLibrary() = default;

UT_Id TB_TemplateLibrary::GetNodeId(const TB_Node& node) const
{
    return node.GetId();
}

UT_Id TB_TemplateLibrary::GetNodeId(const TB_TemplateNode& node) const
{
    return node.GetId();
}

UT_String TB_TemplateLibrary::GetName(const TB_TemplateNode& node) const
{
    return node.GetName();
}

UT_String TB_TemplateLibrary::GetFullDisplayName(const TB_Node& node) const
{
    return node.GetFullDisplayName();
}

UT_String TB_TemplateLibrary::GetFullDisplayName(const TB_TemplateNode& node) const
{
    return node.GetFullDisplayName();
}

// Returns the stored id without reading the item's file, unlike GetSize.
UT_Id TB_TemplateLibrary::GetVersionId(const TB_TemplateNode& node) const
{
    return node.GetVersionId();
}

// May read the whole file once: the size is set by a load and kept after the bytes are released.
unsigned int TB_TemplateLibrary::GetSize(const TB_TemplateNode& node) const
{
    return node.GetSize();
}

// For an item with a loaded scene the clone rebuilds the bytes, which can change the size that
// GetSize reports. Ask for the size after cloning, not before.
unsigned char* TB_TemplateLibrary::CloneFileBuffer(const TB_TemplateNode& node) const
{
    return node.CloneFileBuffer();
}

TB_TemplateNode* TB_TemplateLibrary::AsTemplateNode(TB_Node* node) const
{
    // Gives null for a null pointer as well as for a node of another kind.
    return dynamic_cast<TB_TemplateNode*>(node);
}

void TB_TemplateLibrary::FailToLoad(const TB_TemplateNode& node) const
{
    // The mark stops further reads from disk until UpdateDataStore clears it.
    node.FailToLoad();
}

TB_Node* TB_TemplateLibrary::TryRecover(const UT_String& path, bool local) const
{
    return TB_TemplateMgr::GetInstance().TryRecover(path, local);
}

bool TB_TemplateLibrary::DropTemplateToDopeSheet(const TB_TemplateNode& node, CDopeSheetObj& scene,
                                                 AS_SPCompositionOrder& order, const DD_DropMode& mode,
                                                 const AS_COVisIdx& where, int frame, bool flag) const
{
    const std::unique_ptr<DD_DragFileDescriptor> descriptor(node.CreateDragFileDescriptor());
    if (!descriptor)
        return false;
    try {
        return DD_DropTemplateNodeUtil::DropTemplateToDopeSheet(node, scene, order, *descriptor, mode, where,
                                                                frame, flag);
    } catch (const DB_Exception&) {
        return false;
    }
}

bool TB_TemplateLibrary::GetDragLevelList(const TB_TemplateNode& node,
                                          DD_DragLevelDescriptorList*& descriptors,
                                          DD_DragLevelList*& levels) const
{
    // Cleared first, so that both are null at each return of false below.
    descriptors = nullptr;
    levels = nullptr;
    const auto* item = dynamic_cast<const TB_QuorrelTemplate*>(&node);
    if (!item)
        return false;
    std::unique_ptr<DD_DragLevelList> levelList;
    std::unique_ptr<DD_DragLevelDescriptorList> descriptorList;
    int dataVersion = 0;
    try {
        item->GetDragLevelList(levelList, descriptorList, dataVersion);
    } catch (const DB_Exception&) {
        return false;
    }
    if (!levelList || !descriptorList)
        return false;
    // Ownership passes to the caller only when both lists exist; before that, the unique pointers
    // free a list that came alone. The data version is not passed on.
    descriptors = descriptorList.release();
    levels = levelList.release();
    return true;
}

DD_CellItrDragAdapter* TB_TemplateLibrary::CreateCellItrDragAdapter(const AS_CellIterator& iterator,
                                                                    const DD_DragMode& mode) const
{
    return new DD_CellItrDragAdapter(iterator, mode);
}
