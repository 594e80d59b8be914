/*
 * Holds one scene with its levels, composition order, cameras and background, and reads and writes
 * it. m_levels owns the levels, m_levelMap finds them by id, m_order places them and m_names tells
 * which names are taken, so adding, deleting and loading have to keep these in step. A deleted
 * level leaves m_order at once but stays, flagged, in m_levels and m_levelMap until CompactForFile
 * removes it during a store. Load reads the levels first and binds them to folder, palettes and
 * order once those are known.
 */
#include "CDopeSheetObj.h"

#include "AS_CameraBuilder.h"
#include "AS_ClonableLevel.h"
#include "AS_CommonDrawingLevel.h"
#include "AS_DSCompositionOrder.h"
#include "AS_DrawingLevelObj.h"
#include "AS_FolderPath.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_PegLevelBase.h"
#include "AS_SPCompositionOrder.h"
#include "AS_Strings.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CDatabaseManager.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_DynamicContainers.h"
#include "DB_Exception.h"
#include "UT_FormatMessage.h"
#include "UT_MakeUnique.h"
#include "UT_NoCaseKey.h"

#include <algorithm>
#include <climits>
#include <set>
#include <unordered_map>

namespace {
CPersistentType<CDopeSheetObj> s_dopeSheetObjType("DopeSheet");

constexpr int kMaxSceneElements = CDopeSheetObj::kMaxElements;
constexpr int kMaxSceneCameras = CDopeSheetObj::kMaxCameras;
constexpr int kMaxSceneSounds = CDopeSheetObj::kMaxSounds;

// Restores the stream's colour context when the scene is done with it.
class ColorContextGuard
{
public:
    ColorContextGuard(CPersistentStore& store, CM_PaletteList* palettes, const AS_DopeSheetId& scene)
        : m_store(store), m_scene(store.GetDopeSheetId())
    {
        // The initialiser list saved the stream's scene id before this call replaces it; the call
        // itself hands back the old palette list.
        m_palettes = store.SetColorContext(palettes, scene);
    }
    // Runs when an exception leaves the scope too, so a scene that fails to store does not leave
    // its own context in the stream.
    ~ColorContextGuard() { m_store.SetColorContext(m_palettes, m_scene); }

private:
    CPersistentStore& m_store;
    CM_PaletteList* m_palettes;
    AS_DopeSheetId m_scene;
};
} // namespace

CDopeSheetObj::CDopeSheetObj() = default;

CDopeSheetObj::~CDopeSheetObj()
{
    m_currentCamera = nullptr;
    // The levels go before the order because moving levels hold a plain pointer to it, given by
    // BindLevel.
    m_levels.clear();
    m_levelMap.clear();
    m_defaultCamera.reset();
    m_order.reset();
}

// Replaces the composition order with a new one, so levels have to be added after this call.
void CDopeSheetObj::Initialize(const AS_DopeSheetId& id, const UT_String& name, CM_PaletteList* palettes)
{
    m_id = id;
    m_name = name;
    m_palettes = palettes;
    m_order = std::make_unique<AS_SPCompositionOrder>(this);
}

int CDopeSheetObj::GetDSMaxRange()
{
    if (!m_order)
        return -1;
    // Without an order, or when the order reports no frames, the answer is -1, which
    // CAnimationSetObj::ValidateIterator takes as having no last frame.
    int first = -1;
    int last = -1;
    m_order->GetFrameRange(first, last);
    return last;
}

void CDopeSheetObj::InvalidateFrameRange()
{
    if (m_order)
        m_order->InvalidateFrameRange();
}

// The default camera is a fallback kept outside m_levels and m_levelMap, so it is not stored with
// the levels and is built again after loading. Without an installed builder it stays null.
void CDopeSheetObj::AddDefaultCamera(int width, int height)
{
    AS_CameraBuilder* builder = UT_Link<AS_CameraBuilder>::Get();
    if (!m_defaultCamera && builder)
        m_defaultCamera.reset(builder->BuildCamera(AS_LoadString("IDS_AS_CAMERA_DEF_NAME"), GetNextLevelId(),
                                                   10, width, height));
    // A camera chosen earlier is kept; only an empty choice falls back to the default.
    if (!m_currentCamera)
        m_currentCamera = m_defaultCamera.get();
}

