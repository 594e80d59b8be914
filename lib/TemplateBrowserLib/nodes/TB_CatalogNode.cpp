/*
 * Keeps a catalog's children as a tree that it owns, and loads, stores, searches, copies and moves
 * them. Most questions and changes go down the tree by calling the same method on each child.
 * AppendChild and DetachChild touch only the list and the parent, while AddChild and DeleteChild
 * also keep the media manager, the root's list of files to delete and the modified flag up to
 * date. New nodes come from a dropped payload or from a file, and are handed back without being
 * put in the list.
 */
#include "TB_CatalogNode.h"

#include "AS_MediaManager.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DD_DragCatalogFileDescriptor.h"
#include "DD_DragFile.h"
#include "DD_DragFileDescriptor.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragObjectDataList.h"
#include "DD_DragObjectDescriptorList.h"
#include "DD_DragParts.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DropMode.h"
#include "TB_CatalogRootNode.h"
#include "TB_FileNodes.h"
#include "TB_QuorrelTemplate.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <algorithm>
#include <memory>
#include <stdexcept>

namespace {

CPersistentType<TB_CatalogNode> s_catalogNodeType("TB_CatalogNode");

UT_String LoadCatalogString(const char* id)
{
    return UT_LoadString(UT_String(id), "TB_Strings");
}

// The library file a payload carries: its own part, or the file part of a
// template's list (its levels and its file travel together).
struct TB_CatalogDroppedFile
{
    // Ends with a file only if a file descriptor goes with it. Without a direct pair it goes
    // through the two lists in step and takes the first index where both halves fit. With three
    // descriptors and two data entries only indexes 0 and 1 are tried.
    explicit TB_CatalogDroppedFile(const DD_DragParts& parts)
        : descriptor(parts.fileDescriptor), file(parts.fileDescriptor ? parts.file : nullptr)
    {
        if (file || !parts.descriptors || !parts.data)
            return;
        const unsigned int count =
            std::min(parts.descriptors->CountObjectDescriptor(), parts.data->CountData());
        for (unsigned int i = 0; i < count && !file; ++i) {
            auto* part = dynamic_cast<DD_DragFileDescriptor*>(parts.descriptors->GetObjectDescriptor(i));
            auto* data = part ? dynamic_cast<DD_DragFile*>(parts.data->GetData(i)) : nullptr;
            if (data) {
                descriptor = part;
                file = data;
            }
        }
    }
    // Both point into the payload and are not deleted here. The descriptor can be set while the
    // file is null, so callers test the file.
    DD_DragFileDescriptor* descriptor = nullptr;
    DD_DragFile* file = nullptr;
};

} // namespace

TB_CatalogNode::TB_CatalogNode() = default;

// The parent is only passed on; the parent's list gets the node through AddChild or AppendChild.
TB_CatalogNode::TB_CatalogNode(TB_CatalogNode* parent, const UT_String& name, bool modified)
    : TB_Node(parent, name, kCatalog, modified)
{
}

// Frees the subtree without telling the media manager or noting files for deletion. Removing a
// node from the library has to go through DeleteChild.
TB_CatalogNode::~TB_CatalogNode()
{
    for (TB_Node* child : m_children)
        delete child;
}

void TB_CatalogNode::LoadChildren(CPersistentStore& store)
{
    for (TB_Node* child : m_children)
        delete child;
    // The list is emptied before reading, so if the stream throws halfway it holds only the
    // children loaded so far, and the destructor can free them.
    m_children.clear();
    const std::size_t count = store.ReadCount();
    for (std::size_t i = 0; i < count; ++i) {
        std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
        auto* child = dynamic_cast<TB_Node*>(object.get());
        // Catches a null as well as an object that is no node; the unique_ptr frees the object
        // when the throw leaves the loop.
        if (!child)
            store.ThrowUnexpectedData();
        object.release();
        // AppendChild and not AddChild: loading neither registers the nodes with the media manager
        // nor marks the catalog as modified.
        AppendChild(child);
    }
}

