/*
 * Keeps a template item's bytes, its header strings and its scene in step. The base class holds
 * the bytes; ExtractInfo parses them into the mutable header fields, and WriteContent goes the
 * other way, making new bytes from dragged levels. Once m_media is held and loaded, its scene
 * takes over as the source, and AutoLoadFromFile rebuilds the bytes from it instead of reading the
 * disk. Const methods change this shared state, so a pointer from GetContent holds only until the
 * next call that sets or drops the content.
 */
#include "TB_QuorrelTemplate.h"

#include "AS_MediaManager.h"
#include "AS_MediaObj.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_BufferFile.h"
#include "DB_Exception.h"
#include "DD_CellItrDragAdapter.h"
#include "DD_DragDataStore.h"
#include "DD_DragFile.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragObject.h"
#include "DD_DragObjectDataList.h"
#include "DD_DragParts.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "PR_Preferences.h"
#include "TB_QuorrelTemplateReader.h"
#include "TB_QuorrelTemplateWriter.h"
#include "TB_Version.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <cstring>

namespace {

CPersistentType<TB_QuorrelTemplate> s_quorrelTemplateType("TB_QuorrelTemplate");

// Store compares with this number: an item read as version 40 is rewritten through its scene,
// while one read as 57 keeps its bytes unless its scene is loaded.
constexpr int kCurrentStoreVersion = 57;

// A reader over a copy of the file's bytes, as every consumer reads one.
class TemplateBytes
{
public:
    // The store is built over the still empty m_file, which gets its bytes in the body. Empty
    // content copies nothing, so its buffer pointer is not used.
    explicit TemplateBytes(const DD_DragDataStore& content) : m_store(m_file, false)
    {
        const unsigned int size = content.GetStoreSize();
        auto* bytes = new unsigned char[size ? size : 1];
        if (size)
            std::memcpy(bytes, content.GetBuffer(), size);
        m_file.SetBuffer(bytes, size, true);
    }
    CPersistentStore& Store() { return m_store; }

private:
    // m_store is constructed from m_file, so the file must be declared first: members are built in
    // this order and destroyed in reverse.
    DB_BufferFile m_file;
    CPersistentStore m_store;
};

} // namespace

TB_QuorrelTemplate::TB_QuorrelTemplate() : TB_TemplateNode() {}

TB_QuorrelTemplate::TB_QuorrelTemplate(TB_CatalogNode* parent, const UT_String& name, const PL_FileSpec& file)
    : TB_TemplateNode(parent, name, kTemplate, file, false), m_storeVersion(kCurrentStoreVersion)
{
    // The base constructor has already tried to load the file, but a virtual call made there runs
    // the base LoadTemplateFromDisk, which does not parse. Without this call the strings would
    // stay empty and the store version would stay 57 whatever the file holds.
    ExtractInfo();
}

TB_QuorrelTemplate::TB_QuorrelTemplate(TB_CatalogNode* parent, const UT_String& name,
                                       const UT_String& artistName, const UT_String& copyright,
                                       const std::string& version, const DD_DragDataStore* content)
    : TB_TemplateNode(parent, name, kTemplate, content, false), m_artistName(artistName),
      m_copyright(copyright), m_version(version), m_storeVersion(kCurrentStoreVersion)
{
}

TB_QuorrelTemplate::TB_QuorrelTemplate(TB_CatalogNode* parent, const UT_String& name, const DD_DragFile* file)
    : TB_TemplateNode(parent, name, kTemplate, file, true), m_storeVersion(kCurrentStoreVersion)
{
    // The base constructor copies the bytes and version id of this same node. The strings come
    // through its getters, which load the source's properties if needed; a source of another class
    // leaves them empty.
    if (const auto* source =
            file ? dynamic_cast<const TB_QuorrelTemplate*>(FindProjectNode(file->GetGuid())) : nullptr) {
        m_artistName = source->GetArtistName();
        m_copyright = source->GetCopyright();
        m_version = source->GetVersion();
    }
}

// The item starts as modified, so ReleaseIfNotModified keeps the bytes that Drop makes, which are
// in no file yet.
TB_QuorrelTemplate::TB_QuorrelTemplate(TB_CatalogNode* parent, const UT_String& name, DD_DragObject& payload)
    : TB_TemplateNode(parent, name, kTemplate, true), m_storeVersion(kCurrentStoreVersion)
{
    Drop(payload);
}

TB_QuorrelTemplate::~TB_QuorrelTemplate() = default;

DD_DragFileDescriptor* TB_QuorrelTemplate::CreateDragFileDescriptor() const
{
    return new DD_DragTemplateFileDescriptor;
}

