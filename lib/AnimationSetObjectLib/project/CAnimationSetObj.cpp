/*
 * Holds an animation project in memory, edits its list of scenes, and reads and writes its file
 * body. m_scenes owns the scenes by id, while m_order holds plain pointers to the ones in use.
 * Deleting a scene flags it and takes it out of m_order; the object lives on until the next store.
 * m_current points at a scene of the map or at a template scene of the media manager, and
 * switching it rebinds the global cell iterator and the selection. Load and StoreBody handle the
 * same fields in the same order, so the two have to change together.
 */
#include "CAnimationSetObj.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_FontTable.h"
#include "AS_ImportPnt.h"
#include "AS_MediaManager.h"
#include "AS_ProjectLink.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SelectionTracker.h"
#include "AS_SoundFileManager.h"
#include "AS_Strings.h"
#include "AS_TemplateLibrary.h"
#include "CDatabaseManager.h"
#include "CDopeSheetObj.h"
#include "CM_PaletteList.h"
#include "CPenStyleList.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_Exception.h"
#include "PR_Preferences.h"
#include "PR_UserColorSettings.h"
#include "UT_FormatMessage.h"
#include "UT_UndoRedoManager.h"

#include <algorithm>
#include <climits>
#include <set>

namespace {
CPersistentType<CAnimationSetObj> s_animationSetObjType("AnimationSet");

// Every scene keeps a style per palette. A file pays eight bytes for each
// one it lists; the ones it leaves out are filled in at load, as many as this
// beyond what its bytes would have listed.
constexpr unsigned long long kSceneStylesFilledFree = 100000;
// Scenes one project may hold, far past what a person makes: a damaged or
// hostile count is refused at once, not only when the bytes run out.
constexpr unsigned int kMaxProjectScenes = 10000;
} // namespace

CAnimationSetObj::CAnimationSetObj()
    : m_palettes(std::make_unique<CM_PaletteList>(true)), m_penStyles(std::make_unique<CPenStyleList>()),
      m_colorSettings(std::make_unique<PR_UserColorSettings>()),
      m_undo(std::make_unique<UT_UndoRedoManager>()), m_media(std::make_unique<AS_MediaManager>()),
      m_sounds(std::make_unique<AS_SoundFileManager>()), m_import(std::make_unique<AS_ImportPnt>())
{
    // These two take the project itself, so they are built in the body, once the members
    // initialised above exist.
    m_hub = std::make_unique<AS_DopeSheetNotifProxy>(this);
    m_link = std::make_unique<AS_ProjectLink>(*this);
    m_colorSettings->SetAnimationSet(m_link.get());
}

// The order is spelled out because m_link is declared after m_palettes and m_colorSettings: left
// to the compiler, it would be destroyed before them.
CAnimationSetObj::~CAnimationSetObj()
{
    AS_SelectionTracker* selection = UT_Link<AS_SelectionTracker>::Get();
    if (selection && selection->IsConnectedTo(this))
        selection->Disconnect();
    for (const auto& [id, node] : m_scenes)
        ReleaseGlobalsOf(node.scene.get());
    // The current scene can be a template scene, which the media manager holds and the loop over
    // m_scenes does not reach.
    ReleaseGlobalsOf(m_current);
    m_current = nullptr;
    m_order.clear();
    m_scenes.clear();
    // Palette lists leave the link's observers when they go.
    m_palettes.reset();
    m_penStyles.reset();
    m_colorSettings.reset();
    m_link.reset();
    m_undo.reset();
    m_media.reset();
    m_hub.reset();
    m_import.reset();
    m_sounds.reset();
    // Another project may have become current in the meantime, so the pointer is cleared only
    // while it still names this one.
    if (s_pAS == this)
        s_pAS = nullptr;
}

void CAnimationSetObj::MakeCurrent(CAnimationSetObj* project)
{
    s_pAS = project;
    UT_Link<DB_ProjectLink>::Install(project ? project->m_link.get() : nullptr);
}