void TB_CatalogNode::StoreChildren(CPersistentStore& store) const
{
    store.WriteCount(m_children.size());
    for (const TB_Node* child : m_children)
        store.StoreObject(child);
}

void TB_CatalogNode::Load(CPersistentStore& store)
{
    // The children come before the catalog's own fields, in Load and Store alike. Changing the
    // order makes existing catalogs and undo snapshots unreadable.
    LoadChildren(store);
    TB_Node::Load(store);
}

void TB_CatalogNode::Store(CPersistentStore& store) const
{
    StoreChildren(store);
    TB_Node::Store(store);
}

DD_DragFileDescriptor* TB_CatalogNode::CreateDragFileDescriptor() const
{
    return new DD_DragCatalogFileDescriptor;
}

TB_Node* TB_CatalogNode::DuplicateNode() const
{
    // Copies the name and parent but not the children; CopyChildren fills those in. The copy is in
    // no list yet.
    return new TB_CatalogNode(m_parent, m_name, false);
}

bool TB_CatalogNode::IsSomethingModified() const
{
    return m_modified || std::any_of(m_children.begin(), m_children.end(),
                                     [](const TB_Node* child) { return child->IsSomethingModified(); });
}

void TB_CatalogNode::SaveWasSuccessfull()
{
    TB_Node::SaveWasSuccessfull();
    for (TB_Node* child : m_children)
        child->SaveWasSuccessfull();
}

void TB_CatalogNode::SetParentNode(TB_CatalogNode* parent)
{
    // Goes through the whole subtree, so each AppendChild of a catalog visits everything below it.
    for (TB_Node* child : m_children)
        child->SetParentNode(this);
    TB_Node::SetParentNode(parent);
}

void TB_CatalogNode::RemoveFromOldPath(const PL_FileSpec& folder) const
{
    for (const TB_Node* child : m_children)
        child->RemoveFromOldPath(folder);
}

bool TB_CatalogNode::IsUniqueSavePath(const UT_String& fileName) const
{
    // Looks through the whole subtree; an empty catalog answers true.
    return std::all_of(m_children.begin(), m_children.end(),
                       [&fileName](const TB_Node* child) { return child->IsUniqueSavePath(fileName); });
}

void TB_CatalogNode::GetAllSavePath(std::set<UT_String>& paths) const
{
    for (const TB_Node* child : m_children)
        child->GetAllSavePath(paths);
}

bool TB_CatalogNode::HasChildren() const
{
    // Counts only catalogs: one that holds nothing but items answers false.
    return std::any_of(m_children.begin(), m_children.end(),
                       [](const TB_Node* child) { return child->IsCatalog(); });
}

bool TB_CatalogNode::IsDuplicateName(const UT_String& name) const
{
    // Compares the direct children only, without regard to case, so "walk" clashes with "Walk".
    return std::any_of(m_children.begin(), m_children.end(), [&name](const TB_Node* child) {
        return UT_CompareNoCase(child->GetName(), name) == 0;
    });
}

bool TB_CatalogNode::IsAParent(const TB_Node* node) const
{
    // Starts above the node, so a catalog is not its own parent. A null node gives false.
    for (const TB_CatalogNode* above = node ? node->GetParent() : nullptr; above; above = above->GetParent())
        if (above == this)
            return true;
    return false;
}

// Compares full display paths and goes down only into the child whose path leads to the one asked
// for. The first child that fits decides: later children are not tried, even when the search below
// it finds nothing.
TB_Node* TB_CatalogNode::Find(const UT_String& fullName)
{
    if (GetFullDisplayName() == fullName)
        return this;
    for (TB_Node* child : m_children) {
        const UT_String childName = child->GetFullDisplayName();
        // Only the node itself or a path below it decides: "Walk" must not
        // answer for "Walk cycle/Left".
        const bool equal = childName == fullName;
        // For "Walks/Left" the child "Walks" fits, since the first 5 characters are equal and the
        // one at index 5 is a slash. The length is tested first so that index exists.
        const bool below = !equal && fullName.size() > childName.size() &&
                           fullName.compare(0, childName.size(), childName) == 0 &&
                           fullName[childName.size()] == u'/';
        if (!equal && !below)
            continue;
        if (auto* catalog = dynamic_cast<TB_CatalogNode*>(child))
            return catalog->Find(fullName);
        // An item has nothing below it.
        return equal ? child : nullptr;
    }
    return nullptr;
}