void CDopeSheetObj::UpdateCameraSettings(unsigned int width, unsigned int height)
{
    AS_CameraBuilder* builder = UT_Link<AS_CameraBuilder>::Get();
    if (!builder)
        return;
    if (m_defaultCamera)
        builder->SetCameraSize(*m_defaultCamera, width, height);
    // The deleted flag is not tested, so a deleted camera level is resized along with the live
    // ones.
    for (const LevelListElem& elem : m_levels)
        if (elem.level->GetLevelType() == AS_CAMERA_LEVEL)
            builder->SetCameraSize(*elem.level, width, height);
}

AS_DopeSheetLevelObj* CDopeSheetObj::FindCamera(DopeSheetLevelId id) const
{
    // Tested apart because m_levelMap does not hold the default camera.
    if (m_defaultCamera && m_defaultCamera->GetLevelId() == id)
        return m_defaultCamera.get();
    AS_DopeSheetLevelObj* level = GetLevelPtr(id);
    return level && level->GetLevelType() == AS_CAMERA_LEVEL ? level : nullptr;
}

// Finds deleted levels too, since DeleteLevel leaves them in the map; a caller that must not touch
// those has to ask IsLevelDeleted.
AS_DopeSheetLevelObj* CDopeSheetObj::GetLevelPtr(DopeSheetLevelId id) const
{
    const auto it = m_levelMap.find(id);
    return it == m_levelMap.end() ? nullptr : it->second;
}

// Unlike the lookup by level id, this one passes over deleted levels. The first match in list
// order wins.
AS_DopeSheetLevelObj* CDopeSheetObj::GetLevelPtr(AS_CommonLevelId id) const
{
    for (const LevelListElem& elem : m_levels)
        if (!elem.deleted && elem.level->GetCommonLevelId() == id)
            return elem.level.get();
    return nullptr;
}

bool CDopeSheetObj::IsLevelDeleted(DopeSheetLevelId id) const
{
    return m_deletedIds.count(id.GetValue()) != 0;
}

// Gives the level plain pointers to what the scene holds, so the id, palettes and order have to be
// set before. Later changes of the folder and the media manager reach the levels through
// SetRootDir and SetMediaManager.
void CDopeSheetObj::BindLevel(AS_DopeSheetLevelObj& level)
{
    level.SetRootDir(GetRootDir());
    if (auto* drawing = dynamic_cast<AS_DrawingLevelObj*>(&level))
        drawing->SetColorContext(m_palettes, m_id);
    if (auto* link = dynamic_cast<AS_MediaLinkLevelObj*>(&level))
        link->SetMediaManager(m_mediaManager);
    // A moving level finds the drawing below it through the order.
    if (auto* moving = dynamic_cast<AS_PegLevelBase*>(&level))
        moving->SetCompositionOrder(m_order.get());
}

void CDopeSheetObj::SetMediaManager(AS_MediaManager* manager)
{
    m_mediaManager = manager;
    for (const LevelListElem& elem : m_levels)
        if (auto* link = dynamic_cast<AS_MediaLinkLevelObj*>(elem.level.get()))
            link->SetMediaManager(manager);
}