UT_String TB_QuorrelTemplate::GetArtistName() const
{
    // The first call may read the whole file: AutoLoadFromFile reaches the LoadTemplateFromDisk
    // override, whose ExtractInfo fills the strings. They outlast the bytes, which are released
    // again if unmodified.
    AutoLoadProperties();
    return m_artistName;
}

UT_String TB_QuorrelTemplate::GetCopyright() const
{
    AutoLoadProperties();
    return m_copyright;
}

std::string TB_QuorrelTemplate::GetVersion() const
{
    AutoLoadProperties();
    return m_version;
}

bool TB_QuorrelTemplate::ExtractInfo() const
{
    if (const DD_DragDataStore* content = GetContent()) {
        try {
            TemplateBytes bytes(*content);
            TB_QuorrelTemplateReader reader(bytes.Store(), TB_QuorrelTemplateReader::kHeaderAndBody);
            if (reader.IsValid()) {
                m_storeVersion = reader.GetStoreVersion();
                m_artistName = reader.GetArtistName();
                m_copyright = reader.GetCopyright();
                m_version = reader.GetFileVersion();
                return true;
            }
        } catch (const DB_Exception&) {
            // A damaged file: unreadable like one of a wrong signature.
        }
    }
    // Reached without content, with an invalid reader and after an exception. Zero lies outside
    // the range 1 to 56 in which Store attempts an upgrade. The strings keep their earlier values.
    m_storeVersion = 0;
    return false;
}

bool TB_QuorrelTemplate::LoadTemplateFromDisk(const PL_FileSpec& file) const
{
    // The base call also succeeds when the file does not open but bytes are already in memory.
    // Either way they must parse; otherwise they are dropped, and AutoLoadFromFile marks the item
    // as failed.
    if (TB_TemplateNode::LoadTemplateFromDisk(file) && ExtractInfo())
        return true;
    DropContent();
    return false;
}

void TB_QuorrelTemplate::Load(CPersistentStore& store)
{
    TB_TemplateNode::Load(store);
    // Such a stream carries the bytes, so the header can be parsed at once. With other stores it
    // waits until the properties are first asked for.
    if (store.IsStream1File())
        ExtractInfo();
}

void TB_QuorrelTemplate::WriteContent(const DD_DragLevelDescriptorList& descriptors,
                                      const DD_DragLevelList& levels) const
{
    auto* content = new DD_DragDataStore;
    // The temporary's constructor does the writing, with m_copyright and m_artistName as they
    // stand, so a caller that changes them must do so first.
    TB_QuorrelTemplateWriter(content->GetStore(), TB_Version::kSignature(), m_copyright, m_artistName,
                             TB_Version::kVersionCurrent(), &descriptors, &levels);
    SetContent(content);
    m_version = TB_Version::kVersionCurrent();
    m_storeVersion = kCurrentStoreVersion;
}

void TB_QuorrelTemplate::Drop(DD_DragObject& payload)
{
    const DD_DragParts parts(payload);
    // A payload without both lists leaves the item as it was, strings included.
    if (!parts.levelDescriptors || !parts.levels)
        return;
    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    m_copyright = preferences.m_templateCopyright;
    m_artistName = preferences.m_templateName;
    WriteContent(*parts.levelDescriptors, *parts.levels);
}

AS_MediaObj* TB_QuorrelTemplate::GetMediaObj(bool create, bool load) const
{
    if (m_media) {
        if (load)
            m_media->Load();
        return m_media.get();
    }
    AS_MediaManager* manager = create ? AS_MediaManager::GetInstance() : nullptr;
    AS_MediaObj* media = manager ? manager->FindOrAddTemplate(*this) : nullptr;
    if (!media)
        return nullptr;
    if (load)
        media->Load();
    // Held from here on, so later calls skip the manager. Once the object is loaded,
    // AutoLoadFromFile, Store and GetDragLevelList turn to its scene.
    m_media = media;
    // The template lives on as the media object's scene.
    if (media->IsLoaded())
        DropContent();
    return media;
}

void TB_QuorrelTemplate::RecreateTemplateStore() const
{
    if (!m_media)
        return;
    std::unique_ptr<DD_DragObject> payload(m_media->GetDragObject());
    if (!payload)
        return;
    const DD_DragParts parts(*payload);
    if (!parts.levelDescriptors || !parts.levels)
        return;
    WriteContent(*parts.levelDescriptors, *parts.levels);
}