// Gives the next name in the series: "Walk.zqv" becomes "Walk (2).zqv", and that becomes "Walk
// (3).zqv". Everything from the last "(" on is replaced by the new number, and the extension is
// put back at the end.
void TB_CatalogNode::GetNewName(UT_String& name)
{
    // Taken first, because both branches below cut the extension off.
    const UT_String extension = ExtensionOf(name);
    const std::size_t open = name.rfind(u'(');
    UT_String result;
    if (open == UT_String::npos) {
        const std::size_t dot = name.rfind(u'.');
        result = (dot == UT_String::npos ? name : name.substr(0, dot)) + UT_String(u" (2)");
    } else {
        const int number = UT_W2Int(name.substr(open + 1));
        result = UT_FormatMessage(u"%S(%i)", name.substr(0, open), number + 1);
    }
    if (!extension.empty())
        result = result + u'.' + extension;
    name = result;
}

UT_String TB_CatalogNode::GetUniqName(const UT_String& name) const
{
    // One pass over the children, however many successors are taken.
    std::set<UT_String> taken;
    for (const TB_Node* child : m_children)
        taken.insert(NoCaseKey(child->GetName()));
    UT_String unique = name;
    // A free name comes back unchanged. With children "Walk" and "walk (2)", asking for "Walk"
    // tries "Walk (2)", finds it taken whatever its case, and gives "Walk (3)". The name is not
    // reserved: another call before the node is added gives the same one.
    while (taken.count(NoCaseKey(unique)))
        GetNewName(unique);
    return unique;
}

void TB_CatalogNode::AppendChild(TB_Node* node)
{
    // Takes ownership without looking for duplicates, and does not take the node out of a former
    // parent's list.
    m_children.push_back(node);
    node->SetParentNode(this);
}

void TB_CatalogNode::DetachChild(TB_Node* node)
{
    // Neither deletes the node nor resets its parent; the caller becomes responsible for it.
    m_children.erase(std::remove(m_children.begin(), m_children.end(), node), m_children.end());
}

void TB_CatalogNode::AddChild(TB_Node* node)
{
    if (!node)
        return;
    // A node whose id is already listed is not listed twice. This lets the recursion below call
    // AddChild on children that are already in place, just to register them.
    if (std::none_of(m_children.begin(), m_children.end(), NodeEqual(node->GetId())))
        AppendChild(node);
    if (AS_MediaManager* manager = AS_MediaManager::GetInstance())
        manager->InsertTemplateNode(node);
    if (auto* catalog = dynamic_cast<TB_CatalogNode*>(node)) {
        // Registers the subtree; the children are listed already, and only
        // the catalog that takes the node changes.
        const bool modified = catalog->m_modified;
        // Loops over a copy, because AddChild works on this same list and an insertion would
        // invalidate the iterators.
        const Children children = catalog->m_children;
        for (TB_Node* child : children)
            catalog->AddChild(child);
        // Each AddChild in the loop has set the flag, so the earlier value is put back.
        catalog->m_modified = modified;
    }
    m_modified = true;
}

void TB_CatalogNode::DeleteChild(TB_Node* node)
{
    // Only a direct child is deleted; a node further down is left alone.
    const auto it = std::find(m_children.begin(), m_children.end(), node);
    if (it == m_children.end())
        return;
    // Empties the catalog from below, so that each descendant is also unregistered and has its
    // file noted. Each call erases the first child, which ends the loop.
    if (auto* catalog = dynamic_cast<TB_CatalogNode*>(node))
        while (!catalog->m_children.empty())
            catalog->DeleteChild(catalog->m_children.front());
    if (AS_MediaManager* manager = AS_MediaManager::GetInstance())
        manager->RemoveTemplateNode(node->GetId());
    // The file is only noted with the root here, and only for a node that has a save path. This
    // must come before the delete, as it reads the node.
    if (TB_CatalogRootNode* root = GetRoot(); root && !node->GetSavePath().empty())
        root->AddToDelList(node->GetFileName().GetName(true));
    m_children.erase(it);
    delete node;
    m_modified = true;
}

