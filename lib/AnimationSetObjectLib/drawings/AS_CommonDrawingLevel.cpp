/*
 * Keeps a drawing element's records in a map by id and acts as their creator: a record calls back
 * here to find, load or save its file and to report a changed suffix. Each path that adds,
 * replaces or removes a record also brings m_suffixNumbers up to date, from which the next drawing
 * name is taken. File paths start at the folder given to SetRoot, so it must be set before
 * drawings are read or saved.
 */
#include "AS_CommonDrawingLevel.h"

#include "AS_Strings.h"
#include "CDatabaseManager.h"
#include "CPersistentStore.h"
#include "DB_CopyObject.h"
#include "DB_Exception.h"
#include "GR_DrawingObj.h"
#include "UT_FormatMessage.h"

#include <algorithm>
#include <climits>

AS_CommonDrawingLevel::AS_CommonDrawingLevel(const UT_String& name, const AS_CommonLevelId& id)
    : AS_CommonLevel(name, id)
{
}

void AS_CommonDrawingLevel::Store(CPersistentStore& store) const
{
    AS_CommonLevel::Store(store);
    store << m_lastDrawingId << static_cast<unsigned int>(m_drawings.size());
    // Writing a record to a file stream also saves its modified drawing through this object's
    // Save.
    for (const auto& [id, drawing] : m_drawings)
        store << id << drawing;
}

void AS_CommonDrawingLevel::Load(CPersistentStore& store)
{
    // The colour context is taken before anything is read, so even the early return below leaves
    // it set.
    m_palettes = store.GetPalettes();
    m_scene = store.GetDopeSheetId();
    AS_CommonLevel::Load(store);
    // The first files of version 57 kept no drawings.
    if (store.IsEarlyLayout57())
        return;
    store >> m_lastDrawingId;
    const std::size_t count = store.ReadCount();
    m_drawings.clear();
    // The maximum is kept in long long because m_lastDrawingId is unsigned and may exceed INT_MAX
    // in damaged input. A stored last id of 1005 and a record with id 1010 give 1010, so the next
    // drawing made gets 1011.
    long long largest = m_lastDrawingId;
    for (std::size_t i = 0; i < count; ++i) {
        DopeSheetDrawingId id;
        store >> id;
        AS_DopeSheetDrawingObj drawing;
        store >> drawing;
        if (id < 0)
            store.ThrowUnexpectedData();
        largest = std::max<long long>(largest, id);
        m_drawings.insert_or_assign(id, std::move(drawing));
    }
    // A new drawing must never take the id of one that exists, and the next
    // id must fit in a cell.
    if (largest >= INT_MAX)
        throw DB_Exception(AS_LoadString("IDS_AS_NO_ID_LEFT"));
    m_lastDrawingId = static_cast<unsigned int>(largest);
    // The records just read have no creator yet and their suffixes are not counted; this settles
    // both.
    SetCreator();
}

void AS_CommonDrawingLevel::SetLevelName(const UT_String& name)
{
    if (name != GetLevelName()) {
        // Read under the old name before the name changes.
        for (auto& [id, drawing] : m_drawings)
            drawing.Rename();
    }
    AS_CommonLevel::SetLevelName(name);
}

void AS_CommonDrawingLevel::ClearModifiedFlag(bool)
{
    for (auto& [id, drawing] : m_drawings)
        drawing.ClearDrawingModifiedFlag();
}

AS_DopeSheetDrawingObj* AS_CommonDrawingLevel::CreateDrawing()
{
    ++m_lastDrawingId;
    return InsertDrawing(DopeSheetDrawingId(static_cast<int>(m_lastDrawingId)));
}