void CAnimationSetObj::InitializeEmptyAnim(const UT_String& name)
{
    // Taken first, because the cameras built below are sized from these values.
    const PR_Preferences& preferences = PR_Preferences::GetInstance();
    m_frameRate = static_cast<int>(preferences.GetAnimFrameRate());
    m_cameraHeight = preferences.GetAnimCameraHeight();
    m_cameraWidth = preferences.GetAnimCameraWidth();

    auto scene = std::make_unique<CDopeSheetObj>();
    // Kept as a plain pointer, since AddDopeSheet takes the ownership over.
    CDopeSheetObj* first = scene.get();
    const AS_DopeSheetId id = GetNextDopeSheetId();
    // The name passed in goes to the first scene, not to the project, which is named at the end.
    // Initialize comes before the default levels because it creates the composition order that
    // AddLevel enters them in.
    first->Initialize(id, name.empty() ? AS_LoadString("IDS_AS_BASE_SCENE") : name, m_palettes.get());
    first->AddDefaultLevelsForNewScene(m_cameraWidth, m_cameraHeight);
    first->UpdateCameraSettings(m_cameraWidth, m_cameraHeight);
    AddDopeSheet(scene.release(), -1);
    SetCurrentDopeSheet(first, eProjectScene);
    m_palettes->AddNewScene(id);
    m_name = AS_LoadString("IDS_AS_UNTITLED_AS");
}

// Returns the stored id and moves the counter on: with 5 stored the caller gets 5 and the next
// caller 6. Deleting a scene does not give its id back.
AS_DopeSheetId CAnimationSetObj::GetNextDopeSheetId()
{
    const AS_DopeSheetId id = m_nextSceneId;
    m_nextSceneId = AS_DopeSheetId(id.GetValue() + 1);
    return id;
}

void CAnimationSetObj::AddDopeSheet(CDopeSheetObj* scene, int position)
{
    if (!scene)
        return;
    // A new id gets an empty node here. For a known id the old scene is about to be destroyed, so
    // m_current and m_order let go of its pointer first. A deleted scene comes back the same way:
    // it is replaced and its flags are cleared.
    DopeSheetNode& node = m_scenes[scene->GetDopeSheetId()];
    if (m_current == node.scene.get())
        m_current = nullptr;
    std::erase(m_order, node.scene.get());
    node.scene.reset(scene);
    node.deleted = false;
    node.deleteFiles = false;
    // The cast turns -1 into the largest unsigned value, which lies past the end and so appends.
    // With three scenes, positions 0 to 3 insert, and 3 puts the scene last.
    if (static_cast<unsigned int>(position) <= m_order.size())
        m_order.insert(m_order.begin() + position, scene);
    else
        m_order.push_back(scene);
    scene->SetMediaManager(m_media.get());
}

// The scene object stays in m_scenes with its flags set until DropDeletedScenes destroys it during
// a store. GetDopeSheet hides it meanwhile, but pointers to it remain valid.
void CAnimationSetObj::DeleteDopeSheet(const AS_DopeSheetId& id, bool deleteFiles)
{
    const auto it = m_scenes.find(id);
    if (it == m_scenes.end())
        return;
    const bool purged = it->second.deleted;
    it->second.deleted = true;
    it->second.deleteFiles = deleteFiles;
    if (purged)
        return; // out of the order already; only the files flag changes
    CDopeSheetObj* scene = it->second.scene.get();
    scene->PurgeForDelete();
    const auto pos = std::find(m_order.begin(), m_order.end(), scene);
    if (pos == m_order.end())
        return;
    const std::size_t index = static_cast<std::size_t>(pos - m_order.begin());
    m_order.erase(pos);
    if (m_current != scene)
        return;
    // The scene that moved into the freed place becomes current, or the new last one: after
    // deleting the third of three, index 2 is cut down to 1.
    if (m_order.empty())
        m_current = nullptr;
    else
        SetCurrentDopeSheet(m_order[std::min(index, m_order.size() - 1)], eProjectScene);
}

// The target is a gap between scenes, counted before the move, from 0 to the number of scenes. The
// gaps directly before and after the scene would leave it where it is, so both return early.
void CAnimationSetObj::ReorderDopeSheet(unsigned int from, unsigned int to)
{
    if (from == to || from + 1 == to || from >= m_order.size() || to > m_order.size())
        return;
    CDopeSheetObj* scene = m_order[from];
    // Inserting first shifts the old entry by one when the target lies before it. In A B C D,
    // moving 3 to 1 gives A D B C D and erases index 4; moving 0 to 3 gives A B C A D and erases
    // index 0, leaving B C A D.
    m_order.insert(m_order.begin() + to, scene);
    m_order.erase(m_order.begin() + (to < from ? from + 1 : from));
}

