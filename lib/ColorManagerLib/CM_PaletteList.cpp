/*
 * Owns the palettes, the built-in colours and a per-scene table of the style each palette shows,
 * and resolves colour ids against them. Palettes made or inserted here pass through
 * OnAddNewPalette, which gives them an entry in every scene's row. Scene notices arrive at
 * OnUpdateDopeSheetObj, which adds, parks or applies a row; a parked row waits in a second table
 * until AddNewScene takes it back. Load replaces this state as a whole, and for older streams
 * CheckIntegrity has to follow, since it hands the styles read to the scenes.
 */
#include "CM_PaletteList.h"

#include "CM_Color.h"
#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_ProjectLink.h"
#include "DB_UtilityEncodings.h"
#include "UT_LoadString.h"
#include "UT_MakeUnique.h"

#include <algorithm>
#include <memory>

namespace {
CPersistentType<CM_PaletteList> s_paletteListType("CM_PaletteList");
}

// GetColor falls back to the entry with this id, so it must stay registered. RecoverPalette also
// reads it on a recovered copy as "has no id of its own".
const CM_ColorId_t CM_PaletteList::kNoColorId(-1);
const CM_ColorId_t CM_PaletteList::kEraserColorId(1);
const CM_ColorId_t CM_PaletteList::kDefaultColorId(2);

CM_PaletteList::CM_PaletteList(bool undoRecording) : m_undoRecording(undoRecording)
{
    AddBuiltIn("NoColor", kNoColorId, CM_Rgba(255, 0, 0, 255));
    AddBuiltIn("EraserColor", kEraserColorId, CM_Rgba(255, 255, 255, 255));
    AddBuiltIn("DefaultColor", kDefaultColorId, CM_Rgba(178, 24, 17, 255));
}

CM_PaletteList::~CM_PaletteList()
{
    // Leaves the link first, so that no scene notice reaches a list whose palettes are being
    // deleted.
    if (m_observedProject)
        m_observedProject->RemoveSceneObserver(this);
    while (!m_palettes.empty())
        RemovePalette(m_palettes.back()->GetId());
    for (auto& [id, entry] : m_builtIn.GetMap())
        delete entry;
}

void CM_PaletteList::AddBuiltIn(const char* name, const CM_ColorId_t& id, const CM_Rgba& colour)
{
    // Held through a raw pointer in m_builtIn; the destructor deletes it by walking the map.
    auto* color = new CM_Color(m_builtInStyle, UT_String(name), CM_Color::kSolid, id, true);
    color->AddColorMarker(m_builtInStyle, CM_GradientData(0.0, colour, 0));
    m_builtIn.AddColor(color);
}

void CM_PaletteList::ObserveProject()
{
    DB_ProjectLink* link = UT_Link<DB_ProjectLink>::Get();
    // Calling this repeatedly is harmless: the same link is not registered twice, and without a
    // link the present registration stays.
    if (!link || link == m_observedProject)
        return;
    if (m_observedProject)
        m_observedProject->RemoveSceneObserver(this);
    link->AddSceneObserver(this);
    m_observedProject = link;
}

void CM_PaletteList::Notify(CM_PaletteListData::PaletteListNotif_t kind, const CM_ColorId_t& palette)
{
    UpdateAllObserver(nullptr, CM_PaletteListData(kind, palette));
}

CM_Palette* CM_PaletteList::GetPalette(unsigned int index) const
{
    return index < m_palettes.size() ? m_palettes[index] : nullptr;
}

CM_Palette* CM_PaletteList::GetPalette(const CM_ColorId_t& id) const
{
    const auto it = std::find_if(m_palettes.begin(), m_palettes.end(), CM_PalEqual{id});
    return it == m_palettes.end() ? nullptr : *it;
}

CM_Palette* CM_PaletteList::GetPaletteByName(const UT_String& name) const
{
    for (CM_Palette* palette : m_palettes)
        if (palette->GetName() == name)
            return palette;
    return nullptr;
}

bool CM_PaletteList::DoesNameExist(const UT_String& name) const
{
    return GetPaletteByName(name) != nullptr;
}

UT_String CM_PaletteList::GetUniqueName(const UT_String& base) const
{
    // Candidate names are tested with DoesNameExist, so a name already used by a palette of this
    // list counts as taken, even if it is the source's own.
    return UT_MakeUnique<CM_PaletteList>(*this, &CM_PaletteList::DoesNameExist).MakeUnique(base);
}