// Takes ownership of the level. A new id is appended, while an id already in m_levelMap replaces
// the object held there. Null adds nothing and still returns true.
bool CDopeSheetObj::AddLevel(AS_DopeSheetLevelObj* level)
{
    if (!level)
        return true;
    BindLevel(*level);
    const DopeSheetLevelId id = level->GetLevelId();
    const auto it = m_levelMap.find(id);
    if (it == m_levelMap.end()) {
        // Two elements of one name would write one drawing file: a newcomer
        // whose name another element holds takes the scene's unique variant.
        if (IsNameTakenByOther(level->GetLevelName(), *level))
            level->SetLevelName(UniqLevelName(level->GetLevelName()));
        m_levels.push_back(LevelListElem{std::unique_ptr<AS_DopeSheetLevelObj>(level), false, false});
        m_levelMap[id] = level;
        ++m_liveLevels;
        // One more name can be added to the index in place. A replacement, in the other branch,
        // may also remove a name, so there the index is dropped and built anew by Names.
        if (m_names.IsCurrent())
            m_names.Add(level->GetLevelName());
    } else {
        m_names.Invalidate();
        // A deleted level coming back: the new object takes the old one's place.
        for (LevelListElem& elem : m_levels) {
            if (elem.level.get() == it->second) {
                // The old object is destroyed by the reset below, so the current camera must not
                // go on pointing at it.
                if (m_currentCamera == elem.level.get())
                    m_currentCamera = m_defaultCamera.get();
                elem.level.reset(level);
                // The flag counts as 1 or 0: a level coming back raises the live count, while
                // replacing a live one leaves it alone.
                m_liveLevels += elem.deleted;
                m_deletedIds.erase(id.GetValue());
                elem.deleted = false;
                elem.deleteFiles = false;
                break;
            }
        }
        it->second = level;
    }
    if (m_order) {
        m_order->AddLevel(id, true);
        // Levels of this type start out hidden in the scene.
        if (level->GetLevelType() == AS_PARAM_GROUP_LEVEL)
            m_order->SetSceneVisible(m_order->GetIdxFromLevelId(id), false);
    }
    return true;
}

// The object is kept so that AddLevel can later put a level of the same id in its place.
// CompactForFile destroys it for good, together with its files if deleteFiles asks for that.
void CDopeSheetObj::DeleteLevel(DopeSheetLevelId id, bool deleteFiles)
{
    AS_DopeSheetLevelObj* level = GetLevelPtr(id);
    if (!level)
        return;
    m_names.Invalidate();
    for (LevelListElem& elem : m_levels) {
        // Levels already deleted are passed over, so a second call does not lower the live count
        // again.
        if (!elem.deleted && elem.level.get() == level) {
            elem.deleted = true;
            --m_liveLevels;
            m_deletedIds.insert(id.GetValue());
            elem.deleteFiles = deleteFiles;
            level->PurgeForDelete();
        }
    }
    if (m_currentCamera == level)
        m_currentCamera = m_defaultCamera.get();
    if (m_order)
        m_order->DeleteLevel(id);
}

DopeSheetLevelId CDopeSheetObj::DuplicateLevel(DopeSheetLevelId source, DopeSheetLevelId newId, bool copyData)
{
    if (newId == kNoLevelId)
        newId = GetNextLevelId();
    const auto* original = dynamic_cast<AS_ClonableLevel*>(GetLevelPtr(source));
    if (!original)
        return kNoLevelId;
    // A duplicate gets a free name of its own, and with it drawing files of its own, whereas
    // CloneLevel passes no name.
    AS_ClonableLevel* copy = original->Duplicate(UniqLevelName(original->GetLevelName()), newId, copyData);
    if (!copy)
        return kNoLevelId;
    AddLevel(copy);
    return newId;
}

DopeSheetLevelId CDopeSheetObj::CloneLevel(DopeSheetLevelId source, DopeSheetLevelId newId, bool copyData)
{
    if (newId == kNoLevelId)
        newId = GetNextLevelId();
    const auto* original = dynamic_cast<AS_ClonableLevel*>(GetLevelPtr(source));
    if (!original)
        return kNoLevelId;
    // A clone can enter the scene under its brother's name, because IsNameTakenByOther, which
    // AddLevel asks, does not count clone brothers as a conflict.
    AS_ClonableLevel* clone = original->Clone(newId, copyData);
    if (!clone)
        return kNoLevelId;
    AddLevel(clone);
    return newId;
}

// Returns the first live brother in list order whose id is not in excluded, and never the level
// itself; null when there is none.
AS_ClonableLevel* CDopeSheetObj::FindCloneBrotherLevel(DopeSheetLevelId id,
                                                       const std::vector<DopeSheetLevelId>& excluded) const
{
    const auto* level = dynamic_cast<AS_ClonableLevel*>(GetLevelPtr(id));
    if (!level)
        return nullptr;
    for (const LevelListElem& elem : m_levels) {
        auto* other = dynamic_cast<AS_ClonableLevel*>(elem.level.get());
        if (elem.deleted || !other || other == level || !level->IsCloneBrotherLevel(other))
            continue;
        if (std::find(excluded.begin(), excluded.end(), other->GetLevelId()) == excluded.end())
            return other;
    }
    return nullptr;
}