CDopeSheetObj* CAnimationSetObj::GetDopeSheet(const AS_DopeSheetId& id) const
{
    // A deleted project scene gives null right here; the media manager is asked only about ids the
    // map does not hold.
    const auto it = m_scenes.find(id);
    if (it != m_scenes.end())
        return it->second.deleted ? nullptr : it->second.scene.get();
    return m_media ? m_media->GetMediaDopeSheet(id) : nullptr;
}

// An id that is not in the order, a deleted scene's included, gives the number of scenes, a
// position that AddDopeSheet treats as appending.
unsigned int CAnimationSetObj::GetDopeSheetPos(const AS_DopeSheetId& id) const
{
    for (unsigned int i = 0; i < m_order.size(); ++i)
        if (m_order[i]->GetDopeSheetId() == id)
            return i;
    return static_cast<unsigned int>(m_order.size());
}

void CAnimationSetObj::SetCurrentDopeSheet(CDopeSheetObj* scene, SceneType type)
{
    m_current = scene;
    m_sceneType = type;
    if (!scene)
        return;
    // A scene that already has its cameras keeps them, so switching back and forth changes nothing
    // in it.
    scene->AddDefaultCamera(m_cameraWidth, m_cameraHeight);
    AS_GlobalCellIteratorObservable.Initialize(scene, scene->GetSPCompositionOrder());
    if (AS_SelectionTracker* selection = UT_Link<AS_SelectionTracker>::Get()) {
        // The tracker may still be tied to what was current before, so it is disconnected before
        // it is bound again.
        selection->Disconnect();
        selection->Initialize(this);
    }
}

void CAnimationSetObj::SetCurrentDopeSheet(const AS_DopeSheetId& id)
{
    // A deleted or unknown id leaves the current scene as it is.
    const auto it = m_scenes.find(id);
    if (it != m_scenes.end()) {
        // A deleted scene is out of the order and cannot be worked in.
        if (!it->second.deleted)
            SetCurrentDopeSheet(it->second.scene.get(), eProjectScene);
        return;
    }
    if (CDopeSheetObj* media = m_media ? m_media->GetMediaDopeSheet(id) : nullptr)
        SetCurrentDopeSheet(media, eTemplateScene);
}

bool CAnimationSetObj::ValidateDopeSheetName(const UT_String& name) const
{
    if (!ValidateXRVName(name))
        return false;
    // Scenes flagged as deleted are out of m_order, so their names are free again.
    return std::none_of(m_order.begin(), m_order.end(),
                        [&](const CDopeSheetObj* scene) { return scene->GetName() == name; });
}

bool CAnimationSetObj::IsLiveScene(const CDopeSheetObj* scene) const
{
    if (!scene)
        return false;
    // A template scene can be current without being in m_scenes. Deleted scenes still in the map
    // count as live too, because their objects exist.
    if (scene == m_current)
        return true;
    // Pointers only: the scene may be gone.
    return std::any_of(m_scenes.begin(), m_scenes.end(),
                       [&](const auto& entry) { return entry.second.scene.get() == scene; });
}

void CAnimationSetObj::ReleaseGlobalsOf(const CDopeSheetObj* scene) const
{
    if (scene && AS_GlobalCellIteratorObservable.GetDopeSheet() == scene)
        AS_GlobalCellIteratorObservable.Initialize(nullptr, nullptr);
}

void CAnimationSetObj::ValidateIterator(AS_CellIterator& iterator, bool cellLevelsOnly) const
{
    if (!m_current)
        return;
    AS_SPCompositionOrder* order = m_current->GetSPCompositionOrder();
    CSelection position = iterator.GetCurrentPos();
    // Unsigned: a scene without frames (-1) leaves the frame alone.
    const int last = m_current->GetDSMaxRange();
    // The casts make a negative frame too large as well: with 23 as the last frame, both 40 and -1
    // become 23.
    if (static_cast<unsigned int>(position.frame) > static_cast<unsigned int>(last))
        position.frame = last;
    // The iterator was bound to another order, so its index means nothing in this one. It falls
    // back to 0 unless the level it stood on is found by id in the current order and is visible
    // there.
    if (iterator.GetSPCompositionOrder() != order) {
        // An iterator left on a scene this project no longer holds names no level.
        const AS_DopeSheetLevelObj* level =
            IsLiveScene(iterator.GetDopeSheet()) ? iterator.GetCurrentLevelPtr() : nullptr;
        position.index = 0;
        if (level && order && (!cellLevelsOnly || AS_IsCellLevelType(level->GetLevelType()))) {
            const int node = order->GetIdxFromLevelId(level->GetLevelId());
            if (node != -1 && order->IsLevelVisible(node)) {
                position.group = AS_COVisIdx::eTimeline;
                position.index = order->GetVisIdxFromIdx(AS_COVisIdx::eTimeline, node).index;
            }
        }
    }
    iterator.Initialize(m_current, order, position, position, position);
}

