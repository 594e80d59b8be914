/*
 * Moves an item's bytes between disk, memory and persistent stores, holding them no longer than
 * needed. Reading methods follow one pattern: AutoLoadFromFile brings the bytes in, the method
 * uses or copies them, and ReleaseIfNotModified drops them again. The size, time and load flags
 * are mutable and outlive the bytes, so later questions need no second read. A modified item keeps
 * its bytes until SaveWasSuccessfull, since they may exist nowhere else.
 */
#include "TB_TemplateNode.h"

#include "CDatabaseManager.h"
#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_File.h"
#include "DB_UtilityEncodings.h"
#include "DD_DragDataStore.h"
#include "DD_DragFile.h"
#include "TB_CatalogRootNode.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"

#include <cstring>
#include <ctime>
#include <limits>

namespace {

std::int64_t Now()
{
    return static_cast<std::int64_t>(std::time(nullptr));
}

} // namespace

TB_TemplateNode::TB_TemplateNode() : m_modificationTime(Now()) {}

TB_TemplateNode::TB_TemplateNode(TB_CatalogNode* parent, const UT_String& name, NodeType type, bool modified)
    : TB_Node(parent, name, type, modified), m_modificationTime(Now())
{
}

TB_TemplateNode::TB_TemplateNode(TB_CatalogNode* parent, const UT_String& name, NodeType type,
                                 const PL_FileSpec& file, bool modified)
    : TB_TemplateNode(parent, name, type, modified)
{
    // Inside a constructor this runs the version of this class, not an override. A failure sets no
    // m_failedToLoad, so AutoLoadFromFile will try again later.
    LoadTemplateFromDisk(file);
}

TB_TemplateNode::TB_TemplateNode(TB_CatalogNode* parent, const UT_String& name, NodeType type,
                                 const DD_DragDataStore* content, bool modified)
    : TB_TemplateNode(parent, name, type, modified)
{
    if (content)
        SetContent(CopyStore(*content));
}

TB_TemplateNode::TB_TemplateNode(TB_CatalogNode* parent, const UT_String& name, NodeType type,
                                 const DD_DragFile* file, bool modified)
    : TB_TemplateNode(parent, name, type, modified)
{
    CopyFromDragged(file);
}

TB_TemplateNode::~TB_TemplateNode() = default;

// An empty store yields an empty copy, not null: having zero bytes differs from having no content.
// Nothing is copied then, so the source's buffer pointer is not used.
DD_DragDataStore* TB_TemplateNode::CopyStore(const DD_DragDataStore& store)
{
    const unsigned int size = store.GetStoreSize();
    auto* bytes = new unsigned char[size ? size : 1];
    if (size)
        std::memcpy(bytes, store.GetBuffer(), size);
    return new DD_DragDataStore(bytes, size);
}

void TB_TemplateNode::SetContent(DD_DragDataStore* content) const
{
    // Frees the bytes held before. The size noted next survives DropContent, which is how GetSize
    // can answer after a release.
    m_content.reset(content);
    m_size = content ? content->GetStoreSize() : 0;
}

void TB_TemplateNode::DropContent() const
{
    m_content.reset();
}

void TB_TemplateNode::CopyFromDragged(const DD_DragFile* file)
{
    auto* source = file ? dynamic_cast<TB_TemplateNode*>(FindProjectNode(file->GetGuid())) : nullptr;
    if (!source)
        return;
    // The call is virtual, so a source with a loaded scene gives the bytes of that scene rather
    // than its file.
    source->AutoLoadFromFile();
    if (source->m_content)
        SetContent(CopyStore(*source->m_content));
    m_versionId = source->m_versionId;
    m_linkSourceId = source->GetId();
    // Comes after the copy, as it may free the source's bytes.
    source->ReleaseIfNotModified();
}

void TB_TemplateNode::SetVersionId(const UT_Id& id)
{
    m_versionId = id;
    m_versionIdSet = true;
}

void TB_TemplateNode::UpdateVersionId()
{
    SetVersionId(UT_Id());
}

