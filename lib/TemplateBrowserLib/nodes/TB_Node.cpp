/*
 * Implements what catalogs and items share: the common persisted fields, renaming, the way up to
 * the root and the paths of item files. Lock state and template folder belong to the root and are
 * reached through the parent chain, so a node outside a library counts as unlocked and has no
 * file. The display name and the save path are separate: renaming changes the first and leaves the
 * second alone.
 */
#include "TB_Node.h"

#include "AS_MediaManager.h"
#include "BM_System.h"
#include "CPersistentStore.h"
#include "DB_UtilityEncodings.h"
#include "DD_DragFile.h"
#include "DD_DragFileDescriptor.h"
#include "DD_DragObject.h"
#include "MMX_Util.h"
#include "TB_CatalogNode.h"
#include "TB_CatalogRootNode.h"
#include "UT_LoadString.h"

#include <QString>

#include <string>

namespace {

// Strings of the node types in the library's string table.
UT_String LoadNodeString(const char* id)
{
    return UT_LoadString(UT_String(id), "TB_Strings");
}

} // namespace

TB_Node::TB_Node() = default;

TB_Node::TB_Node(TB_CatalogNode* parent, const UT_String& name, NodeType type, bool modified)
    : m_modified(modified), m_parent(parent), m_name(name), m_extension(ExtensionOf(name)), m_type(type)
{
}

TB_Node::~TB_Node() = default;

void TB_Node::Store(CPersistentStore& store) const
{
    if (store.IsStream1File())
        store << m_previousName;
    // Load reads these fields in the same order, so the two methods must change together.
    store << m_name << m_id << m_extension << m_savePath << static_cast<unsigned int>(m_type);
}

void TB_Node::Load(CPersistentStore& store)
{
    const bool inMemory = store.IsStream1File();
    // Cleared first so that a node read from its file is not reported as renamed by IsRename.
    m_previousName.clear();
    if (inMemory)
        store >> m_previousName;
    unsigned int type = 0;
    store >> m_name >> m_id >> m_extension >> m_savePath >> type;
    m_type = static_cast<NodeType>(type);
    // Catalogs come from others: a save path is a file name in the template
    // folder, never a way out of it.
    if (!IsPlainFileName(m_savePath))
        m_savePath.clear();
    if (store.GetFileVersion() >= kFirstVersionWithIds)
        store >> m_linkSourceId;
    // A node put back by undo counts as changed; one read from its file does not.
    m_modified = inMemory;
}

DD_DragFile* TB_Node::ConvertToDragFile() const
{
    return new DD_DragFile(m_id, m_name);
}

const TB_CatalogRootNode* TB_Node::GetRoot() const
{
    // The climb ends at TB_CatalogRootNode, which returns itself. The cast selects the const
    // overload, since m_parent points to a non-const catalog even in a const method.
    return m_parent ? static_cast<const TB_Node*>(m_parent)->GetRoot() : nullptr;
}

TB_CatalogRootNode* TB_Node::GetRoot()
{
    return m_parent ? static_cast<TB_Node*>(m_parent)->GetRoot() : nullptr;
}

UT_String TB_Node::GetFullDisplayName() const
{
    return m_parent ? m_parent->GetFullDisplayName() + u'/' + m_name : m_name;
}

bool TB_Node::IsSomethingModified() const
{
    return m_modified;
}

void TB_Node::SaveWasSuccessfull()
{
    m_modified = false;
    // With both names equal IsRename is false, and the next Rename finds the last saved name
    // already recorded.
    m_previousName = m_name;
}

void TB_Node::SetParentNode(TB_CatalogNode* parent)
{
    m_parent = parent;
}

// The root's name is dropped and the rest mirrored below folder: "Lib/Walks/a.zqv" deletes
// "Walks/a.zqv" there. A node without a parent has no slash in its name, so nothing is deleted.
void TB_Node::RemoveFromOldPath(const PL_FileSpec& folder) const
{
    const UT_String full = GetFullDisplayName();
    const std::size_t first = full.find(u'/');
    if (first == UT_String::npos || !folder.IsValid())
        return;
    PL_FileSpec file = folder;
    std::size_t start = first + 1;
    for (std::size_t slash = full.find(u'/', start); slash != UT_String::npos;
         slash = full.find(u'/', start)) {
        const UT_String part = full.substr(start, slash - start);
        // A name read from someone's catalog must not lead out of the folder.
        if (!IsPlainFileName(part))
            return;
        file = InFolder(file, part);
        start = slash + 1;
    }
    if (IsPlainFileName(full.substr(start)))
        InFolder(file, full.substr(start)).Delete();
}

