// The rows bound to the scene: the connection to a project, the lazy
// rebuild of the rows from the composition order and the selection kept in
// step with the program's cell iterator.

#include "AS_CameraLevelObj.h"
#include "AS_CellIteratorObservable.h"
#include "AS_CompositionOrder.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_DrawingLevelObj.h"
#include "AS_EffectLevel.h"
#include "AS_MediaLinkLevelObj.h"
#include "AS_ParamGroupLevel.h"
#include "AS_PegLevelObj.h"
#include "AS_SPCompositionOrder.h"
#include "AS_SoundLevel.h"
#include "AS_VectorGraphicLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "PR_UserColorSettings.h"
#include "TL_CameraLayer.h"
#include "TL_EffectLayer.h"
#include "TL_EffectPrmLayer.h"
#include "TL_ElementLayer.h"
#include "TL_MediaLayer.h"
#include "TL_PallixLayerList.h"
#include "TL_PegLayer.h"
#include "TL_SoundLayer.h"

#include <algorithm>

namespace {

// Packs a colour with red in the low byte, green in the second and blue in the third. Red 255,
// green 128 and blue 0 give 255 + 128 * 256 = 33023. The parts are not masked, so each has to lie
// within 0 to 255 or it would spill into its neighbour.
unsigned long TL_PackedColor(const PR_UserColorSettings::ColumnSettings& c)
{
    return static_cast<unsigned long>(c.red) | static_cast<unsigned long>(c.green) << 8 |
           static_cast<unsigned long>(c.blue) << 16;
}

// What the rebuild reads of one node before its row is touched.
struct TL_NodeValues
{
    // Null when the order has no level at this index; the fields that describe the level then keep
    // their defaults.
    AS_DopeSheetLevelObj* level = nullptr;
    UT_String name;
    int depth = 0;
    bool collapsed = false;
    bool visible = true;
    bool locked = false;
    // The inverse of the order's IsConsidered.
    bool excluded = false;
    bool hasChildren = false;
    // True only for element levels exactly one depth below the node; deeper ones do not count.
    bool hasElementChildren = false;
    // Zero whenever frames is zero, so an empty level has a fixed start.
    int first = 0;
    int frames = 0;
    UT_String annotation;
    unsigned long bar = 0;
    bool hasBackground = false;
    // Meaningful only when hasBackground is true.
    unsigned long background = 0;
};

// The order is a flat list in which a node's descendants follow it directly with greater depths,
// so children are found by looking ahead. A null colours pointer leaves the bar colour at 0 and
// the row without a background of its own.
TL_NodeValues TL_ReadNode(const AS_CompositionOrder& order, int i, const PR_UserColorSettings* colours)
{
    TL_NodeValues v;
    v.level = order.GetLevelPtr(unsigned(i));
    v.depth = order.GetLevelDepth(i);
    v.collapsed = order.IsCollapsed(i);
    v.visible = order.IsSceneVisible(i);
    v.excluded = !order.IsConsidered(i);
    const int size = order.GetSize();
    // Looking one node ahead is enough: with depths 0, 1, 2, 1 the nodes at 0 and 1 have children,
    // while those at 2 and 3 have none.
    v.hasChildren = i + 1 < size && order.GetLevelDepth(i + 1) > v.depth;
    // The first node at the same or a lesser depth ends the subtree. Deeper nodes are stepped over
    // rather than ending the search, since another direct child may follow them.
    for (int j = i + 1; j < size && order.GetLevelDepth(j) > v.depth; ++j)
        if (order.GetLevelDepth(j) == v.depth + 1 &&
            dynamic_cast<AS_BaseLevelElement*>(order.GetLevelPtr(unsigned(j))))
            v.hasElementChildren = true;
    if (!v.level)
        return v;
    v.name = v.level->GetDecoratedLevelName();
    v.locked = v.level->IsScenePlanningLocked();
    // A negative range counts as empty, so later code can rely on frames being zero or more.
    v.frames = int(std::max<long>(v.level->Range(), 0));
    v.first = v.frames == 0 ? 0 : int(v.level->FirstFrame());
    v.annotation = v.level->GetAnnotation();
    if (colours) {
        v.bar = TL_PackedColor(colours->GetSettingForLevelObj(*v.level));
        v.hasBackground = colours->HasBackgroundColorForLevelObj(*v.level);
        if (v.hasBackground)
            v.background = TL_PackedColor(colours->GetBackgroundColorForLevelObj(*v.level));
    }
    return v;
}

// The bar, exposure symbols and background boxes of a drawing element, and
// the peg symbols of its own motion.
void TL_FillElementTrack(TL_Track& track, AS_DrawingLevelObj& level, AS_CompositionOrder* order, int e, int n)
{
    // The track has to cover both the element's own motion, p to p + d, and its drawings, e to e +
    // n. With p 2, d 10, e 5 and n 12 it starts at b = 2 and has max(12, 17) - 2 = 15 frames. When
    // one of the spans is empty it is left out, as its start would otherwise stretch the bar.
    const int p = level.GetStartFrame();
    const int d = level.GetPegDuration();
    int b = 0;
    int count = 0;
    if (d > 0 && n > 0) {
        b = std::min(p, e);
        count = std::max(p + d, e + n) - b;
    } else if (d > 0) {
        b = p;
        count = d;
    } else if (n > 0) {
        b = e;
        count = n;
    }
    // This replaces the range that BuildRow took from the level alone with the joined one. It must
    // match b, because the symbols below are placed relative to b.
    track.SetStartFrame(b, false);
    track.SetNumberOfFrames(count, false);
    // The exposure keeps its own start and length in scene frames, apart from the joined range of
    // the track.
    track.SetExposureStartFrame(e);
    track.SetExposureNumberOfFrames(n);

    // A run is a stretch of consecutive frames showing the same drawing; a runStart of -1 means
    // none is open.
    int runStart = -1;
    int runLength = 0;
    int runDrawing = -1;
    // Ends the open run, or does nothing when there is none, so it can be called at every break.
    // The box takes the scene frame while the symbol takes an index from b: a run at frame 5 of
    // length 3 with b = 2 puts its last symbol at 5 + 3 - 1 - 2 = 5.
    const auto close = [&] {
        if (runStart < 0)
            return;
        track.AddBackgroundBox(runStart, runLength);
        track.SetExposureSymbol(runStart + runLength - 1 - b,
                                TL_ElementLayer::GetExposureSymbol(TL_ExposureSymbol::eLast));
        runStart = -1;
    };
    // With e and b both 0 and the ids 4, 4, 4, -1, the symbols are first, middle, middle, none;
    // closing the run at frame 3 turns the one at frame 2 into last and adds a box from 0 of
    // length 3.
    for (int f = e; f < e + n; ++f) {
        const int drawing = level.GetCellDrawingId(unsigned(f));
        // A negative id is an empty cell: it ends the run and gets no box.
        if (drawing < 0) {
            close();
            track.SetExposureSymbol(f - b, TL_ElementLayer::GetExposureSymbol(TL_ExposureSymbol::eNone));
        } else if (runStart >= 0 && drawing == runDrawing) {
            track.SetExposureSymbol(f - b, TL_ElementLayer::GetExposureSymbol(TL_ExposureSymbol::eMiddle));
            ++runLength;
        } else {
            // A different drawing directly after another has to close the old run before runStart
            // is overwritten.
            close();
            track.SetExposureSymbol(f - b, TL_ElementLayer::GetExposureSymbol(TL_ExposureSymbol::eFirst));
            runStart = f;
            runLength = 1;
            runDrawing = drawing;
        }
    }
    // A run that reaches the last exposed frame has no following frame to close it.
    close();
    // The offset p - b turns peg frames into track indexes, for the peg may start later than the
    // track.
    if (d > 0)
        TL_PallixLayerList::FillPegFrameSymbols(track, order, &level, p - b);
}

// Joins the peg span and the media span as for an element, but the media is one solid box. With p
// 10, d 5, e 12 and n 20 the track starts at 10 and has max(15, 32) - 10 = 22 frames, and the box
// still covers 20 frames from 12.
void TL_FillMediaTrack(TL_Track& track, AS_MediaLinkLevelObj& level, AS_CompositionOrder* order, int e, int n)
{
    const int p = level.GetStartFrame();
    const int d = level.GetPegDuration();
    const int b = std::min(p, e);
    const int count = std::max(p + d, e + n) - b;
    track.SetStartFrame(b, true);
    track.SetNumberOfFrames(std::max(count, 0), true);
    track.AddBackgroundBox(e, n);
    TL_PallixLayerList::FillPegFrameSymbols(track, order, &level, p - b);
}

} // namespace