void CAnimationSetObj::SettingsChanged(int frameRate, int width, int height)
{
    m_frameRate = frameRate;
    m_cameraWidth = width;
    m_cameraHeight = height;
    for (auto& [id, node] : m_scenes)
        node.scene->UpdateCameraSettings(static_cast<unsigned int>(width), static_cast<unsigned int>(height));
}

void CAnimationSetObj::SetRootDirectory(const PL_FileSpec& folder)
{
    m_rootDir = folder;
    for (auto& [id, node] : m_scenes)
        node.scene->SetRootDir(folder);
    m_sounds->SetRootDirectory(folder);
}

bool CAnimationSetObj::CreateDirectories() const
{
    bool created = true;
    for (CDopeSheetObj* scene : m_order) {
        const PL_FileSpec folder = scene->GetRootDir();
        // The scene's own call stands before created, so a failure in one scene does not keep the
        // later ones from getting their folders.
        created = folder.IsValid() && CDatabaseManager::CreateSaveFolder(folder) &&
                  scene->CreateDirectories() && created;
    }
    return created;
}

CM_PaletteList* CAnimationSetObj::GetCurrentPaletteList() const
{
    return m_current ? m_current->GetPalList() : nullptr;
}

void CAnimationSetObj::CreateDefaultPalette()
{
    m_palettes->CreateDefaultPalette();
}

void CAnimationSetObj::CreateDefaultPenStyles()
{
    m_penStyles->CreateDefaultPenStyles();
}

TB_TemplateNode* CAnimationSetObj::FindTemplateNode(const UT_Id& id) const
{
    // Needs both the media manager and an installed template library; if either is missing the
    // answer is null.
    const AS_TemplateLibrary* library = UT_Link<AS_TemplateLibrary>::Get();
    return m_media && library ? library->AsTemplateNode(m_media->FindTemplateNode(id)) : nullptr;
}

bool CAnimationSetObj::IsSomethingModified() const
{
    return m_undo->IsModified(false) || m_modified || m_colorSettings->IsModified();
}

// Has to follow a completed write. Store leaves m_modified and the undo marker alone, so a project
// with changes is still reported as modified after a save that failed.
void CAnimationSetObj::SaveWasSuccessfull()
{
    m_penStyles->ClearModifiedFlag(true);
    m_undo->SetAnimationSetUnmodifiedMarker();
    m_modified = false;
    m_palettes->ClearModifiedFlag(true);
    for (auto& [id, node] : m_scenes)
        node.scene->ClearModifiedFlag(true);
    m_media->AfterStoreCompleted();
    m_sounds->AfterStoreCompleted();
}

// ---- the project file body

void CAnimationSetObj::DropDeletedScenes()
{
    for (auto it = m_scenes.begin(); it != m_scenes.end();) {
        if (!it->second.deleted) {
            ++it;
            continue;
        }
        // The files go first, while the scene that knows them still exists, and the global
        // iterator lets go before the erase destroys the scene.
        if (it->second.deleteFiles)
            it->second.scene->DeleteAllFiles();
        ReleaseGlobalsOf(it->second.scene.get());
        it = m_scenes.erase(it);
    }
}

void CAnimationSetObj::Store(CPersistentStore& store) const
{
    // Dropping deleted scenes is the one change a save makes to the project.
    const_cast<CAnimationSetObj*>(this)->StoreBody(store);
}