AS_DopeSheetDrawingObj* AS_CommonDrawingLevel::InsertDrawing(const DopeSheetDrawingId& id)
{
    const auto [it, inserted] = m_drawings.try_emplace(id);
    AS_DopeSheetDrawingObj& drawing = it->second;
    // An existing record is already counted, so only a new one is. Later suffix changes arrive
    // through SuffixChanged.
    if (inserted)
        CountSuffix(drawing.GetNameSuffix(), 1);
    drawing.SetCreator(this);
    // SuffixChanged finds a record by its own id, so that id must equal the map key.
    drawing.SetDrawingId(id);
    return &drawing;
}

AS_DopeSheetDrawingObj* AS_CommonDrawingLevel::GetDrawing(const DopeSheetDrawingId& id)
{
    const auto it = m_drawings.find(id);
    return it == m_drawings.end() ? nullptr : &it->second;
}

AS_DopeSheetDrawingObj* AS_CommonDrawingLevel::GetDrawing(const UT_String& suffix)
{
    for (auto& [id, drawing] : m_drawings)
        if (UT_CompareNoCase(drawing.GetNameSuffix(), suffix) == 0)
            return &drawing;
    return nullptr;
}

void AS_CommonDrawingLevel::DeleteDrawing(const DopeSheetDrawingId& id)
{
    const auto it = m_drawings.find(id);
    if (it == m_drawings.end())
        return;
    // The suffix must be read before the erase destroys the record.
    CountSuffix(it->second.GetNameSuffix(), -1);
    m_drawings.erase(it);
}

UT_String AS_CommonDrawingLevel::GetNextDrawingName() const
{
    // The map is sorted, so its last key is the largest number. Keys 1, 2 and 7 give "8"; if all
    // keys are negative, the 0 takes over and the answer is "1".
    const long long largest = m_suffixNumbers.empty() ? 0 : std::max(0ll, m_suffixNumbers.rbegin()->first);
    return UT_FormatMessage("%lld", largest + 1);
}

void AS_CommonDrawingLevel::CountSuffix(const UT_String& suffix, int change)
{
    // Suffixes that read as the same number share one count. With two records at 5, removing one
    // leaves 5 in the map with count 1; removing the other drops the key, so GetNextDrawingName no
    // longer sees it.
    const long long number = UT_W2Int(suffix);
    if (change > 0) {
        ++m_suffixNumbers[number];
        return;
    }
    const auto it = m_suffixNumbers.find(number);
    if (it != m_suffixNumbers.end() && --it->second == 0)
        m_suffixNumbers.erase(it);
}

void AS_CommonDrawingLevel::RecountSuffixes()
{
    m_suffixNumbers.clear();
    for (const auto& [id, drawing] : m_drawings)
        CountSuffix(drawing.GetNameSuffix(), 1);
}

// Only records of this object's map count: a record kept elsewhere (an undo
// step) may still name this object as its creator.
void AS_CommonDrawingLevel::SuffixChanged(const AS_DopeSheetDrawingObj& drawing, const UT_String& before)
{
    const auto it = m_drawings.find(drawing.GetDrawingId());
    if (it == m_drawings.end() || &it->second != &drawing)
        return;
    CountSuffix(before, -1);
    CountSuffix(drawing.GetNameSuffix(), 1);
}

void AS_CommonDrawingLevel::SetColorContext(CM_PaletteList* palettes, const AS_DopeSheetId& scene)
{
    m_palettes = palettes;
    m_scene = scene;
}

void AS_CommonDrawingLevel::StoreDrawing(CPersistentStore& store, const DopeSheetDrawingId& id)
{
    if (const AS_DopeSheetDrawingObj* drawing = GetDrawing(id)) {
        store << *drawing;
        return;
    }
    // The reader expects a record: an empty one under the id.
    AS_DopeSheetDrawingObj empty;
    empty.SetDrawingId(id);
    store << empty;
}