// Undoes the two registrations made in ConnectToDataSet. Clearing m_project last makes a second
// call do nothing. The rows and m_iterator are left as they are.
void TL_PallixLayerList::Disconnect()
{
    if (!m_project)
        return;
    if (AS_DopeSheetNotifProxy* hub = m_project->GetDopeSheetNotifProxy())
        hub->RemoveObserver(this);
    AS_GlobalCellIteratorObservable.RemoveObserver(this);
    m_project = nullptr;
}

// Swaps the data behind the list and rebuilds at once instead of waiting for the next Update. The
// project may be null, which leaves the list observing nothing.
void TL_PallixLayerList::ConnectToDataSet(CAnimationSetObj* project, AS_CellIteratorObservable* iterator,
                                          SPO_SettingsMgr* settings)
{
    // m_levelIds runs parallel to the rows and m_visibleRows holds row indexes, so the three are
    // emptied together.
    ClearVector();
    m_levelIds.clear();
    m_visibleRows.clear();
    // Connecting to the same project again keeps the existing registrations; adding them once more
    // would register this list twice.
    if (project != m_project) {
        // Must run while m_project still names the old project, as that is where the old proxy is
        // looked up.
        Disconnect();
        m_waveformsTried.clear();
        if (project) {
            if (AS_DopeSheetNotifProxy* hub = project->GetDopeSheetNotifProxy())
                hub->AddObserver(this);
            AS_GlobalCellIteratorObservable.AddObserver(this);
        }
    }
    m_project = project;
    m_iterator = iterator;
    m_settings = settings;
    // The old selection holds row indexes of the previous data. With it emptied first,
    // Update(true) finds nothing to restore and empties the iterator's selection too.
    SetSelection(TL_Selection());
    MarkForUpdate(true);
    Update(true);
    if (settings)
        NotifySelectionListeners();
}