PL_FileSpec TB_Node::GetFileName() const
{
    const TB_CatalogRootNode* root = GetRoot();
    PL_FileSpec folder;
    // GetTemplateFolder fills folder even when it returns false. A caller that needs a real file
    // must check that the save path is not empty.
    if (!root || !root->GetTemplateFolder(folder) || m_savePath.empty())
        return folder;
    return InFolder(folder, m_savePath);
}

DD_DragObject* TB_Node::ConvertToDragObject() const
{
    return new DD_DragObject(ConvertToDragFile(), CreateDragFileDescriptor(), 0);
}

bool TB_Node::IsUniqueSavePath(const UT_String& fileName) const
{
    // Letter case is ignored, so "a.zqv" clashes with "A.zqv".
    return UT_CompareNoCase(m_savePath, fileName) != 0;
}

void TB_Node::GetAllSavePath(std::set<UT_String>& paths) const
{
    // TB_CatalogRootNode deletes former files whose path is missing from this set, so reporting a
    // path here is what keeps the item's file.
    if (!m_savePath.empty())
        paths.insert(m_savePath);
}

bool TB_Node::IsLocked() const
{
    const TB_CatalogRootNode* root = GetRoot();
    return root && root->IsRootLocked();
}

bool TB_Node::Rename(const UT_String& newName)
{
    UT_String name = newName;
    // "Run" becomes "Run.zqv" for a zqv item; catalogs get no extension.
    if (name.find(u'.') == UT_String::npos && !IsCatalog())
        name = name + u'.' + m_extension;
    // Compared after the extension is added, so "walk" for "Walk.zqv" is also no change.
    if (UT_CompareNoCase(name, m_name) == 0)
        return false;
    // Only the first rename records the old name: A renamed to B and then to C still has A as its
    // previous name.
    if (m_previousName.empty())
        m_previousName = m_name;
    m_name = name;
    m_modified = true;
    return true;
}

UT_String TB_Node::GetFileTypeAsString() const
{
    return GetFileTypeAsString(m_type);
}

UT_String TB_Node::GetFileTypeAsString(unsigned int type)
{
    // Takes a plain number, so a value outside NodeType is possible and gives an empty label.
    switch (type) {
    case kImageFile:
        return LoadNodeString("IDS_IMAGE_FILE");
    case kSoundFile:
        return LoadNodeString("IDS_SOUND_FILE");
    case kTemplate:
        return LoadNodeString("IDS_TEMPLATE_FILE");
    case kMovieFile:
        return LoadNodeString("IDS_MOVIE_FILE");
    case kCatalog:
        return LoadNodeString("IDS_CATALOG");
    default:
        return UT_String();
    }
}

TB_Node* TB_Node::BuildNode(const PL_FileSpec& file, TB_CatalogNode* parent)
{
    if (!parent)
        return nullptr;
    const UT_String extension = file.GetExtension();
    int kind = kNoFile;
    // The first match wins, so an extension accepted by several tests gets the earliest kind in
    // the chain.
    if (extension == u"zqv")
        kind = kTemplateFile;
    else if (MMX_Util::IsFormatSupported(extension))
        kind = kSoundFileKind;
    else if (extension == u"swf")
        kind = kMovieFileKind;
    else if (BM_System::IsFormatSupported(extension))
        kind = kImageFileKind;
    return kind == kNoFile ? nullptr : parent->CreateNodeFromFile(file, kind);
}

UT_String TB_Node::NoCaseKey(const UT_String& name)
{
    // Decomposing first makes an accented letter equal to its base letter plus combining accent;
    // case folding then makes "WALK" equal to "walk".
    return UT_String(name.ToQString().normalized(QString::NormalizationForm_D).toCaseFolded());
}

bool TB_Node::IsPlainFileName(const UT_String& name)
{
    return !name.empty() && name != u"." && name != u".." && name.find(u'/') == UT_String::npos &&
           name.find(u'\0') == UT_String::npos;
}

UT_String TB_Node::ExtensionOf(const UT_String& name)
{
    // "Walk.old.zqv" gives "zqv"; a name ending in a dot gives an empty extension.
    const std::size_t dot = name.rfind(u'.');
    return dot == UT_String::npos ? UT_String() : name.substr(dot + 1);
}

PL_FileSpec TB_Node::InFolder(const PL_FileSpec& folder, const UT_String& name)
{
    UT_String path = folder.GetFilePath();
    // "/lib" and "/lib/" both lead to "/lib/a.zqv". The name is joined unchecked, so one read from
    // a catalog has to pass IsPlainFileName beforehand.
    if (path.empty() || path.back() != u'/')
        path += u'/';
    return PL_FileSpec(path + name);
}

TB_Node* TB_Node::FindProjectNode(const UT_Id& id)
{
    AS_MediaManager* manager = AS_MediaManager::GetInstance();
    // No media manager instance is treated like an unknown id.
    return manager ? manager->FindTemplateNode(id) : nullptr;
}