// Makes a node independent of the library it is leaving; for a catalog this covers the whole
// subtree. Nodes that are neither catalogs nor template nodes are left as they are.
void TB_CatalogNode::DetachFromLibrary(TB_Node* node)
{
    if (auto* catalog = dynamic_cast<TB_CatalogNode*>(node)) {
        catalog->LoadAllChild();
        return;
    }
    auto* item = dynamic_cast<TB_TemplateNode*>(node);
    if (!item)
        return;
    // The order matters: the content is loaded while the save path is still known, then the old
    // file is noted for deletion, and only then is the path cleared. Clearing it first would lose
    // both the content and the name of the file.
    item->AutoLoadFromFile();
    item->SetModif(true);
    if (TB_CatalogRootNode* root = item->GetRoot(); root && !item->GetSavePath().empty())
        root->AddToDelList(item->GetFileName().GetName(true));
    item->SetSavePath(UT_String());
}

void TB_CatalogNode::LoadAllChild()
{
    for (TB_Node* child : m_children)
        DetachFromLibrary(child);
}

// Must be called on the catalog that holds the node now, while the destination may be anywhere in
// the project. False means nothing was changed.
bool TB_CatalogNode::Move(const UT_Id& nodeId, const UT_Id& destinationId)
{
    const auto it = std::find_if(m_children.begin(), m_children.end(), NodeEqual(nodeId));
    auto* destination = dynamic_cast<TB_CatalogNode*>(FindProjectNode(destinationId));
    if (it == m_children.end() || !destination)
        return false;
    TB_Node* node = *it;
    // A catalog cannot go into itself or below itself.
    if (destination == node ||
        (node->IsCatalog() && static_cast<TB_CatalogNode*>(node)->IsAParent(destination)))
        return false;
    // Has to run before the node gets its new parent: the root is found through the parent, and
    // the old library must be the one to note the files.
    if (destination->GetRoot() != GetRoot())
        DetachFromLibrary(node);
    destination->AppendChild(node);
    destination->m_modified = true;
    DetachChild(node);
    m_modified = true;
    return true;
}

void TB_CatalogNode::CopyChildren(TB_CatalogNode* destination) const
{
    if (!destination)
        return;
    // Runs from last to first while AppendChild adds at the end, so A, B, C arrive as C, B, A.
    for (auto it = m_children.rbegin(); it != m_children.rend(); ++it) {
        const TB_Node* source = *it;
        TB_Node* copy = source->DuplicateNode();
        // A child that gives no duplicate is skipped together with all below it.
        if (!copy)
            continue;
        // The copy keeps the id of the node it was made from.
        copy->SetLinkSrcId(source->GetId());
        destination->AppendChild(copy);
        if (const auto* catalog = dynamic_cast<const TB_CatalogNode*>(source))
            catalog->CopyChildren(static_cast<TB_CatalogNode*>(copy));
        else if (auto* item = dynamic_cast<TB_TemplateNode*>(copy))
            item->SetVersionId(static_cast<const TB_TemplateNode*>(source)->GetVersionId());
    }
}

// Returns the extension and puts the rest in name: "Walk.v2.zqv" gives "zqv" and "Walk.v2". A
// library file in the payload goes before levels. With neither, name stays as it was and askName
// is false.
UT_String TB_CatalogNode::DetermineFileName(UT_String& name, DD_DragObject& payload, const DD_DropMode& mode,
                                            const TB_Node* source, bool& askName) const
{
    askName = false;
    const DD_DragParts parts(payload);
    const TB_CatalogDroppedFile dropped(parts);
    if (dropped.file) {
        const UT_String full = source ? source->GetName() : dropped.file->GetName();
        const std::size_t dot = full.rfind(u'.');
        name = dot == UT_String::npos ? full : full.substr(0, dot);
        // A moved file keeps its name without a question; a copy asks for one.
        askName = !mode.m_move;
        return dot == UT_String::npos ? UT_String() : full.substr(dot + 1);
    }
    if (parts.levels && parts.levelDescriptors) {
        askName = true;
        name = parts.levels->GetName();
        return UT_String(u"zqv");
    }
    // Nothing a node could be made of.
    return UT_String();
}

