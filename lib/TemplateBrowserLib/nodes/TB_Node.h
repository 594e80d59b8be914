#pragma once
// A node of a template library: a catalog or an item (template, image, Flash
// movie, sound). Every node ends its persisted body with the fields written
// here; undo snapshots (in-memory streams) also keep the previous name.

#include "CPersistentObjBase.h"
#include "PL_FileSpec.h"
#include "UT_Id.h"
#include "UT_String.h"

#include <set>

class DD_DragFile;
class DD_DragFileDescriptor;
class DD_DragObject;
class TB_CatalogNode;
class TB_CatalogRootNode;

class TB_Node : public CPersistentObjBase
{
public:
    enum NodeType : unsigned int {
        kImageFile = 59426,
        kSoundFile = 59427,
        kTemplate = 59429,
        kMovieFile = 59430,
        kCatalog = 59443
    };
    // Kinds of item files (BuildNode, CreateNodeFromFile, TB_Utilities::GetFileFormat).
    enum FileKind {
        kNoFile = 0,
        kTemplateFile = 1,
        kImageFileKind = 2,
        kMovieFileKind = 3,
        kSoundFileKind = 4
    };
    // Streams of this file version and later carry link and version ids.
    static constexpr int kFirstVersionWithIds = 10002;

    TB_Node();
    TB_Node(TB_CatalogNode* parent, const UT_String& name, NodeType type, bool modified);
    ~TB_Node() override;
    TB_Node(const TB_Node&) = delete;
    TB_Node& operator=(const TB_Node&) = delete;

    // The node part: previous name (in-memory only), name, id, extension,
    // save path, node type; link source id read from version 10002 on.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    virtual DD_DragFileDescriptor* CreateDragFileDescriptor() const = 0;
    virtual DD_DragFile* ConvertToDragFile() const;
    virtual UT_String GetArtistName() const = 0;
    virtual UT_String GetCopyright() const = 0;
    virtual unsigned int GetSize() const = 0;
    // Same class, parent and name, a new id; null when it cannot be made.
    virtual TB_Node* DuplicateNode() const = 0;
    virtual const TB_CatalogRootNode* GetRoot() const;
    virtual TB_CatalogRootNode* GetRoot();
    // The names from the root down, joined with "/".
    virtual UT_String GetFullDisplayName() const;
    virtual bool IsSomethingModified() const;
    virtual void SaveWasSuccessfull();
    virtual void SetParentNode(TB_CatalogNode* parent);
    // Deletes the node's file from a folder tree that mirrors the catalogs.
    virtual void RemoveFromOldPath(const PL_FileSpec& folder) const;
    // The item's file in the library's template folder; the folder alone
    // when the item has no save path.
    virtual PL_FileSpec GetFileName() const;
    virtual DD_DragObject* ConvertToDragObject() const;
    virtual bool IsUniqueSavePath(const UT_String& fileName) const;
    virtual void GetAllSavePath(std::set<UT_String>& paths) const;

    const UT_String& GetName() const { return m_name; }
    const UT_String& GetPreviousName() const { return m_previousName; }
    NodeType GetFileType() const { return m_type; }
    bool IsModified() const { return m_modified; }
    void SetModif(bool modified) { m_modified = modified; }
    const UT_String& GetSavePath() const { return m_savePath; }
    void SetSavePath(const UT_String& path) { m_savePath = path; }
    const UT_String& GetFileExtension() const { return m_extension; }
    void SetFileExtension(const UT_String& extension) { m_extension = extension; }
    const UT_Id& GetId() const { return m_id; }
    const UT_Id& GetLinkSrcId() const { return m_linkSourceId; }
    void SetLinkSrcId(const UT_Id& id) { m_linkSourceId = id; }
    TB_CatalogNode* GetParent() const { return m_parent; }
    bool IsCatalog() const { return m_type == kCatalog; }
    bool IsLocked() const;
    // A new name not yet written to disk.
    bool IsRename() const { return !m_previousName.empty() && m_previousName != m_name; }
    // False when only the letter case would change; the extension is kept.
    bool Rename(const UT_String& newName);
    UT_String GetFileTypeAsString() const;
    static UT_String GetFileTypeAsString(unsigned int type);

    // An item node for the file, by its extension, not yet added; null for
    // files of no known kind or that cannot be read.
    static TB_Node* BuildNode(const PL_FileSpec& file, TB_CatalogNode* parent);
    // Equal for two names exactly when UT_CompareNoCase finds them equal.
    static UT_String NoCaseKey(const UT_String& name);
    // A name that stays inside its folder: not empty, ".", ".." and without "/".
    static bool IsPlainFileName(const UT_String& name);
    // The text after the last ".", empty when there is none.
    static UT_String ExtensionOf(const UT_String& name);
    // A path in folder (which need not exist yet).
    static PL_FileSpec InFolder(const PL_FileSpec& folder, const UT_String& name);

protected:
    // The library node with this id among the current project's, or null.
    static TB_Node* FindProjectNode(const UT_Id& id);

    mutable bool m_modified = false;
    TB_CatalogNode* m_parent = nullptr;
    UT_String m_name;
    mutable UT_String m_previousName;
    mutable UT_String m_savePath;
    UT_String m_extension;
    UT_Id m_id;
    UT_Id m_linkSourceId = UT_Id(0);
    NodeType m_type = kCatalog;
};
