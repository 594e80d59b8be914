#pragma once
// A library item whose file is a template file: dragged scene elements with
// a header. It gives its content back as dragged levels, is made from
// dropped levels, and, once opened as a scene through the media manager or
// read from an older format, is written anew in the current format.

#include "DB_PersistentTypeIds.h"
#include "TB_TemplateNode.h"
#include "UT_SharedPtr.h"

#include <memory>
#include <string>

class AS_MediaObj;
class DD_DragLevelDescriptorList;
class DD_DragLevelList;

class TB_QuorrelTemplate : public TB_TemplateNode
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kTB_QuorrelTemplate;

    TB_QuorrelTemplate();
    TB_QuorrelTemplate(TB_CatalogNode* parent, const UT_String& name, const PL_FileSpec& file);
    TB_QuorrelTemplate(TB_CatalogNode* parent, const UT_String& name, const UT_String& artistName,
                       const UT_String& copyright, const std::string& version,
                       const DD_DragDataStore* content);
    TB_QuorrelTemplate(TB_CatalogNode* parent, const UT_String& name, const DD_DragFile* file);
    TB_QuorrelTemplate(TB_CatalogNode* parent, const UT_String& name, DD_DragObject& payload);
    ~TB_QuorrelTemplate() override;

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;
    DD_DragFileDescriptor* CreateDragFileDescriptor() const override;
    UT_String GetArtistName() const override;
    UT_String GetCopyright() const override;
    TB_Node* DuplicateNode() const override;
    DD_DragObject* ConvertToDragObject() const override;
    void AutoLoadFromFile() const override;
    bool LoadTemplateFromDisk(const PL_FileSpec& file) const override;

    std::string GetVersion() const;
    int GetStoreVersion() const { return m_storeVersion; }
    // The media manager's object for this template (made with create), loaded
    // with load; null without create when none is held.
    AS_MediaObj* GetMediaObj(bool create, bool load) const;
    // Writes the content anew from the media object's scene.
    void RecreateTemplateStore() const;
    // The levels and their descriptors (owned by the caller), both null when
    // the template cannot be read.
    void GetDragLevelList(std::unique_ptr<DD_DragLevelList>& levels,
                          std::unique_ptr<DD_DragLevelDescriptorList>& descriptors, int& dataVersion) const;
    // Writes the payload's levels as the content, with the preferences'
    // copyright and artist name.
    void Drop(DD_DragObject& payload);
    // Reads the header of the content; false (store version 0) when it cannot.
    bool ExtractInfo() const;

private:
    // A new template file of the levels as the content.
    void WriteContent(const DD_DragLevelDescriptorList& descriptors, const DD_DragLevelList& levels) const;

    mutable UT_SharedPtr<AS_MediaObj> m_media;
    mutable UT_String m_artistName;
    mutable UT_String m_copyright;
    mutable std::string m_version;
    mutable int m_storeVersion = 0;
};