CM_Palette* CM_PaletteList::LookupPalette(const CM_ColorId_t& color) const
{
    for (CM_Palette* palette : m_palettes)
        if (palette->GetColor(color))
            return palette;
    return nullptr;
}

CM_Palette* CM_PaletteList::GetPaletteForColor(const CM_ColorId_t& color) const
{
    for (CM_Palette* palette : m_palettes)
        if (palette->Find(color) != palette->end())
            return palette;
    return nullptr;
}

bool CM_PaletteList::WhereIsColor(const CM_ColorId_t& color, CM_Palette*& palette, int& position) const
{
    for (CM_Palette* candidate : m_palettes) {
        const auto it = candidate->Find(color);
        if (it != candidate->end()) {
            palette = candidate;
            // Zero-based offset from begin(): the third entry of a palette gives 2.
            position = static_cast<int>(it - candidate->begin());
            return true;
        }
    }
    palette = nullptr;
    position = -1;
    return false;
}

CM_Palette* CM_PaletteList::CreateNewPalette(const UT_String& name, const UT_String& styleName)
{
    auto* palette = new CM_Palette(name, styleName);
    m_palettes.push_back(palette);
    OnAddNewPalette(*palette);
    return palette;
}

CM_Palette* CM_PaletteList::CreateCopy(const CM_Palette& source)
{
    auto* palette = new CM_Palette();
    palette->Copy(source);
    // Set after Copy, so the unique name is the one that stays, and before the copy enters the
    // list, so the copy cannot clash with itself.
    palette->SetName(GetUniqueName(source.GetName()));
    m_palettes.push_back(palette);
    OnAddNewPalette(*palette);
    return palette;
}

CM_Palette* CM_PaletteList::CreateDefaultPalette()
{
    ObserveProject();
    // Turns undo recording on even for a list constructed without it; RecoverPalette tests this
    // flag before it builds an undo step.
    m_undoRecording = true;
    const UT_String name = UT_LoadString(UT_String("IDS_CM_DEFAULT"), "CM_Strings");
    CM_Palette* palette = GetPaletteByName(name);
    if (!palette)
        palette = CreateNewPalette(name, name);
    // Runs for a palette found by name as well as for a new one.
    palette->InsertDefaultColor();
    return palette;
}

bool CM_PaletteList::Insert(CM_Palette* palette, unsigned int index)
{
    // Ids must be unique in the list because lookups and the style table are keyed by them. On
    // false nothing was changed and the caller still owns the palette.
    if (!palette || GetPalette(palette->GetId()))
        return false;
    // An index past the end appends: with 3 palettes, index 9 is clamped to 3, which is end().
    m_palettes.insert(m_palettes.begin() + std::min<std::size_t>(index, m_palettes.size()), palette);
    OnAddNewPalette(*palette);
    return true;
}

// Deletes the palette, so pointers to it are dead afterwards. An unknown id is ignored. Observers
// are not told from here; CM_RecoverColors::Execute, for one, sends its notices around the call.
void CM_PaletteList::RemovePalette(const CM_ColorId_t& id)
{
    const auto it = std::find_if(m_palettes.begin(), m_palettes.end(), CM_PalEqual{id});
    if (it == m_palettes.end())
        return;
    for (auto& [scene, styles] : m_sceneStyles)
        styles.erase(id);
    // Deletion comes last because callers pass palette->GetId(), and id must not be read once the
    // palette it may refer to is gone.
    CM_Palette* palette = *it;
    m_palettes.erase(it);
    delete palette;
}

void CM_PaletteList::RemovePaletteClone(CM_Palette& palette, const CM_StyleId& style)
{
    // The style goes first, so that OnRemovePaletteStyle reads the current style as it stands
    // after the removal.
    palette.RemoveStyle(style);
    OnRemovePaletteStyle(palette, style);
}

void CM_PaletteList::OnAddNewPalette(const CM_Palette& palette)
{
    // All scenes start on the palette's current style, and an entry already present for this id is
    // overwritten.
    const CM_StyleId current = palette.GetCurrentStyleId();
    for (auto& [scene, styles] : m_sceneStyles)
        styles[palette.GetId()] = current;
    // Parked rows get the entry too, so a scene that comes back has a style for palettes added
    // while it was away.
    for (auto& [scene, styles] : m_removedSceneStyles)
        styles[palette.GetId()] = current;
}

void CM_PaletteList::OnRemovePaletteStyle(const CM_Palette& palette, const CM_StyleId& style)
{
    const CM_StyleId current = palette.GetCurrentStyleId();
    for (auto& [scene, styles] : m_sceneStyles) {
        const auto it = styles.find(palette.GetId());
        // Only scenes that showed the removed style are moved to the current one. If style 4 goes
        // and the current style is 2, a scene on 4 changes to 2 and a scene on 3 keeps 3.
        if (it != styles.end() && it->second == style)
            it->second = current;
    }
}