// Only sets a flag; the rows change at the next Update. Passing false also takes over the
// iterator's selection immediately, against the rows as they are now.
void TL_PallixLayerList::MarkForUpdate(bool later)
{
    m_fullRebuild = true;
    if (!later)
        ReflectCellIteratorSelection();
}

// An id of -1 stands for no particular level and asks for a full rebuild. Any id, -1 included, is
// enough to get the next Update past its early return.
void TL_PallixLayerList::MarkForUpdate(DopeSheetLevelId level)
{
    m_levelsMarked = true;
    if (int(level) == -1)
        m_fullRebuild = true;
    else
        m_markedLevels.insert(int(level));
}

// Searches m_levelIds, whose entry i names the level of row i. Gives -1 for a level without a row,
// so callers must test the result before indexing.
int TL_PallixLayerList::FindInternalLayerIndexFromLevelId(DopeSheetLevelId level) const
{
    for (std::size_t i = 0; i < m_levelIds.size(); ++i)
        if (int(m_levelIds[i]) == int(level))
            return int(i);
    return -1;
}

// The selection goes with the rows, because it refers to them by index.
void TL_PallixLayerList::ClearInternalLayers()
{
    ClearVector();
    m_levelIds.clear();
    m_visibleRows.clear();
    SetSelection(TL_Selection());
}

// Makes the row for node i, or brings the existing one up to date in place so that its pointer
// stays valid across rebuilds. A new row belongs to the caller. m_iterator and its composition
// order must not be null; Update checks both before calling.
TL_Layer* TL_PallixLayerList::BuildRow(int i, TL_Layer* existing)
{
    AS_CompositionOrder* order = m_iterator->GetSPCompositionOrder();
    const TL_NodeValues v = TL_ReadNode(*order, i, m_project ? m_project->GetTimelineSettings() : nullptr);
    // New rows get these values through their constructors, so only a reused row needs them set.
    // The kind-specific branches below then adjust the track, and have to come after this.
    if (existing) {
        existing->SetName(v.name);
        existing->SetDepth(v.depth);
        existing->SetVisibility(v.visible);
        existing->SetCollapsed(v.collapsed);
        existing->SetAnnotation(v.annotation);
        existing->SetExcluded(v.excluded);
        existing->SetLock(v.locked);
        TL_Track& track = existing->GetTrack();
        track.SetStartFrame(v.first, true);
        track.SetNumberOfFrames(v.frames, true);
        track.SetBarColor(v.bar);
        if (v.hasBackground)
            track.SetBackgroundColor(v.background);
        else
            track.ResetBackgroundColor();
    }
    TL_Layer* row = existing;
    // The first cast that succeeds decides the kind of row, so the order of the tests matters for
    // a level that would pass more than one.
    if (auto* drawing = dynamic_cast<AS_DrawingLevelObj*>(v.level)) {
        if (!row)
            row = new TL_ElementLayer(
                drawing, nullptr, v.name, v.depth, v.visible, v.hasChildren, v.collapsed, true, v.first,
                v.frames, 0, v.bar, v.hasBackground, v.background, v.excluded,
                !dynamic_cast<AS_VectorGraphicLevelObj*>(drawing), v.locked, v.annotation);
        TL_FillElementTrack(row->GetTrack(), *drawing, order, v.first, v.frames);
    } else if (auto* peg = dynamic_cast<AS_PegLevelObj*>(v.level)) {
        if (!row)
            row = new TL_PegLayer(nullptr, v.name, v.depth, v.visible, v.hasChildren, v.collapsed, true,
                                  v.first, v.frames, 0, v.bar, v.hasBackground, v.background, v.annotation,
                                  v.excluded, v.locked, peg->GetPegDuration(), *this);
        else if (auto* pegRow = dynamic_cast<TL_PegLayer*>(row))
            pegRow->SetPegDuration(peg->GetPegDuration());
        FillPegFrameSymbols(row->GetTrack(), order, peg);
    } else if (auto* camera = dynamic_cast<AS_CameraLevelObj*>(v.level)) {
        CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr;
        // Only the scene's current camera gets the special flag; it is set again on every rebuild,
        // since the current camera can change while the rows stay.
        const bool current = scene && scene->GetCurrentCamera() == camera;
        // A camera whose field of view does not move has nothing to show.
        const int frames = camera->IsStaticFOV() ? 0 : v.frames;
        if (!row)
            row = new TL_CameraLayer(nullptr, v.name, v.depth, v.visible, v.hasChildren, v.collapsed, true,
                                     v.first, frames, 0, v.bar, v.hasBackground, v.background, v.annotation,
                                     current, v.excluded, *this);
        row->SetSpecialFlag(current);
        // A reused row was given v.frames above, so a static camera's count has to be put back to
        // 0 here.
        row->GetTrack().SetNumberOfFrames(frames, true);
    } else if (auto* sound = dynamic_cast<AS_SoundLevel*>(v.level)) {
        if (!row)
            row = new TL_SoundLayer(nullptr, v.name, v.depth, v.visible, v.hasChildren, v.collapsed, true,
                                    v.first, v.frames, 0, v.bar, v.hasBackground, v.background, v.annotation,
                                    v.excluded, sound, *this);
    } else if (auto* media = dynamic_cast<AS_MediaLinkLevelObj*>(v.level)) {
        if (!row)
            row = new TL_MediaLayer(nullptr, v.name, v.depth, v.visible, v.hasChildren, v.collapsed, true,
                                    v.first, v.frames, 0, v.bar, v.hasBackground, v.background, v.annotation,
                                    v.excluded, v.locked);
        TL_FillMediaTrack(row->GetTrack(), *media, order, v.first, v.frames);
    } else if (auto* effect = dynamic_cast<AS_EffectLevel*>(v.level)) {
        if (!row)
            row = new TL_EffectLayer(nullptr, v.name, v.depth, v.visible, v.hasChildren, v.collapsed, true,
                                     v.first, v.frames, 0, v.bar, v.hasBackground, v.background, v.annotation,
                                     v.excluded, *this, effect->GetFunctionDuration(),
                                     effect->HasParameters(), effect->IsEffectDynamic());
        // The cast is unchecked. It relies on a level keeping its kind for as long as its row is
        // reused.
        auto* effectRow = static_cast<TL_EffectLayer*>(row);
        effectRow->SetEffectDuration(effect->GetFunctionDuration());
        TL_Track& track = row->GetTrack();
        // Symbols are indexed from the start of the track while key frames are asked for in scene
        // frames: with v.first 10, index 3 tests frame 13.
        for (int k = 0; k < track.GetNumberOfFrames(); ++k)
            if (effect->IsKeyFrame(v.first + k))
                track.SetFrameSymbol(k, TL_EffectLayer::GetKeyFrameSymbol());
        effectRow->SetIncludeChildGroups(order->IncludeChildGroups(i));
    } else if (dynamic_cast<AS_ParamGroupLevel*>(v.level)) {
        const bool nextFixed = i + 1 < order->GetSize() &&
                               dynamic_cast<AS_ParamGroupLevel*>(order->GetLevelPtr(unsigned(i + 1)));
        if (!row)
            row = new TL_EffectPrmLayer(nullptr, v.name, v.depth, v.visible, v.hasChildren, v.collapsed, true,
                                        v.first, v.frames, 0, v.bar, v.hasBackground, v.background,
                                        v.annotation, v.excluded, nextFixed, *this);
    }
    // Update takes null as a sign that this node has no row, and skips it.
    if (!row)
        return nullptr;

    // An effect whose parameter groups are hidden and are all its children
    // offers nothing to open.
    bool controls = true;
    if (auto* effect = dynamic_cast<AS_EffectLevel*>(v.level); effect && !order->IncludeChildGroups(i)) {
        controls = false;
        // Only direct children are examined. An effect with just two hidden parameter groups gets
        // no control; one further child of another kind brings it back.
        for (int j = i + 1; j < order->GetSize() && order->GetLevelDepth(j) > v.depth; ++j)
            if (order->GetLevelDepth(j) == v.depth + 1 &&
                !dynamic_cast<AS_ParamGroupLevel*>(order->GetLevelPtr(unsigned(j))))
                controls = true;
    }
    if (controls)
        row->SetHasChildsAndCollapsed(v.hasChildren, v.collapsed, v.hasElementChildren, true);
    else
        row->SetHasChildsAndCollapsed(false, false, false, true);
    return row;
}