// Allows the deletion only if a live cell level would remain. With cell levels 1 and 2, the ids 1
// and 5 leave one and give true, while 1 and 2 leave none and give false. A scene without cell
// levels gives false for any list.
bool CDopeSheetObj::CanDeleteLevelList(const std::vector<DopeSheetLevelId>& ids) const
{
    std::set<DopeSheetLevelId> cellLevels;
    for (const LevelListElem& elem : m_levels)
        if (!elem.deleted && AS_IsCellLevelType(elem.level->GetLevelType()))
            cellLevels.insert(elem.level->GetLevelId());
    std::size_t remaining = cellLevels.size();
    for (DopeSheetLevelId id : ids) {
        if (remaining == 0)
            break;
        if (cellLevels.count(id))
            --remaining;
    }
    return remaining > 0;
}

// AddLevel and DeleteLevel may only mark the index as out of date; it is rebuilt here at the next
// question. Deleted levels are left out, so their names can be used again.
AS_LevelNameIndex& CDopeSheetObj::Names() const
{
    if (!m_names.IsCurrent()) {
        m_names.Reset();
        for (const LevelListElem& elem : m_levels)
            if (!elem.deleted)
                m_names.Add(elem.level->GetLevelName());
    }
    return m_names;
}

int CDopeSheetObj::CountLiveLevels(const AS_DopeSheetLevelType& type) const
{
    int count = 0;
    for (const LevelListElem& elem : m_levels)
        count += !elem.deleted && elem.level->GetLevelType() == type;
    return count;
}

bool CDopeSheetObj::IsNameTakenByOther(const UT_String& name, const AS_DopeSheetLevelObj& level) const
{
    // The index cannot tell which level holds a name, so a hit goes on to the scan below, which
    // leaves out the level itself and its clones.
    if (!Names().Has(name))
        return false;
    // Names are compared by their case-folded keys, so Run and run count as the same name.
    const UT_String key = UT_NoCaseKey(name);
    for (const LevelListElem& elem : m_levels) {
        const AS_DopeSheetLevelObj* other = elem.level.get();
        if (elem.deleted || other == &level || UT_NoCaseKey(other->GetLevelName()) != key)
            continue;
        // Clones share one name (and one set of drawings).
        const auto* clone = dynamic_cast<const AS_ClonableLevel*>(&level);
        if (!clone || !clone->IsCloneBrotherLevel(other))
            return true;
    }
    return false;
}

// The level's own name does not count as taken, so a change of case alone goes through. Deleted
// levels are refused explicitly because GetLevelPtr still finds them.
bool CDopeSheetObj::RenameLevel(DopeSheetLevelId id, const UT_String& name)
{
    AS_DopeSheetLevelObj* level = GetLevelPtr(id);
    if (!level || IsLevelDeleted(id) || name.empty() || IsNameTakenByOther(name, *level))
        return false;
    level->SetLevelName(name);
    return true;
}

// True means that the name is in use, not that it is acceptable; UniqLevelName hands this to
// UT_MakeUnique as its test.
bool CDopeSheetObj::CheckLevelName(const UT_String& name) const
{
    return Names().Has(name);
}

UT_String CDopeSheetObj::UniqLevelName(const UT_String& name) const
{
    return UT_MakeUnique<CDopeSheetObj>(*this, &CDopeSheetObj::CheckLevelName)
        .MakeUnique(name, Names().NextNumber(name));
}

bool CDopeSheetObj::HasDrawingLevelInOrder() const
{
    if (!m_order)
        return false;
    // Walks the order rather than m_levels, so deleted levels do not count: DeleteLevel has taken
    // them out of the order.
    for (int i = 0; i < m_order->GetSize(); ++i) {
        const AS_DopeSheetLevelObj* level = m_order->GetLevelPtr(static_cast<unsigned int>(i));
        if (level && (level->GetLevelType() == AS_VECTOR_LEVEL || level->GetLevelType() == AS_BITMAP_LEVEL))
            return true;
    }
    return false;
}