// The caller owns the node returned and has to add it. Null means that the payload holds nothing a
// node can be made of.
TB_Node* TB_CatalogNode::CreateFileNode(const UT_String& name, DD_DragObject& payload, TB_Node* source)
{
    const DD_DragParts parts(payload);
    const TB_CatalogDroppedFile dropped(parts);
    if (dropped.file) {
        // The payload carries only the id of a library node, which may have been deleted since the
        // drag or copy. The exception passes through to the caller.
        if (!FindProjectNode(dropped.file->GetGuid()))
            throw std::runtime_error("can't paste");
        const DD_DragFileDescriptor* descriptor = dropped.descriptor;
        if (dynamic_cast<const DD_DragMovieFileDescriptor*>(descriptor))
            return new TB_MovieFileNode(this, name, dropped.file, true);
        if (dynamic_cast<const DD_DragSoundFileDescriptor*>(descriptor))
            return new TB_SoundFileNode(this, name, dropped.file, true);
        if (dynamic_cast<const DD_DragImageFileDescriptor*>(descriptor))
            return new TB_ImageFileNode(this, name, dropped.file, true);
        if (dynamic_cast<const DD_DragTemplateFileDescriptor*>(descriptor))
            return new TB_QuorrelTemplate(this, name, dropped.file);
        if (dynamic_cast<const DD_DragCatalogFileDescriptor*>(descriptor)) {
            auto* catalog = new TB_CatalogNode(this, name, true);
            catalog->SetLinkSrcId(dropped.file->GetGuid());
            // The children are copied before the new catalog is in a list, so a catalog pasted
            // into itself does not copy its own copy. Without a source catalog the new one stays
            // empty and keeps only the link.
            if (const auto* sourceCatalog = dynamic_cast<const TB_CatalogNode*>(source))
                sourceCatalog->CopyChildren(catalog);
            return catalog;
        }
        return nullptr;
    }
    if (parts.levels && parts.levelDescriptors)
        return new TB_QuorrelTemplate(this, name, payload);
    return nullptr;
}

TB_Node* TB_CatalogNode::CreateNodeFromFile(const PL_FileSpec& file, int fileKind)
{
    const UT_String fileName = file.GetName(true);
    // With "walk.zqv" already listed, "Walk.zqv" becomes "Walk (2).zqv"; only the node's name
    // changes, not the file's. This comes before the kind is looked at, so the user may see this
    // warning and then a second one about the file.
    const UT_String name = GetUniqName(fileName);
    if (name != fileName)
        UT_WarningMessage(UT_FormatMessage(LoadCatalogString("IDS_TB_FILE_ALREADY_EXIST"), fileName, name));
    switch (fileKind) {
    case kTemplateFile: {
        // A damaged template is no item: the user hears which file it was.
        auto item = std::make_unique<TB_QuorrelTemplate>(this, name, file);
        // The constructor reports a file it could not read through a store version of 0, and the
        // unique_ptr then frees the item. The other kinds are not checked here.
        if (item->GetStoreVersion() == 0) {
            UT_WarningMessage(UT_FormatMessage(LoadCatalogString("IDS_TB_ERROR_FILE_CORRUPTED"), fileName));
            return nullptr;
        }
        return item.release();
    }
    case kImageFileKind:
        return new TB_ImageFileNode(this, name, file, false);
    case kMovieFileKind:
        return new TB_MovieFileNode(this, name, file, false);
    case kSoundFileKind:
        return new TB_SoundFileNode(this, name, file, false);
    default:
        UT_WarningMessage(
            UT_FormatMessage(LoadCatalogString("IDS_TB_UNABLE_TO_OPEN_FILE"), file.GetDisplayFilePath()));
        // Callers must expect null, here and for a damaged template; AddChild ignores it.
        return nullptr;
    }
}