// Does nothing unless something was marked, so it is cheap to call often. With restoreSelection
// the rows' selection is kept and written to the iterator; without it the selection is read from
// the iterator instead.
void TL_PallixLayerList::Update(bool restoreSelection)
{
    if (!m_fullRebuild && !m_levelsMarked)
        return;
    if (m_fullRebuild)
        m_levelsMarked = false;
    m_fullRebuild = false;
    m_markedLevels.clear();
    AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    if (!m_iterator || !order) {
        SetInternalSelection(TL_Selection());
        m_levelsMarked = false;
        return;
    }

    // The selection by level id, to find again after the rows move.
    std::vector<std::pair<int, TL_CellsSelection>> selected;
    int currentLevel = -1;
    const bool hadSelection = m_selection.GetNumberOfLayers() > 0;
    if (restoreSelection) {
        // Walked on a copy, because stepping through the rows moves a position kept inside the
        // selection.
        TL_Selection walk = m_selection;
        // An index beyond the known ids has no level to be found by later, so it is dropped.
        for (int i = walk.GetFirstLayer(); i >= 0; i = walk.GetNextLayer())
            if (i < int(m_levelIds.size()))
                selected.emplace_back(int(m_levelIds[std::size_t(i)]), walk.GetCells());
        const int current = m_selection.GetCurrentSelectedLayer();
        if (current >= 0 && current < int(m_levelIds.size()))
            currentLevel = int(m_levelIds[std::size_t(current)]);
        if (CDopeSheetObj* scene = m_project ? m_project->GetCurrentDopeSheet() : nullptr)
            scene->InvalidateFrameRange();
    }

    // The rows of levels gone go with them.
    std::set<int> present;
    // Gathered once so that each old row needs only a set lookup, not a pass over the whole order.
    for (int i = 0; i < order->GetSize(); ++i)
        present.insert(int(order->GetLevelId(i)));
    std::vector<TL_Layer*> keptRows;
    std::vector<DopeSheetLevelId> keptIds;
    for (std::size_t i = 0; i < m_layers.size(); ++i) {
        if (i < m_levelIds.size() && present.count(int(m_levelIds[i]))) {
            keptRows.push_back(m_layers[i]);
            keptIds.push_back(m_levelIds[i]);
        } else {
            // The list owns its rows through plain pointers, so a row left out of keptRows must be
            // deleted here.
            delete m_layers[i];
        }
    }
    // Rows and ids are compacted in step, which keeps the index lookup in the loop below correct.
    m_layers = std::move(keptRows);
    m_levelIds = std::move(keptIds);
    TL_Track::SetDefaultBackgroundColor(
        TL_PackedColor(PR_UserColorSettings::GetTimelineDefaultBackgroundColor()));

    std::vector<TL_Layer*> rows;
    std::vector<DopeSheetLevelId> ids;
    m_visibleRows.clear();
    // While hiding is true, nodes deeper than hideDepth are hidden. Take depths 0, 1, 2, 0 with
    // the first node collapsed: it is shown and sets hideDepth 0, the next two are hidden, and the
    // last, not being deeper than 0, is shown and sets the state anew.
    bool hiding = false;
    int hideDepth = 1;
    bool showGroups = true;
    for (int i = 0; i < order->GetSize(); ++i) {
        const DopeSheetLevelId id = order->GetLevelId(i);
        const int existing = FindInternalLayerIndexFromLevelId(id);
        TL_Layer* before = existing >= 0 ? m_layers[std::size_t(existing)] : nullptr;
        TL_Layer* row = BuildRow(i, before);
        if (!row)
            continue; // no kind of row for this level
        // The row now belongs to the new list. Emptying its slot keeps the cleanup after the loop
        // from deleting it.
        if (existing >= 0)
            m_layers[std::size_t(existing)] = nullptr;
        AS_DopeSheetLevelObj* level = order->GetLevelPtr(unsigned(i));
        // The latest effect's choice carries on to the parameter groups that come after it in the
        // order.
        if (dynamic_cast<AS_EffectLevel*>(level))
            showGroups = order->IncludeChildGroups(i);
        const int depth = order->GetLevelDepth(i);
        bool visible = true;
        if (hiding && hideDepth < depth) {
            visible = false;
        } else if (dynamic_cast<AS_ParamGroupLevel*>(level) && !showGroups) {
            visible = false;
            // A hidden group becomes the new hiding depth, so whatever lies below it is hidden as
            // well.
            hideDepth = depth;
        } else {
            hideDepth = depth;
            hiding = order->IsCollapsed(i);
        }
        if (!visible)
            hiding = true;
        // Stored in the order too, where GetSelectedLayerRange reads it to find the hidden
        // children of an open row.
        order->SetTimelineVisible(i, visible);
        // The row is not added yet, so the current size is the index it is about to get.
        if (visible)
            m_visibleRows.push_back(int(rows.size()));
        rows.push_back(row);
        ids.push_back(id);
    }
    for (TL_Layer* left : m_layers)
        delete left; // rows whose level now has no kind of row
    // The old lists must last until here, since the loop looks up reusable rows in them. From now
    // on lookups give the new indexes.
    m_layers = std::move(rows);
    m_levelIds = std::move(ids);

    if (!restoreSelection) {
        ReflectCellIteratorSelection();
    } else if (!hadSelection) {
        m_iterator->SetEmptySelection();
    } else {
        TL_Selection restored;
        const int current = currentLevel >= 0 ? FindInternalLayerIndexFromLevelId(currentLevel) : -1;
        // The selection is restored only if the current row's level survived. If it is gone,
        // restored stays empty, even when other selected rows remain, and the iterator's selection
        // is emptied with it.
        if (current >= 0) {
            restored.SetCurrentSelectedLayer(current);
            for (const auto& [level, cells] : selected) {
                const int i = FindInternalLayerIndexFromLevelId(level);
                // A level that was selected but no longer has a row is passed over. Rows selected
                // as a whole get a default cell selection, which marks them as having no run of
                // cells.
                if (i >= 0)
                    restored.AddLayer(i, cells.IsCell() ? cells : TL_CellsSelection());
            }
        }
        SetInternalSelection(restored);
        // The iterator is brought in line before the observers are told, so they read the restored
        // selection.
        SetSelectionOnIterator(restored, *m_iterator, false, true, false);
        m_notifying = true;
        AS_CellIteratorObserverData data;
        data.kind = AS_CellIteratorObserverData::eFrameChanged;
        data.value = -1;
        AS_GlobalCellIteratorObservable.UpdateAllObserver(this, data);
        m_notifying = false;
    }
    m_levelsMarked = false;
    ScheduleMissingWaveforms();
}