// Can be called on a scene that is already filled: an existing default camera or drawing level is
// not made a second time.
void CDopeSheetObj::AddDefaultLevels(int width, int height)
{
    AddDefaultCamera(width, height);
    if (!HasDrawingLevelInOrder())
        AddLevel(AS_VectorGraphicLevelObj::BuildLevel(AS_LoadString("IDS_AS_DRAWING_BASE_NAME"),
                                                      GetNextLevelId()));
}

void CDopeSheetObj::AddDefaultLevelsForNewScene(int width, int height)
{
    AddDefaultCamera(width, height);
    if (AS_CameraBuilder* builder = UT_Link<AS_CameraBuilder>::Get()) {
        const UT_String name = UniqLevelName(AS_LoadString("IDS_AS_CAMERA_BASE_NAME"));
        // Unlike the default camera, this one is a real level, owned by m_levels and stored with
        // the scene. It takes over as current camera from the default one chosen above.
        AS_DopeSheetLevelObj* camera = builder->BuildCamera(name, GetNextLevelId(), 10, width, height);
        AddLevel(camera);
        m_currentCamera = camera;
    }
    AddDefaultLevels(width, height);
}

void CDopeSheetObj::PurgeForDelete()
{
    for (const LevelListElem& elem : m_levels)
        elem.level->PurgeForDelete();
}

void CDopeSheetObj::ClearModifiedFlag(bool flag)
{
    for (const LevelListElem& elem : m_levels)
        elem.level->ClearModifiedFlag(flag);
}

// m_rootDir is the project's folder, and the scene's own is derived from its id, so renaming a
// scene does not move its files. Id 7 gives Scene-007 and id 1234 gives Scene-1234. Without a
// project folder the result is an invalid path, which callers test for.
PL_FileSpec CDopeSheetObj::GetRootDir() const
{
    if (!m_rootDir.IsValid())
        return PL_FileSpec();
    return AS_FolderPath(m_rootDir, UT_FormatMessage("Scene-%03d", m_id.GetValue()));
}

void CDopeSheetObj::SetRootDir(const PL_FileSpec& projectFolder)
{
    m_rootDir = projectFolder;
    const PL_FileSpec folder = GetRootDir();
    for (const LevelListElem& elem : m_levels)
        elem.level->SetRootDir(folder);
}

bool CDopeSheetObj::CreateDirectories()
{
    const PL_FileSpec folder = GetRootDir();
    if (!folder.IsValid())
        return false;
    bool created = true;
    // The result so far stands last in the condition, so a failure on the first folder does not
    // skip the second.
    for (const char* name : {"Bitmap", "Drawing"})
        created = CDatabaseManager::CreateSaveFolder(AS_FolderPath(folder, UT_String(name))) && created;
    return created;
}

void CDopeSheetObj::DeleteAllFiles()
{
    for (const LevelListElem& elem : m_levels)
        elem.level->DeleteAllFiles();
    // The levels have removed their own files by now; the folder itself is entered for deletion
    // only if it passes the access test.
    const PL_FileSpec folder = GetRootDir();
    if (folder.IsValid() && folder.TestAccess(false) == 0)
        CDatabaseManager::AddDeleteDirectoryEntry(folder);
}

void CDopeSheetObj::CompactForFile()
{
    // The map is rebuilt from the live levels, so deleted ids are no longer found afterwards.
    // Moving a list element moves its owning pointer and not the level, so the addresses put in
    // the map stay good.
    m_levelMap.clear();
    std::vector<LevelListElem> live;
    for (LevelListElem& elem : m_levels) {
        if (!elem.deleted) {
            m_levelMap[elem.level->GetLevelId()] = elem.level.get();
            live.push_back(std::move(elem));
            continue;
        }
        // The other clones still use the files of a clone that is not the last.
        const auto* clone = dynamic_cast<const AS_ClonableLevel*>(elem.level.get());
        // A level that is not clonable shares its files with no other, so the flag alone decides
        // for it.
        if (elem.deleteFiles && (!clone || clone->IsLastClone()))
            elem.level->DeleteAllFiles();
        // Gone at once, so that the last of several deleted clones sees
        // itself as the last holder and takes the files with it.
        elem.level.reset();
    }
    m_levels = std::move(live);
    m_deletedIds.clear();
}