void TB_QuorrelTemplate::AutoLoadFromFile() const
{
    // A loaded scene is written out at every call, even with bytes in memory, so GetDataStore,
    // CloneFileBuffer and DuplicateNode give its present state.
    if (!m_media || !m_media->IsLoaded())
        TB_TemplateNode::AutoLoadFromFile();
    else
        RecreateTemplateStore();
}

void TB_QuorrelTemplate::Store(CPersistentStore& store) const
{
    // Version 0 fails this test: the header was unreadable or, after a load from a file stream,
    // has not been read yet.
    if (!store.IsStream1File() && m_storeVersion >= 1 && m_storeVersion < kCurrentStoreVersion) {
        // An older format: written anew from its scene.
        AS_MediaObj* media = GetMediaObj(true, true);
        // If the scene does not load, nothing is rewritten and the item stays in its older format.
        if (media && media->IsLoaded())
            RecreateTemplateStore();
    } else if (m_media && m_media->IsLoaded()) {
        RecreateTemplateStore();
    }
    // Comes last, because it writes the bytes that the steps above may have rebuilt.
    TB_TemplateNode::Store(store);
}

void TB_QuorrelTemplate::GetDragLevelList(std::unique_ptr<DD_DragLevelList>& levels,
                                          std::unique_ptr<DD_DragLevelDescriptorList>& descriptors,
                                          int& dataVersion) const
{
    levels.reset();
    descriptors.reset();
    if (m_media && m_media->IsLoaded()) {
        DropContent();
        std::unique_ptr<DD_DragObject> payload(m_media->GetDragObject());
        dataVersion = payload ? payload->GetDataVersion() : 0;
        // Both types are checked before either object is released, so after a mismatch the payload
        // still owns both and the caller gets two nulls. The static casts below rely on this
        // check.
        if (!payload || !dynamic_cast<DD_DragLevelList*>(payload->GetDragDataObject()) ||
            !dynamic_cast<DD_DragLevelDescriptorList*>(payload->GetDragObjectDescriptor()))
            return;
        levels.reset(static_cast<DD_DragLevelList*>(payload->ReleaseDragDataObject()));
        descriptors.reset(static_cast<DD_DragLevelDescriptorList*>(payload->ReleaseDragObjectDescriptor()));
        return;
    }
    TB_TemplateNode::AutoLoadFromFile();
    // Must follow the load, during which ExtractInfo sets m_storeVersion: a file of version 40 is
    // reported as 40.
    dataVersion = m_storeVersion;
    if (const DD_DragDataStore* content = GetContent()) {
        try {
            TemplateBytes bytes(*content);
            TB_QuorrelTemplateReader reader(bytes.Store(), TB_QuorrelTemplateReader::kHeaderAndBody);
            if (reader.IsValid()) {
                levels.reset(reader.GetLevelList(true));
                descriptors.reset(reader.GetLevelDescriptorList(true));
            }
        } catch (const DB_Exception&) {
            // The throw skips the release at the end of the method, so it is done here too.
            ReleaseIfNotModified();
            // The stream's own text names no library item.
            throw DB_Exception(UT_FormatMessage(
                UT_LoadString(UT_String("IDS_TB_ERROR_FILE_CORRUPTED"), "TB_Strings"), GetName()));
        }
    }
    ReleaseIfNotModified();
}

DD_DragObject* TB_QuorrelTemplate::ConvertToDragObject() const
{
    std::unique_ptr<DD_DragLevelList> levels;
    std::unique_ptr<DD_DragLevelDescriptorList> descriptors;
    int dataVersion = 0;
    GetDragLevelList(levels, descriptors, dataVersion);
    if (!levels || !descriptors)
        return nullptr;
    auto* descriptorList = new DD_DragObjectDescriptorList;
    auto* dataList = new DD_DragObjectDataList;
    // Both lists are filled in the same order, levels first and template file second, so that
    // equal positions belong together.
    descriptorList->AddObjectDescriptor(descriptors.release(), true);
    dataList->AddData(levels.release(), true);
    descriptorList->AddObjectDescriptor(new DD_DragTemplateFileDescriptor, true);
    dataList->AddData(ConvertToDragFile(), true);
    return new DD_DragObject(dataList, descriptorList, dataVersion);
}

TB_Node* TB_QuorrelTemplate::DuplicateNode() const
{
    AutoLoadFromFile();
    TB_Node* copy = nullptr;
    // The fields are passed directly because a getter may release the content through
    // AutoLoadProperties and leave this pointer dangling. The new item copies the bytes, so the
    // release below does not affect it.
    if (const DD_DragDataStore* content = GetContent())
        copy = new TB_QuorrelTemplate(m_parent, m_name, m_artistName, m_copyright, m_version, content);
    ReleaseIfNotModified();
    return copy;
}