unsigned int TB_TemplateNode::GetSize() const
{
    AutoLoadProperties();
    return m_size;
}

void TB_TemplateNode::SaveWasSuccessfull()
{
    // The bytes are dropped without looking at the modified flag: after a successful save they can
    // be read back from the file.
    TB_Node::SaveWasSuccessfull();
    DropContent();
}

void TB_TemplateNode::AutoLoadFromFile() const
{
    // A failed read is remembered, so an unreadable file is not tried again at each call.
    if (m_content || m_failedToLoad)
        return;
    if (LoadTemplateFromDisk(GetFileName())) {
        m_propertiesLoaded = true;
    } else {
        DropContent();
        m_failedToLoad = true;
    }
}

DD_DragDataStore* TB_TemplateNode::GetDataStore() const
{
    AutoLoadFromFile();
    // Copied before the release, which may free m_content.
    DD_DragDataStore* copy = m_content ? CopyStore(*m_content) : nullptr;
    ReleaseIfNotModified();
    return copy;
}

void TB_TemplateNode::UpdateDataStore(const DD_DragDataStore* content)
{
    m_modificationTime = Now();
    m_failedToLoad = false;
    m_propertiesLoaded = false;
    // The copy is made before the old bytes are freed, so even the item's own store may be passed
    // in.
    SetContent(content ? CopyStore(*content) : nullptr);
    m_versionId = UT_Id();
    m_versionIdSet = false;
    // Without this flag ReleaseIfNotModified would drop the new bytes, and the next load would
    // bring back the old file.
    m_modified = true;
}

bool TB_TemplateNode::LoadTemplateFromDisk(const PL_FileSpec& file) const
{
    DB_File input;
    if (!file.IsValid() || !input.OpenForInput(file)) {
        // A file that cannot be opened has no time to show.
        if (!m_content)
            m_modificationTime = -1;
        // Bytes already in memory count as success and stay, for instance those of a new item not
        // yet saved.
        return m_content != nullptr;
    }
    try {
        // The whole template is held in memory: a larger file is refused
        // before anything of it is read.
        const std::int64_t length = file.GetFileLength();
        // A file of exactly 268435456 bytes is accepted, one byte more is refused. The limit also
        // makes the cast to unsigned int below lossless.
        if (length < 0 || static_cast<unsigned long long>(length) > kMaxFileBytes)
            throw DB_Exception(file.GetName(true));
        const auto size = static_cast<unsigned int>(length);
        // Owns the buffer while Read may throw; release hands it to the store afterwards.
        std::unique_ptr<unsigned char[]> bytes(new unsigned char[size ? size : 1]);
        if (size)
            input.Read(bytes.get(), size);
        SetContent(new DD_DragDataStore(bytes.release(), size));
        std::int64_t changed = 0;
        std::int64_t modified = 0;
        m_modificationTime = file.GetFileTime(changed, modified) == 0 ? modified : -1;
        return true;
    } catch (const DB_Exception&) {
        // Once the file has been opened, a failure also discards bytes held before, unlike a file
        // that does not open.
        DropContent();
        m_size = 0;
        m_modificationTime = -1;
        return false;
    }
}

void TB_TemplateNode::ReleaseIfNotModified() const
{
    if (!m_modified)
        DropContent();
}

void TB_TemplateNode::AutoLoadProperties() const
{
    if (m_propertiesLoaded)
        return;
    // Loads for the side effects: size, time and whatever an override extracts. After a failure
    // m_propertiesLoaded stays false, but m_failedToLoad keeps the next call from reading the
    // disk.
    AutoLoadFromFile();
    ReleaseIfNotModified();
}

unsigned char* TB_TemplateNode::CloneFileBuffer() const
{
    AutoLoadFromFile();
    unsigned char* copy = nullptr;
    if (m_content) {
        const unsigned int size = m_content->GetStoreSize();
        // At least one byte is allocated, and an empty file gives a non-null buffer; null means no
        // content.
        copy = new unsigned char[size ? size : 1];
        if (size)
            std::memcpy(copy, m_content->GetBuffer(), size);
    }
    ReleaseIfNotModified();
    return copy;
}