// Two drawing elements whose drawings would have one file name (one name
// given through the model, a name and a suffix that meet at the "-", or a
// project written so by an older copy) would overwrite each other's
// drawings and report success: the save fails instead, saying which.
void CDopeSheetObj::CheckDrawingFileNames() const
{
    // Maps a file key, made of the subfolder and the case-folded drawing name, to the element that
    // claimed it first.
    std::unordered_map<UT_String, const AS_DrawingLevelObj*> files;
    std::set<const AS_CommonDrawingLevel*> seen;
    for (const LevelListElem& elem : m_levels) {
        // Clones share one common part with one set of drawings, so that part is looked through
        // once, under the first live element that has it.
        const auto* element = dynamic_cast<const AS_DrawingLevelObj*>(elem.level.get());
        if (elem.deleted || !element || !seen.insert(element->GetCommon()).second)
            continue;
        const UT_String folder = element->GetSubDir() + u'/';
        for (auto it = element->BeginDrawing(); it != element->EndDrawing(); ++it) {
            const AS_DopeSheetDrawingObj& drawing = it->second;
            if (!drawing.HasFile() && !drawing.IsLoaded())
                continue;
            const UT_String name = drawing.GetName();
            // An existing entry is not overwritten, so at still names the first claimant and the
            // message can give both elements.
            const auto [at, added] = files.try_emplace(folder + UT_NoCaseKey(name), element);
            if (!added && at->second->GetCommon() != element->GetCommon())
                throw DB_Exception(UT_FormatMessage(AS_LoadString("IDS_AS_SHARED_DRAWING_FILE"), m_name,
                                                    at->second->GetLevelName(), element->GetLevelName(),
                                                    name));
        }
    }
}

void CDopeSheetObj::Store(CPersistentStore& store) const
{
    // Dropping deleted levels is the one change a save makes to the scene.
    if (!store.IsStream1File()) {
        // The check comes first, so a save it refuses has not yet dropped any level of this scene
        // or deleted its files.
        CheckDrawingFileNames();
        const_cast<CDopeSheetObj*>(this)->CompactForFile();
    }
    ColorContextGuard context(store, store.GetPalettes(), m_id);
    store << static_cast<int>(m_levels.size());
    for (const LevelListElem& elem : m_levels)
        store.StoreObject(elem.level.get());
    store << m_id << m_name;
    // Blue comes before green here and in Load, so the two have to change together.
    store << m_background.r << m_background.b << m_background.g << m_background.a;
    store << m_visible;
    if (m_order)
        store.StoreObject(m_order.get());
    store << m_lastLevelId;
    // This can be the id of the default camera, which is not among the stored levels; Load then
    // finds no level for it.
    store << (m_currentCamera ? m_currentCamera->GetLevelId() : DopeSheetLevelId());
}

void CDopeSheetObj::ReadCompositionOrder(CPersistentStore& store)
{
    if (store.GetFileVersion() >= 53) {
        std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
        // An object of another type is freed with its owner and leaves m_order unset, which Load
        // refuses.
        if (auto* order = dynamic_cast<AS_SPCompositionOrder*>(object.get())) {
            object.release();
            m_order.reset(order);
        }
        return;
    }
    // Older files: the dope-sheet order, then the scene's own.
    std::vector<AS_CompositionOrder*> orders;
    try {
        DB_LoadDynamicVector(store, orders);
    } catch (...) {
        // The vector holds plain pointers, so whatever was read before the failure has to be freed
        // here.
        for (AS_CompositionOrder* order : orders)
            delete order;
        throw;
    }
    for (std::size_t i = 0; i < orders.size(); ++i) {
        auto* order = dynamic_cast<AS_SPCompositionOrder*>(orders[i]);
        // Of the entries, the second is kept if it has the right type and the rest are deleted.
        // With a single entry m_order stays unset and Load throws.
        if (i == 1 && order)
            m_order.reset(order);
        else
            delete orders[i];
    }
}

