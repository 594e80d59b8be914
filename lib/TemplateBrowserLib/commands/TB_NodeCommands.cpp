/*
 * Library edits as undoable commands: adding, deleting, renaming and moving nodes. Commands keep
 * ids instead of node pointers, because a delete followed by its reversal leaves a different node
 * object in place of the first. Each Execute looks its nodes up by id, changes the library, brings
 * the tree and list panes in line, and returns a new command that reverses the change, or null
 * when it could not be done. Add and delete are each other's reverse, joined by a streamed
 * snapshot of the node; rename and move reverse into their own kind with the old name or old
 * parent.
 */
#include "TB_NodeCommands.h"

#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_MediaManager.h"
#include "AS_MediaObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DB_MemFile.h"
#include "TB_CatalogNode.h"
#include "TB_CatalogRootNode.h"
#include "TB_ItemCol.h"
#include "TB_LeftTreeCtrl.h"
#include "TB_QuorrelTemplate.h"
#include "TB_RightListCtrl.h"

#include <exception>
#include <memory>

namespace {

// Through the project's registry of library nodes.
TB_Node* FindNode(UT_Id const& id)
{
    AS_MediaManager* manager = AS_MediaManager::GetInstance();
    // Null when no media manager exists or the id is not registered, so callers must test the
    // result.
    return manager ? manager->FindTemplateNode(id) : nullptr;
}

TB_CatalogNode* FindCatalog(UT_Id const& id)
{
    // The cast also yields null for a node that is not a catalog, so one test covers both a
    // missing and an unsuitable parent.
    return dynamic_cast<TB_CatalogNode*>(FindNode(id));
}

// The parent's id, or the null id for a root.
UT_Id ParentIdOf(TB_Node const* node)
{
    return node && node->GetParent() ? node->GetParent()->GetId() : UT_Id(0);
}

// Shows a new catalog below its parent's entry, when the tree shows the parent.
void InsertCatalogEntry(TB_LeftTreeCtrl* tree, TB_Node* node, UT_Id const& parentId)
{
    if (!tree || !node || !node->IsCatalog())
        return;
    if (TB_LeftTreeCtrlItem* parent = tree->GetItemFromGuid(parentId))
        tree->InsertTBItem(TB_ItemElem(node), parent, nullptr, false);
}

// Needs the node still alive, since its id and element are read here; call it before the node is
// deleted.
void RemoveCatalogEntry(TB_LeftTreeCtrl* tree, TB_Node* node)
{
    if (!tree || !node || !node->IsCatalog())
        return;
    if (TB_LeftTreeCtrlItem* item = tree->GetItemFromGuid(node->GetId())) {
        TB_ItemElem element(node);
        element.SetTreeItem(item);
        tree->RemoveTBItem(element, item->GetItemId());
    }
}

} // namespace

TB_Command::TB_Command(UT_Id const& catalogId, TB_RightListCtrl* list, TB_LeftTreeCtrl* tree,
                       AS_DopeSheetId scene)
    : m_catalogId(catalogId), m_list(list), m_tree(tree), m_context(scene)
{
}

TB_StreamCommand::TB_StreamCommand(UT_Id const& parentId, TB_RightListCtrl* list, TB_LeftTreeCtrl* tree,
                                   AS_DopeSheetId scene)
    : UT_StreamCommand(scene, nullptr), m_parentId(parentId), m_list(list), m_tree(tree), m_context(scene)
{
}

TB_NewNodeCommand::TB_NewNodeCommand(DD_DragObject& payload, TB_RightListCtrl* list, TB_LeftTreeCtrl* tree,
                                     UT_Id const& parentId, UT_String const& name,
                                     AS_DopeSheetId const& scene, TB_Node* source)
    : TB_StreamCommand(parentId, list, tree, scene)
{
    TB_CatalogNode* parent = FindCatalog(parentId);
    if (!parent)
        return;
    // This node exists only to be streamed into the snapshot and is freed when the constructor
    // ends. The library gets its own node in Execute. The name goes in through CreateFileNode, so
    // m_name stays empty.
    std::unique_ptr<TB_Node> node(parent->CreateFileNode(name, payload, source));
    if (node)
        m_hasSnapshot = StreamIn(node.get());
}

TB_NewNodeCommand::TB_NewNodeCommand(TB_Node const* node, TB_RightListCtrl* list, TB_LeftTreeCtrl* tree,
                                     UT_Id const& parentId, UT_String const& name,
                                     AS_DopeSheetId const& scene)
    : TB_StreamCommand(parentId, list, tree, scene), m_name(name)
{
    // The node stays with the caller; the cast is there because it arrives const while the
    // snapshot call takes a plain pointer.
    if (node)
        m_hasSnapshot = StreamIn(const_cast<TB_Node*>(node));
}

unsigned int TB_NewNodeCommand::GetSize()
{
    return GetSnapshot().GetLength() + 16;
}

UT_Command* TB_NewNodeCommand::Execute()
{
    // Both checks come before anything is built, so a vanished parent or an empty command leaves
    // the library as it was.
    TB_CatalogNode* parent = FindCatalog(m_parentId);
    if (!m_hasSnapshot || !parent)
        return nullptr;
    std::unique_ptr<TB_Node> node;
    try {
        node.reset(dynamic_cast<TB_Node*>(StreamOut()));
    } catch (const std::exception&) {
        return nullptr;
    }
    if (!node)
        return nullptr;
    // An empty name means the name stored in the snapshot is kept.
    if (!m_name.empty())
        node->Rename(m_name);
    // Must precede the reverse command, whose constructor reads the parent's id from the node;
    // without a parent it would record the null id.
    node->SetParentNode(parent);
    auto reverse = std::make_unique<TB_DeleteNodeCommand>(node.get(), m_list, m_tree, GetDopeSheetId());
    // Ownership passes to the parent catalog here. Until this point an early exit frees the node.
    TB_Node* added = node.release();
    parent->AddChild(added);
    InsertCatalogEntry(m_tree, added, m_parentId);
    if (m_list)
        m_list->RefreshForAdd(m_parentId, added);
    return reverse.release();
}