// Turns the global iterator's levels and frames into a selection of rows. Selection type 0 or an
// empty selection gives an empty result.
void TL_PallixLayerList::ReflectCellIteratorSelection()
{
    TL_Selection selection;
    AS_CellIteratorObservable& global = AS_GlobalCellIteratorObservable;
    if (global.GetSelectionType() != 0 && !global.IsEmptySelection()) {
        // Stepping through the levels moves the iterator, so it is done on a copy and the
        // program's own position stays put.
        AS_CellIterator copy(global);
        // Read before the walk, which changes the copy's current level.
        const int current = copy.GetCurrentLevelIdx(AS_COVisIdx::eTimeline).index;
        const bool whole = copy.IsWholeLevels();
        const int top = copy.GetTopFrame();
        const int bottom = copy.GetBottomFrame();
        for (bool more = copy.FirstLevel(); more; more = copy.NextLevel()) {
            const int row = copy.GetCurrentLevelIdx(AS_COVisIdx::eTimeline).index;
            // A negative index means the level has no place on the timeline, and a row already
            // added is not added twice.
            if (row < 0 || selection.IsLayerIncluded(row))
                continue;
            if (whole)
                selection.AddLayer(row);
            else
                selection.AddLayer(row, TL_CellsSelection(top, bottom - top + 1));
        }
        selection.SetCurrentSelectedLayer(current);
    }
    SetInternalSelection(selection);
}