// Writes what is in memory and loads nothing: without content the result is an empty file, so the
// caller must load first.
void TB_TemplateNode::SaveTemplateToDisk(const PL_FileSpec& file) const
{
    DB_File output;
    bool written = output.CreateForOutput(file);
    if (written && m_content) {
        try {
            output.Write(m_content->GetBuffer(), m_content->GetStoreSize());
        } catch (const DB_Exception&) {
            // Only noted here, because Close must still run. It stands before the && below, so it
            // is called even after a failed write.
            written = false;
        }
    }
    // A short write may only show when the buffered bytes are flushed.
    written = output.Close() == 0 && written;
    if (!written)
        throw DB_Exception(UT_FormatMessage(
            UT_LoadString(UT_String("IDS_TB_UNABLE_TO_SAVE_FILE"), "TB_Strings"), file.GetDisplayFilePath()));
}

void TB_TemplateNode::StoreIntoFile(CPersistentStore& store) const
{
    try {
        // A renamed item needs its bytes, since they are written under a new path. Without a
        // rename or content in memory, no file is written and only the time is refreshed.
        if (IsRename() && !m_content)
            AutoLoadFromFile();
        if (m_content) {
            const TB_CatalogRootNode* root = GetRoot();
            PL_FileSpec folder;
            if (!root || !root->GetTemplateFolder(folder))
                throw DB_Exception(UT_FormatMessage(
                    UT_LoadString(UT_String("IDS_TB_UNABLE_TO_SAVE_FILE"), "TB_Strings"), m_name));
            // A first save, with an empty save path, and a rename get a path from the root; a
            // changed item with a file of its own goes back to that one.
            const PL_FileSpec target =
                m_savePath.empty() || IsRename() ? root->GetSavePath(m_name) : GetFileName();
            SmPtr<DB_SaveLog> journal = CDatabaseManager::GetSaveLog();
            // The bytes go to the journal's temporary file, not to the target itself.
            const PL_FileSpec* temporary = journal->AddNewFileEntry(target);
            if (!temporary)
                throw DB_Exception(journal->GetErrorText());
            SaveTemplateToDisk(*temporary);
            m_savePath = target.GetName(true);
        }
        std::int64_t changed = 0;
        std::int64_t modified = 0;
        // The journal puts a new file in place later: its time stays the content's.
        if (GetFileName().IsFile() && GetFileName().GetFileTime(changed, modified) == 0)
            m_modificationTime = modified;
    } catch (const DB_Exception& exception) {
        // The save fails as a whole: nothing is renamed, and the item keeps
        // its content and modified flag for the next try.
        CDatabaseManager::GetSaveLog()->SetAbortFlag(true);
        CDatabaseManager::GetErrorLog()->AddErrorMessage(exception);
    }
}

void TB_TemplateNode::Store(CPersistentStore& store) const
{
    if (store.IsStream1File()) {
        AutoLoadFromFile();
        // True means no content, and then no object follows; Load reads the flag first to know
        // this.
        store << (m_content == nullptr);
        if (m_content)
            store.StoreObject(m_content.get());
    } else {
        StoreIntoFile(store);
    }
    TB_Node::Store(store);
    // A modified item keeps its bytes here, so a save that fails later can be repeated.
    ReleaseIfNotModified();
}

void TB_TemplateNode::Load(CPersistentStore& store)
{
    DropContent();
    m_size = 0;
    if (store.IsStream1File()) {
        bool empty = true;
        store >> empty;
        if (!empty) {
            // Owns the loaded object until its type is confirmed; release then hands it to
            // m_content without a second owner.
            std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
            auto* content = dynamic_cast<DD_DragDataStore*>(object.get());
            if (!content)
                store.ThrowUnexpectedData();
            object.release();
            SetContent(content);
        }
    }
    if (store.GetFileVersion() >= kFirstVersionWithIds) {
        store >> m_versionId >> m_versionIdSet;
    } else {
        m_versionIdSet = false;
    }
    TB_Node::Load(store);
}