CM_StyleId CM_PaletteList::GetPaletteStyleFor(const AS_DopeSheetId& scene, const CM_ColorId_t& palette) const
{
    const auto styles = m_sceneStyles.find(scene);
    if (styles != m_sceneStyles.end()) {
        const auto it = styles->second.find(palette);
        if (it != styles->second.end())
            return it->second;
    }
    const CM_Palette* found = GetPalette(palette);
    // The built-in style is the last resort, for an id that belongs to no palette.
    return found ? found->GetCurrentStyleId() : m_builtInStyle;
}

void CM_PaletteList::SetPaletteStyleFor(const AS_DopeSheetId& scene, const CM_ColorId_t& palette,
                                        const CM_StyleId& style)
{
    // Creates the scene's row when there is none; AddNewScene then finds the scene known and
    // leaves it as it is.
    m_sceneStyles[scene][palette] = style;
}

CM_StylizedColor CM_PaletteList::GetColor(const AS_DopeSheetId& scene, const CM_ColorId_t& color) const
{
    // Palettes are asked before the built-in colours, so a palette entry that carries a built-in
    // id takes precedence.
    if (CM_Palette* palette = LookupPalette(color))
        return CM_StylizedColor(palette->GetColor(color), GetPaletteStyleFor(scene, palette->GetId()));
    if (CM_BaseColorObj* builtIn = m_builtIn.GetColor(color))
        return CM_StylizedColor(builtIn, m_builtInStyle);
    // Relies on the constructor having added this entry; it is what keeps the result from being
    // null.
    return CM_StylizedColor(m_builtIn.GetColor(kNoColorId), m_builtInStyle);
}

CM_StylizedColor CM_PaletteList::GetRealColor(const AS_DopeSheetId& scene, const CM_ColorId_t& color) const
{
    CM_Palette* palette = LookupPalette(color);
    if (!palette)
        return CM_StylizedColor(nullptr, CM_StyleId(-1));
    // Live rows are searched before parked ones, so a scene that was removed still resolves to the
    // style it last showed. GetColor does not look at parked rows.
    for (const SceneStyles* map : {&m_sceneStyles, &m_removedSceneStyles}) {
        const auto styles = map->find(scene);
        if (styles == map->end())
            continue;
        const auto it = styles->second.find(palette->GetId());
        if (it != styles->second.end())
            return CM_StylizedColor(palette->GetColor(color), it->second);
    }
    return CM_StylizedColor(palette->GetColor(color), palette->GetCurrentStyleId());
}

bool CM_PaletteList::SetAutomaticColorUpdate(bool on)
{
    const bool previous = m_automaticUpdate;
    m_automaticUpdate = on;
    return previous;
}

void CM_PaletteList::ClearModifiedFlag(bool flag)
{
    for (CM_Palette* palette : m_palettes)
        palette->ClearModifiedFlag(flag);
}

void CM_PaletteList::AddNewScene(const AS_DopeSheetId& scene)
{
    if (m_sceneStyles.count(scene))
        return;
    const auto removed = m_removedSceneStyles.find(scene);
    if (removed != m_removedSceneStyles.end()) {
        // The parked row returns with the styles the scene had when it was removed. It is moved
        // out before the erase, which invalidates the iterator.
        m_sceneStyles[scene] = std::move(removed->second);
        m_removedSceneStyles.erase(removed);
        return;
    }
    StyleMap& styles = m_sceneStyles[scene];
    // A new scene starts on each palette's style at index 0, not on its current style as in
    // OnAddNewPalette.
    for (const CM_Palette* palette : m_palettes)
        styles[palette->GetId()] = palette->GetStyleFromNdx(0);
}

void CM_PaletteList::RemoveScene(const AS_DopeSheetId& scene)
{
    const auto it = m_sceneStyles.find(scene);
    if (it == m_sceneStyles.end())
        return;
    // Parked rather than dropped, so that adding the scene again restores its styles. An older
    // parked row of the same scene is replaced.
    m_removedSceneStyles[scene] = std::move(it->second);
    m_sceneStyles.erase(it);
}