// Writes a row selection into the given iterator, which may be the global one or a copy used for a
// calculation. With exactRows the levels are just the rows of the selection; otherwise
// GetSelectedLayerRange widens them with descendants.
void TL_PallixLayerList::SetSelectionOnIterator(const TL_Selection& selection, AS_CellIterator& iterator,
                                                bool forceRows, bool exactRows, bool fromFrameZero) const
{
    TL_Selection given = selection;
    if (given.GetNumberOfLayers() == 0) {
        iterator.SetEmptySelection();
        return;
    }
    // Remembered so that the current frame can be put back after the selection is set.
    const int frame = iterator.GetCurrentFrame();
    const int currentRow = given.GetCurrentSelectedLayer();
    if (!exactRows) {
        // The levels here come from m_selection by way of GetSelectedLayerRange, while the frames
        // come from the selection passed in.
        AS_COVisIdxCol levels;
        if (!GetSelectedLayerRange(levels, true, false, false, false))
            return;
        // Called for its effect: it moves to the first row, so that GetCells returns that row's
        // run.
        given.GetFirstLayer();
        const TL_CellsSelection first = given.GetCells();
        const int start = fromFrameZero ? 0 : first.GetStartCell();
        const int count = first.GetNumberOfCells();
        std::sort(levels.begin(), levels.end(),
                  [](const AS_COVisIdx& a, const AS_COVisIdx& b) { return a.index < b.index; });
        // No cells means whole rows. Otherwise the end is inclusive: start 5 with 3 cells selects
        // 5 to 7.
        if (count < 1)
            iterator.SetSelection(levels);
        else
            iterator.SetSelection(levels, start, start + count - 1);
        iterator.SetCurrentPos(frame, AS_COVisIdx(AS_COVisIdx::eTimeline, currentRow));
        return;
    }
    AS_COVisIdxCol levels;
    int first = 0;
    int last = 0;
    bool any = false;
    bool wholeLevels = true;
    const int firstRow = given.GetFirstLayer();
    const bool firstHasRun = given.GetCells().IsCell();
    for (int row = firstRow; row >= 0; row = given.GetNextLayer()) {
        levels.emplace_back(AS_COVisIdx::eTimeline, row);
        // When the first row is selected as a whole, only the rows matter and no frames are worked
        // out, unless forceRows asks for them.
        if (!firstHasRun && !forceRows)
            continue;
        const TL_CellsSelection& cells = given.GetCells();
        int from = 0;
        int to = 0;
        if (cells.IsCell()) {
            from = cells.GetStartCell();
            // Inclusive end: a run from 4 of 3 cells gives 4 to 6.
            to = from + cells.GetNumberOfCells() - 1;
            wholeLevels = false;
        } else {
            const TL_Layer* layer = GetInternalLayer(row);
            const TL_Track* track = layer ? &layer->GetTrack() : nullptr;
            from = track ? track->GetStartFrame() : 0;
            to = track ? from + track->GetNumberOfFrames() - 1 : 0;
            wholeLevels = true;
        }
        // The first range is taken as it is; comparing it with the initial 0 would always pull the
        // start down to 0. Ranges 8 to 12 and 10 to 20 join to 8 to 20.
        first = any ? std::min(first, from) : from;
        last = any ? std::max(last, to) : to;
        any = true;
    }
    if (!firstHasRun && !forceRows) {
        first = last = frame;
        wholeLevels = true;
    }
    std::sort(levels.begin(), levels.end(),
              [](const AS_COVisIdx& a, const AS_COVisIdx& b) { return a.index < b.index; });
    // Whole levels stand for their bars: the frames they span need no keeping.
    if (wholeLevels)
        iterator.SetSelection(levels);
    else
        iterator.SetSelection(levels, fromFrameZero ? 0 : first, last);
    iterator.SetCurrentPos(frame, AS_COVisIdx(AS_COVisIdx::eTimeline, currentRow));
}