void CDopeSheetObj::Load(CPersistentStore& store)
{
    // Set before the levels are bound, because BindLevel passes this list on to the drawing
    // levels.
    m_palettes = store.GetPalettes();
    int count = 0;
    store >> count;
    // Every typed object takes two bytes at least.
    if (count > 0 && static_cast<unsigned long long>(count) * 2 > store.GetBytesLeft())
        store.ThrowUnexpectedData();
    if (count > kMaxSceneElements)
        throw DB_Exception(UT_FormatMessage(AS_LoadString("IDS_AS_TOO_MANY_ELEMENTS"), kMaxSceneElements));
    int cameras = 0, sounds = 0;
    for (int i = 0; i < count; ++i) {
        std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
        auto* level = dynamic_cast<AS_DopeSheetLevelObj*>(object.get());
        if (!level)
            store.ThrowUnexpectedData();
        // The count goes up only for a camera, so exactly the maximum is accepted and one more is
        // refused. The level still has its owner here, so a throw frees it.
        if (level->GetLevelType() == AS_CAMERA_LEVEL && ++cameras > kMaxSceneCameras)
            throw DB_Exception(UT_FormatMessage(AS_LoadString("IDS_AS_TOO_MANY_CAMERAS"), kMaxSceneCameras));
        if (level->GetLevelType() == AS_SOUND_LEVEL && ++sounds > kMaxSceneSounds)
            throw DB_Exception(UT_FormatMessage(AS_LoadString("IDS_AS_TOO_MANY_SOUNDS"), kMaxSceneSounds));
        object.release();
        m_levels.push_back(LevelListElem{std::unique_ptr<AS_DopeSheetLevelObj>(level), false, false});
    }
    // The file carries no deleted flags, so the levels read all start as live.
    m_liveLevels = static_cast<int>(m_levels.size());
    m_deletedIds.clear();
    store >> m_id >> m_name;
    // Before version 38 no background is read and opaque white is used; likewise a scene from
    // before version 29 is taken as visible.
    if (store.GetFileVersion() >= 38)
        store >> m_background.r >> m_background.b >> m_background.g >> m_background.a;
    else
        m_background = VS_RGBA(255, 255, 255, 255);
    m_visible = true;
    if (store.GetFileVersion() >= 29)
        store >> m_visible;
    ReadCompositionOrder(store);
    // Every consumer of a scene walks its composition order.
    if (!m_order)
        throw DB_Exception(AS_LoadString("IDS_AS_SCENE_WITHOUT_ORDER"));
    DopeSheetLevelId cameraId = kNoLevelId;
    store >> m_lastLevelId >> cameraId;

    m_levelMap.clear();
    for (const LevelListElem& elem : m_levels) {
        // Two levels under one id would leave one unreachable yet stored.
        if (!m_levelMap.emplace(elem.level->GetLevelId(), elem.level.get()).second)
            throw DB_Exception(AS_LoadString("IDS_AS_REPEATED_LEVEL_ID"));
        // Needs the scene's id, palettes and composition order, so the levels are bound here and
        // not as they are read.
        BindLevel(*elem.level);
        // A damaged last id would hand out the id of a level that exists.
        m_lastLevelId = std::max(m_lastLevelId, elem.level->GetLevelId());
    }
    // Ids are handed out by counting up from the last one.
    if (m_lastLevelId >= INT_MAX - 1)
        throw DB_Exception(AS_LoadString("IDS_AS_NO_ID_LEFT"));
    // The order came from the stream, so it is told its scene here, when the levels can be found
    // by id.
    m_order->SetDopeSheet(this);
    // Stays null unless the stored id names a camera level of this scene; AddDefaultCamera, called
    // later by the project's Load, then falls back to the default camera.
    m_currentCamera = nullptr;
    if (AS_DopeSheetLevelObj* camera = GetLevelPtr(cameraId);
        camera && camera->GetLevelType() == AS_CAMERA_LEVEL)
        m_currentCamera = camera;
}