void CAnimationSetObj::StoreBody(CPersistentStore& store)
{
    // m_fileVersion is still the version the project was read with and changes only at the end of
    // the body, so a store that throws asks for the rewrite again next time.
    if (m_fileVersion <= 56)
        store.SetRewriteDrawings(true);
    // The scenes need the folder before DropDeletedScenes, which may delete files under it, and
    // before CreateDirectories.
    for (auto& [id, node] : m_scenes)
        node.scene->SetRootDir(m_rootDir);
    DropDeletedScenes();
    // A scene without its folders cannot hold its drawings: a save to disk
    // fails. A project without a folder is only being copied into memory.
    if (m_rootDir.IsValid() && !CreateDirectories())
        throw DB_Exception(AS_LoadString("IDS_AS_CANT_CREATE_SCENE_FOLDERS"));

    const AS_DopeSheetId streamScene = store.GetDopeSheetId();
    // Objects written below find the palettes through the stream's colour context; the previous
    // list is kept so that it can be put back at the end.
    CM_PaletteList* previous = store.SetColorContext(m_palettes.get(), streamScene);
    store << m_nextSceneId;
    store.StoreObject(m_palettes.get());
    m_media->Store(store);
    store << static_cast<unsigned int>(m_scenes.size());
    for (const auto& [id, node] : m_scenes)
        store.StoreObject(node.scene.get());
    store << static_cast<unsigned int>(m_order.size());
    for (const CDopeSheetObj* scene : m_order)
        store << scene->GetDopeSheetId();
    store.StoreObject(m_penStyles.get());
    store.StoreObject(m_colorSettings.get());
    store << m_frameRate << m_cameraHeight << m_cameraWidth;
    m_sounds->SaveAllSoundFiles();
    // Fonts of the text layers of the project's drawings.
    AS_FontTable::Store(store, SceneList());
    store.SetColorContext(previous, streamScene);
    m_fileVersion = CPersistentStore::kCurrentVersion;
}

void CAnimationSetObj::ReadScenes(CPersistentStore& store)
{
    unsigned int count = 0;
    store >> count;
    // A scene takes two bytes at least, so 600 scenes cannot fit in the last 1000 bytes. The
    // product is worked out in 64 bits because a large count would wrap around to a small number
    // in 32.
    if (static_cast<unsigned long long>(count) * 2 > store.GetBytesLeft())
        store.ThrowUnexpectedData();
    if (count > kMaxProjectScenes)
        throw DB_Exception(UT_FormatMessage(AS_LoadString("IDS_AS_TOO_MANY_SCENES"), kMaxProjectScenes));
    const AS_DopeSheetId streamScene = store.GetDopeSheetId();
    for (unsigned int i = 0; i < count; ++i) {
        // A scene picks up its palette list from the stream's context when it loads, so the
        // context is set anew before each one and once more after the loop.
        store.SetColorContext(m_palettes.get(), streamScene);
        std::unique_ptr<CPersistentObjBase> object(store.LoadDynamic());
        auto* scene = dynamic_cast<CDopeSheetObj*>(object.get());
        // An object of another type is freed and passed over, so the map can end up with fewer
        // scenes than count.
        if (!scene)
            continue;
        DopeSheetNode& node = m_scenes[scene->GetDopeSheetId()];
        // One id, two scenes: the order could not tell them apart.
        if (node.scene)
            throw DB_Exception(AS_LoadString("IDS_AS_BAD_SCENE_ORDER"));
        // The loaded object keeps its owner until the id check has passed, so it is freed when
        // that check throws.
        object.release();
        node.scene.reset(scene);
        scene->SetMediaManager(m_media.get());
    }
    if (m_scenes.empty())
        throw DB_Exception("Animation Set corrupted (invalid map)");
    // A damaged next id would hand out the id of a scene that exists, and
    // adding that scene would destroy the other one.
    const long long lastId =
        std::max<long long>(m_scenes.rbegin()->first.GetValue(), m_nextSceneId.GetValue() - 1LL);
    // lastId is the larger of the highest scene id and the id before the stored next one. Highest
    // 7 with a stored 3 gives 7, so the next id becomes 8; a stored 12 stays 12. The upper limit
    // keeps lastId + 1 within an int.
    if (lastId >= INT_MAX - 1 || lastId < 0)
        throw DB_Exception(AS_LoadString("IDS_AS_NO_ID_LEFT"));
    m_nextSceneId = AS_DopeSheetId(static_cast<int>(lastId + 1));
    store.SetColorContext(m_palettes.get(), streamScene);
}