DopeSheetDrawingId AS_CommonDrawingLevel::LoadDrawing(CPersistentStore& store)
{
    AS_DopeSheetDrawingObj drawing;
    store >> drawing;
    const DopeSheetDrawingId id = drawing.GetDrawingId();
    // INT_MAX itself is refused because the next drawing takes the id after the largest one.
    if (id < 0 || id >= INT_MAX)
        store.ThrowUnexpectedData();
    drawing.SetCreator(this);
    // The old suffix is read before its record is replaced, and the new one before its record is
    // moved into the map.
    if (const auto it = m_drawings.find(id); it != m_drawings.end())
        CountSuffix(it->second.GetNameSuffix(), -1);
    CountSuffix(drawing.GetNameSuffix(), 1);
    m_drawings.insert_or_assign(id, std::move(drawing));
    // Bringing back drawing 1005 when the last id is 1009 keeps 1009.
    m_lastDrawingId = std::max(m_lastDrawingId, static_cast<unsigned int>(id.GetValue()));
    return id;
}

void AS_CommonDrawingLevel::CloneDrawings(AS_CommonDrawingLevel* source)
{
    m_lastDrawingId = source->m_lastDrawingId;
    for (auto& [id, original] : source->m_drawings) {
        // InsertDrawing makes this object the creator, so SetNameSuffix below also updates the
        // suffix counts here.
        AS_DopeSheetDrawingObj* drawing = InsertDrawing(id);
        drawing->SetNameSuffix(original.GetNameSuffix());
        drawing->SetTemplateId(original.GetTemplateDrawingId(), original.GetTemplateId(),
                               original.GetTemplateVersionId());
        // GetDrawingObj may read the source's file, which is why the source is not const.
        // SetDrawingObj takes over the copy and marks it modified, so the next save writes it to a
        // file named for this element.
        if (const GR_DrawingObj* content = original.GetDrawingObj()) {
            GR_DrawingObj* copy = nullptr;
            DB_CopyObject(content, copy, m_palettes, m_scene);
            if (copy)
                drawing->SetDrawingObj(copy);
        }
    }
}

void AS_CommonDrawingLevel::SetCreator()
{
    for (auto& [id, drawing] : m_drawings)
        drawing.SetCreator(this);
    RecountSuffixes();
}

void AS_CommonDrawingLevel::PurgeForDelete()
{
    for (auto& [id, drawing] : m_drawings)
        drawing.DeleteDrawing();
}

void AS_CommonDrawingLevel::DeleteAllDrawingFiles()
{
    for (auto& [id, drawing] : m_drawings) {
        const UT_String name = drawing.GetName();
        if (FileExists(name))
            DeleteDrawingFiles(name);
    }
}

bool AS_CommonDrawingLevel::GetFullFileSpec(const UT_String& name, PL_FileSpec& out) const
{
    // The result is built up in out, which may hold only part of the path when the answer is
    // false.
    out = m_root;
    if (!out.IsValid() || out.TestAccess(false) != 0)
        return false;
    if (out.Add(GetSubDir()) != 0 || out.TestAccess(false) != 0)
        return false;
    // The name must be a file name by itself; with its extension it must
    // still be one (a full stop in the name is no extension).
    PL_FileSpec probe(out);
    if (probe.Add(name) != 0)
        return false;
    UT_String file(name);
    file += u'.';
    file += GetExtension();
    return out.Add(file) == 0;
}

bool AS_CommonDrawingLevel::FileExists(const UT_String& name)
{
    PL_FileSpec file;
    // A path that cannot be built counts as no file.
    return GetFullFileSpec(name, file) && CDatabaseManager::FileExists(file);
}

bool AS_CommonDrawingLevel::DeleteDrawingFiles(const UT_String& name)
{
    PL_FileSpec file;
    if (!GetFullFileSpec(name, file))
        return false;
    CDatabaseManager::AddDeleteFileEntry(file);
    return true;
}

void AS_CommonDrawingLevel::FailSaveForName(const UT_String& name)
{
    CDatabaseManager::GetErrorLog()->AddErrorMessage(
        UT_FormatMessage(AS_LoadString("IDS_AS_CANT_NAME_DRAWING_FILE"), name));
    CDatabaseManager::GetSaveLog()->SetAbortFlag(true);
}
