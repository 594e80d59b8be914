#pragma once
// A catalog of a library: an ordered list of owned child nodes, catalogs and
// items, with the tree operations the Library window and commands use.
// Children are registered with the project's media manager as they are
// added and unregistered as they are deleted.

#include "DB_PersistentTypeIds.h"
#include "TB_Node.h"

#include <vector>

class DD_DropMode;
class TB_TemplateNode;

class TB_CatalogNode : public TB_Node
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kTB_CatalogNode;
    using Children = std::vector<TB_Node*>;

    TB_CatalogNode();
    TB_CatalogNode(TB_CatalogNode* parent, const UT_String& name, bool modified);
    ~TB_CatalogNode() override;

    // The children (a count, then each as a typed object), then the node part.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    DD_DragFileDescriptor* CreateDragFileDescriptor() const override;
    UT_String GetArtistName() const override { return UT_String(); }
    UT_String GetCopyright() const override { return UT_String(); }
    unsigned int GetSize() const override { return 0; }
    TB_Node* DuplicateNode() const override;
    bool IsSomethingModified() const override;
    void SaveWasSuccessfull() override;
    void SetParentNode(TB_CatalogNode* parent) override;
    void RemoveFromOldPath(const PL_FileSpec& folder) const override;
    bool IsUniqueSavePath(const UT_String& fileName) const override;
    void GetAllSavePath(std::set<UT_String>& paths) const override;

    Children::const_iterator Begin() const { return m_children.begin(); }
    Children::const_iterator End() const { return m_children.end(); }
    std::size_t CountChildren() const { return m_children.size(); }
    // Whether a child is a catalog (items do not count).
    bool HasChildren() const;
    bool IsPresentInVisibleList(const UT_String& name) const { return IsDuplicateName(name); }
    // A child has the name, ignoring case.
    bool IsDuplicateName(const UT_String& name) const;
    // The node lies strictly below this catalog.
    bool IsAParent(const TB_Node* node) const;
    // The catalog or item of this full display name, or null.
    TB_Node* Find(const UT_String& fullName);
    // Walk.zqv -> Walk (2).zqv, Walk (2).zqv -> Walk (3).zqv.
    static void GetNewName(UT_String& name);
    // The name, or the first of its successors no child has (ignoring case).
    UT_String GetUniqName(const UT_String& name) const;
    // Takes the node (and registers it with its subtree).
    void AddChild(TB_Node* node);
    // Unregisters and destroys the child and its subtree; its files go at the
    // next save.
    void DeleteChild(TB_Node* node);
    // Moves the child into the destination catalog; false when either is not found.
    bool Move(const UT_Id& nodeId, const UT_Id& destinationId);
    // Holds every item's content in memory, leaving the old library.
    void LoadAllChild();
    // Copies of the children, in reverse order, linked to their sources.
    void CopyChildren(TB_CatalogNode* destination) const;
    // The extension of the node a drop would make, and its name.
    UT_String DetermineFileName(UT_String& name, DD_DragObject& payload, const DD_DropMode& mode,
                                const TB_Node* source, bool& askName) const;
    // A new node for a dropped payload (not added), or null. Throws
    // std::runtime_error("can't paste") when the dropped library item is gone.
    TB_Node* CreateFileNode(const UT_String& name, DD_DragObject& payload, TB_Node* source);
    // A new node of the kind for the file (not added), or null.
    TB_Node* CreateNodeFromFile(const PL_FileSpec& file, int fileKind);

protected:
    // Takes a child into the list and gives it this parent; nothing else.
    void AppendChild(TB_Node* node);
    // Leaves the child in the caller's hands.
    void DetachChild(TB_Node* node);
    void LoadChildren(CPersistentStore& store);
    void StoreChildren(CPersistentStore& store) const;

private:
    // Gives up the item's file in this library: it is loaded into memory and
    // its file is deleted at the next save.
    static void DetachFromLibrary(TB_Node* node);

    Children m_children;
};

// A node's id equals the given id.
struct NodeEqual
{
    explicit NodeEqual(const UT_Id& id) : m_id(id) {}
    bool operator()(const TB_Node* node) const { return node && node->GetId() == m_id; }
    UT_Id m_id;
};
