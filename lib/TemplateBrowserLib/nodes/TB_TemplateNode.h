#pragma once
// A library item: one file (template, image, Flash movie or sound) kept in
// memory as a byte buffer only while it is modified or during one operation,
// read from the template folder on demand and written back through the save
// journal under a unique name when the library is saved. Its version id
// changes whenever its content is replaced.

#include "TB_Node.h"

#include <cstdint>
#include <memory>

class DD_DragDataStore;

class TB_TemplateNode : public TB_Node
{
public:
    // The largest template file read (it is held in memory whole).
    static constexpr unsigned long long kMaxFileBytes = 256ull << 20;

    TB_TemplateNode();
    TB_TemplateNode(TB_CatalogNode* parent, const UT_String& name, NodeType type, bool modified);
    TB_TemplateNode(TB_CatalogNode* parent, const UT_String& name, NodeType type, const PL_FileSpec& file,
                    bool modified);
    // Takes a copy of the content, which must not be null.
    TB_TemplateNode(TB_CatalogNode* parent, const UT_String& name, NodeType type,
                    const DD_DragDataStore* content, bool modified);
    // A copy of the library item the dragged file names.
    TB_TemplateNode(TB_CatalogNode* parent, const UT_String& name, NodeType type, const DD_DragFile* file,
                    bool modified);
    ~TB_TemplateNode() override;

    // In-memory streams: the empty flag and the content; from version 10002
    // the version id and its flag; then the node part. Storing into a file
    // stream writes the item's own file first.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    UT_String GetArtistName() const override { return UT_String(); }
    UT_String GetCopyright() const override { return UT_String(); }
    unsigned int GetSize() const override;
    void SaveWasSuccessfull() override;

    virtual void AutoLoadFromFile() const;
    // A copy of the content (owned by the caller), or null.
    virtual DD_DragDataStore* GetDataStore() const;
    virtual void UpdateDataStore(const DD_DragDataStore* content);
    virtual bool LoadTemplateFromDisk(const PL_FileSpec& file) const;

    const UT_Id& GetVersionId() const { return m_versionId; }
    void SetVersionId(const UT_Id& id);
    void UpdateVersionId();
    bool IsVersionIdSet() const { return m_versionIdSet; }
    std::int64_t GetModifTime() const { return m_modificationTime; }
    void FailToLoad() const { m_failedToLoad = true; }
    bool HasFailToLoad() const { return m_failedToLoad; }
    bool HoldsContent() const { return m_content != nullptr; }
    void ReleaseIfNotModified() const;
    void AutoLoadProperties() const;
    // A new[] copy of the content (the caller frees it), or null.
    unsigned char* CloneFileBuffer() const;
    // Throws DB_Exception when the file cannot be written whole.
    void SaveTemplateToDisk(const PL_FileSpec& file) const;

protected:
    const DD_DragDataStore* GetContent() const { return m_content.get(); }
    // Takes the store as the content.
    void SetContent(DD_DragDataStore* content) const;
    void DropContent() const;
    // The copy of a dragged library item: its content, version and id as link.
    void CopyFromDragged(const DD_DragFile* file);
    // A copy of the content in a store of its own.
    static DD_DragDataStore* CopyStore(const DD_DragDataStore& store);

private:
    void StoreIntoFile(CPersistentStore& store) const;

    mutable std::unique_ptr<DD_DragDataStore> m_content;
    mutable bool m_propertiesLoaded = false;
    mutable bool m_failedToLoad = false;
    mutable unsigned int m_size = 0;
    // Seconds since 1970; -1 after a failed read.
    mutable std::int64_t m_modificationTime = 0;
    UT_Id m_versionId = UT_Id(0);
    bool m_versionIdSet = false;
};