void CAnimationSetObj::ReadSceneOrder(CPersistentStore& store)
{
    unsigned int count = 0;
    store >> count;
    if (static_cast<unsigned long long>(count) * 4 > store.GetBytesLeft())
        store.ThrowUnexpectedData();
    // The list is built aside and moved into m_order once it is complete, so a throw leaves
    // m_order as it was.
    std::vector<CDopeSheetObj*> order;
    std::set<AS_DopeSheetId> listed;
    for (unsigned int i = 0; i < count; ++i) {
        AS_DopeSheetId id;
        store >> id;
        CDopeSheetObj* scene = GetDopeSheet(id);
        // An unknown or repeated id would leave a null or doubled scene in the order.
        if (!scene || !listed.insert(id).second)
            throw DB_Exception(AS_LoadString("IDS_AS_BAD_SCENE_ORDER"));
        order.push_back(scene);
    }
    // A shorter list would leave a scene in the map that the order does not show. ReadScenes
    // refuses an empty map, so passing this test also gives Load a first scene to make current.
    if (order.size() != m_scenes.size())
        throw DB_Exception("Animation Set Corrupted (invalid sequence)");
    m_order = std::move(order);
}

void CAnimationSetObj::ReadFontTable(CPersistentStore& store)
{
    m_savedFonts = AS_FontTable::Read(store);
    m_fontRemap = AS_FontTable::MakeRemap(m_savedFonts);
}

std::vector<CDopeSheetObj*> CAnimationSetObj::SceneList() const
{
    std::vector<CDopeSheetObj*> scenes;
    for (const auto& [id, node] : m_scenes)
        scenes.push_back(node.scene.get());
    return scenes;
}

void CAnimationSetObj::Load(CPersistentStore& store)
{
    m_fileVersion = store.GetFileVersion();
    const unsigned long long start = store.GetBytesLeft();
    store >> m_nextSceneId;
    // The palettes come before the scenes because ReadScenes hands this list to the stream as
    // their colour context.
    store.LoadObject(m_palettes.get());
    const AS_MediaManager::ReadingScope reading(m_media.get());
    m_media->Load(store);
    ReadScenes(store);
    ReadSceneOrder(store);

    // The camera size has not been read yet, so a default camera built here gets the size held
    // before; SettingsChanged corrects it at the end.
    SetCurrentDopeSheet(m_order.front(), eProjectScene);
    std::vector<AS_DopeSheetId> ids;
    for (auto& [id, node] : m_scenes) {
        node.scene->SetRootDir(m_rootDir);
        ids.push_back(id);
    }
    // A few palettes and scenes cost little each but their product much.
    const unsigned long long read = start == DB_Stream::kUnknownSize ? 0 : start - store.GetBytesLeft();
    // For example, 400 scenes with 300 palettes need 120000 styles, 20000 above the free amount,
    // so at least 160000 bytes must have been read. A stream of unknown size counts as 0 bytes
    // read and gets the free amount only.
    if (static_cast<unsigned long long>(ids.size()) * m_palettes->GetPaletteCount() >
        kSceneStylesFilledFree + read / 8)
        store.ThrowUnexpectedData();
    m_palettes->CheckIntegrity(ids);

    store.LoadObject(m_penStyles.get());
    store.LoadObject(m_colorSettings.get());
    store >> m_frameRate >> m_cameraHeight >> m_cameraWidth;
    // Every timing and every camera divides by these.
    if (m_frameRate <= 0 || m_cameraHeight <= 0 || m_cameraWidth <= 0)
        throw DB_Exception(AS_LoadString("IDS_AS_BAD_FRAME_RATE_OR_CAMERA"));
    // The text layers can be remapped only when the drawings are in memory, so the table is
    // handled after the scenes are read.
    if (m_fileVersion >= 52) {
        ReadFontTable(store);
        AS_FontTable::RemapDrawings(SceneList(), m_fontRemap);
    }

    // Gives a current camera to scenes whose stored camera id named no camera level.
    for (CDopeSheetObj* scene : m_order)
        scene->AddDefaultCamera(m_cameraWidth, m_cameraHeight);
    SettingsChanged(m_frameRate, m_cameraWidth, m_cameraHeight);
    // IsSomethingModified therefore reports such a project as changed before any edit, until a
    // save has gone through.
    if (m_fileVersion <= 56)
        m_modified = true;
}