TB_DeleteNodeCommand::TB_DeleteNodeCommand(TB_Node* node, TB_RightListCtrl* list, TB_LeftTreeCtrl* tree,
                                           AS_DopeSheetId const& scene)
    : TB_Command(ParentIdOf(node), list, tree, scene), m_nodeId(node ? node->GetId() : UT_Id(0))
{
}

UT_Command* TB_DeleteNodeCommand::Execute()
{
    TB_Node* node = FindNode(m_nodeId);
    // A root has no parent and is therefore refused.
    TB_CatalogNode* parent = node ? node->GetParent() : nullptr;
    if (!parent)
        return nullptr;
    std::unique_ptr<TB_NewNodeCommand> reverse;
    try {
        // The snapshot has to be taken while the node exists; DeleteChild below ends that.
        reverse = std::make_unique<TB_NewNodeCommand>(node, m_list, m_tree, parent->GetId(), node->GetName(),
                                                      m_context.GetSceneId());
        // Catalogs are taken out through the tree, other nodes through the list.
        if (node->IsCatalog())
            RemoveCatalogEntry(m_tree, node);
        else if (m_list)
            m_list->RefreshForRemove(parent->GetId(), m_nodeId);
        parent->DeleteChild(node);
    } catch (const std::exception&) {
        return nullptr;
    }
    return reverse.release();
}

TB_RenameNodeCommand::TB_RenameNodeCommand(UT_Id const& nodeId, UT_String const& newName,
                                           TB_RightListCtrl* list, TB_LeftTreeCtrl* tree,
                                           AS_DopeSheetId const& scene)
    : TB_Command(ParentIdOf(FindNode(nodeId)), list, tree, scene), m_newName(newName), m_nodeId(nodeId)
{
}

UT_Command* TB_RenameNodeCommand::Execute()
{
    TB_Node* node = FindNode(m_nodeId);
    if (!node)
        return nullptr;
    // A copy, taken before Rename replaces the name; it becomes the new name of the reverse
    // command.
    const UT_String oldName = node->GetName();
    node->Rename(m_newName);
    if (node->IsCatalog() && m_tree) {
        if (TB_LeftTreeCtrlItem* item = m_tree->GetItemFromGuid(m_nodeId)) {
            m_tree->SetParentName(item->GetItemId());
            item->setup();
            // The new name may change the order among siblings. Root catalogs keep their place,
            // and a top-level entry has no parent to sort.
            if (!dynamic_cast<TB_CatalogRootNode*>(node) && item->parent())
                item->parent()->sortChildren(0, Qt::AscendingOrder);
        }
    }
    if (auto* item = dynamic_cast<TB_QuorrelTemplate*>(node)) {
        AS_MediaObj* media = item->GetMediaObj(false, false);
        // Only a template whose media already has a scene needs the project told that the scene's
        // properties changed.
        if (media && media->GetDopeSheet()) {
            media->NotifyNodeRenamed();
            if (CAnimationSetObj* project = CAnimationSetObj::s_pAS)
                if (AS_DopeSheetNotifProxy* hub = project->GetDopeSheetNotifProxy())
                    hub->NotifyDopeSheet(nullptr, AS_DopeSheetUpdateData::eDopeSheetPropertiesChanged,
                                         *media->GetDopeSheet());
        }
    }
    // The null id marks a node that had no parent when the command was made, so no catalog's list
    // needs refreshing.
    if (!(m_catalogId == UT_Id(0)) && m_list)
        m_list->RefreshForRename(m_catalogId, m_nodeId);
    return new TB_RenameNodeCommand(m_nodeId, oldName, m_list, m_tree, m_context.GetSceneId());
}

TB_MoveNodeCommand::TB_MoveNodeCommand(TB_Node const* node, UT_Id const& destinationId,
                                       TB_RightListCtrl* list, TB_LeftTreeCtrl* tree,
                                       AS_DopeSheetId const& scene)
    : TB_Command(ParentIdOf(node), list, tree, scene), m_nodeId(node ? node->GetId() : UT_Id(0)),
      m_destinationId(destinationId)
{
}

UT_Command* TB_MoveNodeCommand::Execute()
{
    TB_Node* node = FindNode(m_nodeId);
    TB_CatalogNode* parent = node ? node->GetParent() : nullptr;
    // The destination is checked before the tree entry is touched.
    if (!parent || !FindCatalog(m_destinationId))
        return nullptr;
    const UT_Id oldParentId = parent->GetId();
    RemoveCatalogEntry(m_tree, node);
    if (!parent->Move(m_nodeId, m_destinationId)) {
        // A refused move puts the entry back under the old parent, leaving the tree matching the
        // library.
        InsertCatalogEntry(m_tree, node, oldParentId);
        return nullptr;
    }
    InsertCatalogEntry(m_tree, node, m_destinationId);
    if (m_list) {
        m_list->RefreshForRemove(oldParentId, m_nodeId);
        m_list->RefreshForAdd(m_destinationId, node);
    }
    // Moving from A to B returns a command with destination A; executing that one returns a
    // command with destination B.
    return new TB_MoveNodeCommand(node, oldParentId, m_list, m_tree, m_context.GetSceneId());
}