// Appends to out, without clearing it, the selected rows in ascending order together with
// descendants as the flags ask. Returns false, with out untouched, when there is no row to give.
bool TL_PallixLayerList::GetSelectedLayerRange(AS_COVisIdxCol& out, bool hiddenChildrenOfLast,
                                               bool currentWhenEmpty, bool noDescendants,
                                               bool allDescendants) const
{
    std::vector<AS_COVisIdx> list;
    TL_Selection walk = m_selection;
    for (int i = walk.GetFirstLayer(); i >= 0; i = walk.GetNextLayer())
        list.emplace_back(AS_COVisIdx::eTimeline, i);
    if (list.empty() && currentWhenEmpty) {
        const AS_COVisIdx current =
            AS_GlobalCellIteratorObservable.GetCurrentLevelIdx(AS_COVisIdx::eTimeline);
        if (current.index >= 0)
            list.push_back(current);
    }
    if (list.empty())
        return false;
    std::sort(list.begin(), list.end(),
              [](const AS_COVisIdx& a, const AS_COVisIdx& b) { return a.index < b.index; });
    const AS_CompositionOrder* order = m_iterator ? m_iterator->GetSPCompositionOrder() : nullptr;
    std::vector<bool> skipped(list.size(), false);
    // Where each selected node stands in the list, to skip it in one step.
    std::map<int, std::size_t> positionOf;
    for (std::size_t k = 0; k < list.size(); ++k)
        positionOf.emplace(list[k].index, k);
    const auto skip = [&](int node) {
        if (const auto it = positionOf.find(node); it != positionOf.end())
            skipped[it->second] = true;
    };
    // Without a composition order nothing counts as an ancestor, so the rows come out as selected,
    // with no descendants added.
    const auto isAncestor = [&](int a, int b) {
        return order && order->IsAncestorOfVisible(AS_COVisIdx(AS_COVisIdx::eTimeline, a),
                                                   AS_COVisIdx(AS_COVisIdx::eTimeline, b));
    };
    const auto collapsed = [&](int e) {
        return order && order->IsCollapsedVisible(AS_COVisIdx(AS_COVisIdx::eTimeline, e));
    };
    // With rows 2, 4 and 7 selected and 2 collapsed over 3 and 4, this gives 2, 3, 4, 7: row 4
    // arrives as a descendant of 2 and is then skipped as a selected row. With noDescendants the
    // same selection gives 2 and 7.
    for (std::size_t k = 0; k < list.size(); ++k) {
        if (skipped[k])
            continue;
        const int e = list[k].index;
        out.push_back(list[k]);
        if (k + 1 == list.size())
            break;
        if (!noDescendants) {
            if (collapsed(e) || allDescendants) {
                const int lastOfList = list.back().index;
                for (int j = e + 1; j <= lastOfList && isAncestor(e, j); ++j) {
                    out.emplace_back(AS_COVisIdx::eTimeline, j);
                    skip(j);
                }
            }
        } else {
            // Selected rows are sorted: its selected descendants follow it.
            for (std::size_t m = k + 1; m < list.size() && isAncestor(e, list[m].index); ++m)
                skipped[m] = true;
        }
    }
    const int b = list.back().index;
    // The last row is handled apart, because its descendants lie beyond the end of the list; here
    // the size of the order is the bound.
    if (!noDescendants && order && !skipped.back()) {
        const int size = order->GetVisibleSize(AS_COVisIdx::eTimeline);
        if (collapsed(b) || allDescendants) {
            for (int j = b + 1; j < size && isAncestor(b, j); ++j)
                out.emplace_back(AS_COVisIdx::eTimeline, j);
        } else if (hiddenChildrenOfLast) {
            // An open last row brings only its direct children that Update marked as not visible,
            // such as the hidden parameter groups of an effect.
            for (int j = b + 1; j < size && isAncestor(b, j); ++j)
                if (!order->IsTimelineVisible(j) && order->IsParentOf(b, j))
                    out.emplace_back(AS_COVisIdx::eTimeline, j);
        }
    }
    return true;
}

// Gives an iterator over one unbroken block of rows with the global iterator's frames. The global
// iterator is not changed, and out is written only on success.
bool TL_PallixLayerList::GetSelectedIterator(AS_CellIterator& out) const
{
    AS_COVisIdxCol levels;
    if (!GetSelectedLayerRange(levels, true, false, false, false) || levels.empty())
        return false;
    const int first = levels.front().index;
    int last = first;
    // Stops at the first gap: levels 2, 3, 4, 7 give the block 2 to 4.
    for (std::size_t k = 1; k < levels.size() && levels[k].index == last + 1; ++k)
        last = levels[k].index;
    AS_CellIterator copy(AS_GlobalCellIteratorObservable);
    copy.SetSelection(AS_COVisIdx::eTimeline, copy.GetTopFrame(), first, copy.GetBottomFrame(), last);
    out = copy;
    return true;
}

// The sign of step sets the direction. With depths 0, 1, 2, 1, going from row 1 by 1 passes the
// deeper row 2 and returns 3. A shallower row means the parent's group has ended, so the result is
// -1.
int TL_PallixLayerList::FindInternalSameLevelLayerIndex(int i, int step) const
{
    const TL_Layer* row = GetInternalLayer(i);
    if (!row)
        return -1;
    for (int j = i + step; j >= 0 && j < GetNumberOfInternalLayers(); j += step) {
        const int depth = m_layers[std::size_t(j)]->GetDepth();
        if (depth < row->GetDepth())
            return -1;
        if (depth == row->GetDepth())
            return j;
    }
    return -1;
}