void CM_PaletteList::CurrentSceneChange(const AS_DopeSheetId& scene)
{
    const auto styles = m_sceneStyles.find(scene);
    // A scene without a row leaves the palettes on the styles they have, as does a palette missing
    // from the row.
    if (styles == m_sceneStyles.end())
        return;
    for (CM_Palette* palette : m_palettes) {
        const auto it = styles->second.find(palette->GetId());
        if (it != styles->second.end())
            palette->SetCurrentStyle(it->second);
    }
}

void CM_PaletteList::OnUpdateDopeSheetObj(const AS_DopeSheetId& scene, int kind)
{
    switch (kind) {
    case 0:
        AddNewScene(scene);
        break;
    case 1:
        RemoveScene(scene);
        break;
    case 5:
        CurrentSceneChange(scene);
        break;
    default:
        break;
    }
}

void CM_PaletteList::CheckIntegrity(const std::vector<AS_DopeSheetId>& scenes)
{
    for (const AS_DopeSheetId& scene : scenes)
        if (!m_sceneStyles.count(scene))
            AddNewScene(scene);
    for (const CM_Palette* palette : m_palettes) {
        const bool missing = std::any_of(m_sceneStyles.begin(), m_sceneStyles.end(), [&](const auto& entry) {
            return entry.second.count(palette->GetId()) == 0;
        });
        if (missing)
            OnAddNewPalette(*palette);
    }
    // Filled by Load for streams without a scene table. Every row becomes this one map: with
    // palette A on style 3 and B on 5, all scenes get A on 3 and B on 5. It must come after the
    // scenes were added above, because clearing the map makes this a one-time step.
    if (!m_legacyStyles.empty()) {
        for (auto& [scene, styles] : m_sceneStyles)
            styles = m_legacyStyles;
        m_legacyStyles.clear();
    }
}

void CM_PaletteList::Store(CPersistentStore& store) const
{
    // The order and the counts are the layout Load reads from version 55 on. Parked rows are not
    // written, so a removed scene's styles do not survive a save.
    store.WriteCount(m_palettes.size());
    for (const CM_Palette* palette : m_palettes)
        palette->Store(store);
    store.WriteCount(m_sceneStyles.size());
    for (const auto& [scene, styles] : m_sceneStyles) {
        store << scene;
        store.WriteCount(styles.size());
        for (const auto& [palette, style] : styles)
            store << palette << style;
    }
}

void CM_PaletteList::Load(CPersistentStore& store)
{
    // Corrected colours read inside bind to this list; later objects of the
    // stream read in the same context.
    CM_PaletteList* previousContext = store.SetColorContext(this, store.GetDopeSheetId());
    // Everything is read into locals first, so an exception in the middle of the stream leaves the
    // list's palettes and styles as they were.
    std::vector<CM_Palette*> read;
    SceneStyles sceneStyles;
    StyleMap legacyStyles;
    try {
        const std::size_t count = store.ReadCount();
        for (std::size_t i = 0; i < count; ++i) {
            // Held by a unique_ptr while it loads, so a throw deletes the half-read palette; the
            // ones already in the vector are deleted by the handler.
            auto palette = std::make_unique<CM_Palette>();
            palette->Load(store);
            read.push_back(palette.release());
        }
        // Version 54 and below have no scene table here. Each palette's current style is kept for
        // CheckIntegrity to spread over the scenes.
        if (store.GetFileVersion() < 55) {
            for (const CM_Palette* palette : read)
                legacyStyles[palette->GetId()] = palette->GetCurrentStyleId();
        } else {
            const std::size_t scenes = store.ReadCount();
            for (std::size_t i = 0; i < scenes; ++i) {
                AS_DopeSheetId scene;
                store >> scene;
                StyleMap& styles = sceneStyles[scene];
                const std::size_t pairs = store.ReadCount();
                for (std::size_t j = 0; j < pairs; ++j) {
                    CM_ColorId_t palette(-1);
                    CM_StyleId style(-1);
                    store >> palette >> style;
                    styles[palette] = style;
                }
            }
        }
    } catch (...) {
        for (CM_Palette* palette : read)
            delete palette;
        // On failure the earlier context is put back, since later reads must not bind to this
        // list. On success this list stays the context.
        store.SetColorContext(previousContext, store.GetDopeSheetId());
        throw;
    }

    // The old palettes are deleted only now that the read has succeeded. The assignments below
    // replace the tables as a whole, so OnAddNewPalette is not called for the loaded palettes.
    while (!m_palettes.empty())
        RemovePalette(m_palettes.back()->GetId());
    m_palettes = std::move(read);
    m_sceneStyles = std::move(sceneStyles);
    m_removedSceneStyles.clear();
    m_legacyStyles = std::move(legacyStyles);
    ObserveProject();
}