// Lets an iterator copy work out the first frame, so the program's own selection is not touched by
// the question.
int TL_PallixLayerList::GetSelectionStartFrame() const
{
    AS_CellIterator copy(AS_GlobalCellIteratorObservable);
    SetSelectionOnIterator(m_selection, copy, false, false, false);
    return copy.GetTopFrame();
}

// The global iterator takes the new selection before its observers are called, so they find it
// already in place. They hear of the selection first and of the frame second.
void TL_PallixLayerList::NotifySelectionListeners()
{
    TL_LayerList::NotifySelectionListeners();
    AS_CellIteratorObservable& global = AS_GlobalCellIteratorObservable;
    SetSelectionOnIterator(m_selection, global, false, true, false);
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    data.value = -1;
    global.UpdateAllObserver(this, data);
    // Set only around the eFrameChanged call, as in Update, and cleared right after it.
    m_notifying = true;
    data.kind = AS_CellIteratorObserverData::eFrameChanged;
    global.UpdateAllObserver(this, data);
    m_notifying = false;
}

void TL_PallixLayerList::OnUpdateCellIterator(const AS_CellIteratorObserverData& data)
{
    switch (data.kind) {
    case AS_CellIteratorObserverData::ePositionOrSelectionChanged:
        // Without a current level there is nothing to reflect, so the rows' selection is emptied.
        if (AS_GlobalCellIteratorObservable.GetCurrentLevelPtr())
            ReflectCellIteratorSelection();
        else
            SetInternalSelection(TL_Selection());
        NotifyListeners(0);
        break;
    case AS_CellIteratorObserverData::eFrameChanged:
        // Only marks the rows; unlike a change of selection, it does not call the listeners.
        MarkForUpdate(true);
        break;
    case AS_CellIteratorObserverData::ePlaybackTick:
        break;
    default:
        NotifyListeners(0);
        break;
    }
}

// Reacts to just two things, a change of the composition order and a level lock, which BuildRow
// reads into the row. It marks the rows before notifying, so a listener that calls Update gets
// fresh ones.
void TL_PallixLayerList::OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data)
{
    if (data.subject == AS_DopeSheetUpdateData::eCompositionOrderSubject ||
        data.kind == AS_DopeSheetUpdateData::eLevelLockChanged) {
        MarkForUpdate(true);
        NotifyListeners(0);
    }
}

// Only marks what is out of date, so a burst of changes costs a single rebuild at the next Update.
// Four kinds of change also empty m_rememberedChildren: another current dope sheet, a removed
// level, a drawing about to be removed and a changed composition order.
void TL_PallixLayerList::OnUpdateDopeSheet(const AS_DopeSheetUpdateData& data)
{
    // A notification that names no level could concern any row, so it falls back to a full
    // rebuild.
    const auto markLevel = [this](const AS_DopeSheetLevelObj* level) {
        if (level)
            MarkForUpdate(level->GetLevelId());
        else
            MarkForUpdate(true);
    };
    switch (data.subject) {
    case AS_DopeSheetUpdateData::eSceneSubject:
        MarkForUpdate(true);
        if (data.kind == AS_DopeSheetUpdateData::eCurrentDopeSheetChanged)
            m_rememberedChildren.clear();
        break;
    case AS_DopeSheetUpdateData::eLevelSubject:
        if (data.kind == AS_DopeSheetUpdateData::eLevelRemoved) {
            MarkForUpdate(true);
            m_rememberedChildren.clear();
        } else if (data.level) {
            MarkForUpdate(data.level->GetLevelId());
        } else {
            // A change to several levels comes as a list of ids; an empty list marks nothing.
            for (DopeSheetLevelId id : data.levelIds)
                MarkForUpdate(id);
        }
        break;
    case AS_DopeSheetUpdateData::eDrawingSubject:
        markLevel(data.level);
        if (data.kind == AS_DopeSheetUpdateData::eDrawingAboutToBeRemoved)
            m_rememberedChildren.clear();
        break;
    case AS_DopeSheetUpdateData::eTimingSubject: {
        // A copy, since data is const and walking the levels moves the iterator.
        AS_CellIterator selected(data.cellIterator);
        for (bool more = selected.FirstLevel(); more; more = selected.NextLevel())
            if (AS_DopeSheetLevelObj* level = selected.GetCurrentLevelPtr())
                MarkForUpdate(level->GetLevelId());
        break;
    }
    case AS_DopeSheetUpdateData::eCompositionOrderSubject:
        MarkForUpdate(true);
        if (data.kind == AS_DopeSheetUpdateData::eCompositionOrderChanged)
            m_rememberedChildren.clear();
        break;
    case AS_DopeSheetUpdateData::eScenePlanningSubject:
        markLevel(data.level);
        break;
    default:
        // A subject not handled above gives no hint of which rows it touches, so all are marked.
        MarkForUpdate(true);
        break;
    }
}
