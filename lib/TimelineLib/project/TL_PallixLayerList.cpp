/*
 * Keeps the timeline's rows as a flat list in tree order, where a row's descendants are the deeper
 * rows directly after it, and works out selections and frame spans from that list. Two numberings
 * meet here: m_layers holds the internal rows, and m_visibleRows gives the internal index of each
 * visible row. The panes pass visible rows, which InternalIndex translates, while m_selection is
 * held in internal rows. GetSelection and SetSelection convert between the two, so a row that is
 * not visible can still be selected. The span methods differ in the rows they walk: visible,
 * selected, one branch or drawn content.
 */
#include "TL_PallixLayerList.h"

#include "AS_CellIteratorObservable.h"
#include "AS_PegLevelBase.h"
#include "TL_CameraLayer.h"
#include "TL_FrameTypeCursor.h"
#include "TL_Layer.h"
#include "TL_PegLayer.h"
#include "TL_SoundLayer.h"

#include <algorithm>
#include <climits>

TL_PallixLayerList::~TL_PallixLayerList()
{
    // The outside connections go first and the rows last, while the members those steps use still
    // exist.
    UnlinkColorPicker();
    Disconnect();
    ClearVector();
}

bool TL_PallixLayerList::NextLevel()
{
    return Step(true);
}

bool TL_PallixLayerList::PreviousLevel()
{
    return Step(false);
}

// An index outside the visible rows becomes -1 and then null, so callers must test the result.
TL_Layer* TL_PallixLayerList::GetLayer(int row)
{
    return GetInternalLayer(InternalIndex(row));
}

TL_Layer* TL_PallixLayerList::GetInternalLayer(int i) const
{
    return i >= 0 && i < GetNumberOfInternalLayers() ? m_layers[std::size_t(i)] : nullptr;
}

// The list owns its rows, so pointers handed out earlier dangle after this. m_visibleRows and
// m_selection keep their old indexes and have to be refilled before they are used with the rows
// again.
void TL_PallixLayerList::ClearVector()
{
    for (TL_Layer* layer : m_layers)
        delete layer;
    m_layers.clear();
}

int TL_PallixLayerList::InternalIndex(int row) const
{
    return row >= 0 && row < GetNumberOfLayers() ? m_visibleRows[std::size_t(row)] : -1;
}

// i must be a valid internal row. With depths 0, 1, 2, 1, 0, row 1 ends at 3 and row 0 at 4; a row
// without descendants gives i + 1.
int TL_PallixLayerList::EndOfDescendants(int i) const
{
    const int depth = m_layers[std::size_t(i)]->GetDepth();
    int j = i + 1;
    while (j < GetNumberOfInternalLayers() && m_layers[std::size_t(j)]->GetDepth() > depth)
        ++j;
    return j;
}

// Inverts m_visibleRows: with five internal rows and visible rows {0, 1, 4} the result is {0, 1,
// -1, -1, 2}.
std::vector<int> TL_PallixLayerList::VisibleRowsOfInternal() const
{
    std::vector<int> visible(m_layers.size(), -1);
    for (std::size_t v = 0; v < m_visibleRows.size(); ++v)
        visible[std::size_t(m_visibleRows[v])] = int(v);
    return visible;
}

// Selected rows that are not visible are left out, so handing the result back to SetSelection can
// lose part of the selection.
TL_Selection TL_PallixLayerList::GetSelection() const
{
    const std::vector<int> visibleOf = VisibleRowsOfInternal();
    auto visibleRow = [&](int i) {
        return i >= 0 && i < int(visibleOf.size()) ? visibleOf[std::size_t(i)] : -1;
    };
    TL_Selection visible;
    // The walk keeps its position inside the selection object, so a copy is walked and m_selection
    // stays untouched.
    TL_Selection member = m_selection;
    for (int i = member.GetFirstLayer(); i >= 0; i = member.GetNextLayer())
        if (visibleRow(i) >= 0)
            visible.AddLayer(visibleRow(i), member.GetCells());
    if (visibleRow(m_selection.GetCurrentSelectedLayer()) >= 0)
        visible.SetCurrentSelectedLayer(visibleRow(m_selection.GetCurrentSelectedLayer()));
    return visible;
}

void TL_PallixLayerList::SetSelection(const TL_Selection& selection)
{
    TL_Selection internal;
    TL_Selection given = selection;
    const int first = given.GetFirstLayer();
    for (int row = first; row >= 0; row = given.GetNextLayer()) {
        const int i = InternalIndex(row);
        if (i >= 0)
            internal.AddLayer(i, given.GetCells());
    }
    // The first row of the walk becomes the current one, whatever current row the given selection
    // carried.
    if (first >= 0)
        internal.SetCurrentSelectedLayer(InternalIndex(first));
    SetInternalSelection(internal);
}

// Each row holds its own current and selected flags, refreshed here for all rows, including those
// now deselected. No listener is told; that is left to the caller.
void TL_PallixLayerList::SetInternalSelection(const TL_Selection& selection)
{
    m_selection = selection;
    for (int i = 0; i < GetNumberOfInternalLayers(); ++i) {
        m_layers[std::size_t(i)]->SetCurrentMode(i == m_selection.GetCurrentSelectedLayer());
        m_layers[std::size_t(i)]->SetSelectedMode(m_selection.IsLayerIncluded(i));
    }
}

bool TL_PallixLayerList::ChildIsSelected(int row) const
{
    const int i = InternalIndex(row);
    if (i < 0)
        return false;
    const int end = EndOfDescendants(i);
    const std::vector<int> visibleOf = VisibleRowsOfInternal();
    // Visible rows being in tree order, a visible descendant has a number above `row` and fails
    // the test, while a hidden one has -1 and passes. Only a selected descendant that is out of
    // sight counts.
    for (int j = i + 1; j < end; ++j)
        if (m_selection.IsLayerIncluded(j) && visibleOf[std::size_t(j)] <= row)
            return true;
    return false;
}

void TL_PallixLayerList::SetSelectionWithChilds(const TL_Selection& selection)
{
    SetSelection(selection);
    TL_Selection copy = m_selection;
    AddChildsToSelection(copy);
    // Stored directly, not through SetInternalSelection: the rows' selected flags still cover just
    // the rows given, while m_selection also holds their descendants.
    m_selection = copy;
}

void TL_PallixLayerList::AddChildsToSelection(TL_Selection& selection) const
{
    // One copy grows while another is walked, so added rows do not disturb the walk. Descendants
    // already included are skipped and keep their chosen cells.
    TL_Selection copy = selection;
    TL_Selection walk = selection;
    for (int r = walk.GetFirstLayer(); r >= 0; r = walk.GetNextLayer()) {
        if (r >= GetNumberOfInternalLayers())
            continue;
        const int end = EndOfDescendants(r);
        for (int j = r + 1; j < end; ++j)
            if (!copy.IsLayerIncluded(j))
                copy.AddLayer(j);
    }
    selection = copy;
}

int TL_PallixLayerList::GetNumberOfFrames(bool withGhost) const
{
    int frames = 0;
    for (int i : m_visibleRows)
        frames = std::max(frames, m_layers[std::size_t(i)]->GetMaximumFrame(withGhost) + 1);
    // GetMaximumFrame is a zero-based index, hence the + 1: a last frame of 23 makes 24 frames.
    return frames;
}

// Measures from the earliest to the latest selected frame, gaps included: runs 5 to 9 and 20 to 24
// give 20. Rows without chosen cells count with their whole bar.
int TL_PallixLayerList::GetSelectionNumberOfFrames() const
{
    long long first = LLONG_MAX;
    long long last = LLONG_MIN;
    TL_Selection member = m_selection;
    for (int i = member.GetFirstLayer(); i >= 0; i = member.GetNextLayer()) {
        const TL_Layer* layer = GetInternalLayer(i);
        if (!layer)
            continue;
        const TL_Track& track = layer->GetTrack();
        const TL_CellsSelection& cells = member.GetCells();
        if (cells.IsCell()) {
            // Runs hold scene frames, as everywhere else.
            const long long start = cells.GetStartCell();
            first = std::min(first, start);
            last = std::max(last, start + cells.GetNumberOfCells() - 1);
        } else if (track.GetNumberOfFrames() > 0) {
            first = std::min(first, (long long)track.GetStartFrame());
            last = std::max(last, (long long)track.GetStartFrame() + track.GetNumberOfFrames() - 1);
        }
    }
    // With nothing measured the two limits are still crossed, which gives 0.
    return first > last ? 0 : int(last - first + 1);
}

int TL_PallixLayerList::GetChildsStartFrame(int row) const
{
    const int i = InternalIndex(row);
    if (i < 0)
        return 0;
    const int end = EndOfDescendants(i);
    bool found = false;
    int first = 0;
    for (int j = i; j < end; ++j) {
        const TL_Track& track = m_layers[std::size_t(j)]->GetTrack();
        if (track.GetNumberOfFrames() <= 0)
            continue;
        // The first bar found replaces the initial 0, which would otherwise win every minimum:
        // starts 12 and 8 give 8.
        first = found ? std::min(first, track.GetStartFrame()) : track.GetStartFrame();
        found = true;
    }
    return first;
}

int TL_PallixLayerList::GetChildsEndFrame(int row) const
{
    const int i = InternalIndex(row);
    if (i < 0)
        return 0;
    const int end = EndOfDescendants(i);
    const TL_Track& own = m_layers[std::size_t(i)]->GetTrack();
    // The row's own bar seeds the result even when it has no frames: start 10 with none gives 9.
    // Descendants without frames are skipped.
    int last = own.GetStartFrame() + own.GetNumberOfFrames() - 1;
    for (int j = i + 1; j < end; ++j) {
        const TL_Track& track = m_layers[std::size_t(j)]->GetTrack();
        if (track.GetNumberOfFrames() > 0)
            last = std::max(last, track.GetStartFrame() + track.GetNumberOfFrames() - 1);
    }
    return last;
}

namespace {

// Rows of drawn content: shown, and neither camera, peg nor sound.
bool TL_IsContentRow(const TL_Layer* layer)
{
    return layer && layer->IsShown() && !dynamic_cast<const TL_CameraLayer*>(layer) &&
           !dynamic_cast<const TL_PegLayer*>(layer) && !dynamic_cast<const TL_SoundLayer*>(layer);
}

} // namespace

// Walks the internal rows, so content inside a collapsed branch counts too; 0 when no content row
// has frames.
int TL_PallixLayerList::GetEffectiveStartFrame() const
{
    bool found = false;
    int first = 0;
    for (const TL_Layer* layer : m_layers)
        if (TL_IsContentRow(layer) && layer->GetTrack().GetNumberOfFrames() > 0) {
            first = found ? std::min(first, layer->GetTrack().GetStartFrame())
                          : layer->GetTrack().GetStartFrame();
            found = true;
        }
    return first;
}

int TL_PallixLayerList::GetEffectiveNumberOfFrames(bool withGhost) const
{
    int end = 0;
    for (const TL_Layer* layer : m_layers)
        if (TL_IsContentRow(layer))
            end = std::max(end, layer->GetMaximumFrame(withGhost) + 1);
    // Ghost frames can move the end only, as the start comes from the tracks: content on frames 10
    // to 33 gives 34 - 10 = 24.
    return end - GetEffectiveStartFrame();
}

int TL_PallixLayerList::GetEffectiveExposureStartFrame() const
{
    bool found = false;
    int first = 0;
    for (const TL_Layer* layer : m_layers) {
        if (!TL_IsContentRow(layer) || layer->GetTrack().GetNumberOfFrames() <= 0)
            continue;
        const int start = layer->GetTrack().GetExposureStartFrame();
        first = found ? std::min(first, start) : start;
        found = true;
    }
    return first;
}

int TL_PallixLayerList::GetEffectiveExposureNumberOfFrames(bool) const
{
    const int first = GetEffectiveExposureStartFrame();
    int last = 0;
    for (const TL_Layer* layer : m_layers) {
        if (!TL_IsContentRow(layer))
            continue;
        const TL_Track& track = layer->GetTrack();
        last = std::max(last, track.GetExposureStartFrame() + track.GetExposureNumberOfFrames() - 1);
    }
    // Here `last` is the final frame itself, not one past it: exposure from 5 to 14 gives 10.
    return last - first + 1;
}

void TL_PallixLayerList::FillPegFrameSymbols(TL_Track& track, AS_CompositionOrder* order,
                                             AS_PegLevelBase* peg, int firstSlot)
{
    if (!peg || firstSlot < 0)
        return;
    TL_FrameTypeCursor3D motion(peg->GetPegMotionPath(), 0);
    TL_FrameTypeCursor2D rotation(peg->GetPegRotationAngle(), 0);
    TL_FrameTypeCursor2D skew(peg->GetPegSkewingAngle(), 0);
    TL_FrameTypeCursor2D scaleEW(peg->GetPegScaleEW(), 0);
    TL_FrameTypeCursor2D scaleNS(peg->GetPegScaleNS(), 0);
    TL_FrameTypeChildPegCursor children(order, peg);
    // The cursors start at frame 0 whatever firstSlot is, and each must advance exactly once per
    // slot to stay in step. With firstSlot 3, slot 5 shows frame 2.
    for (int i = firstSlot; i < track.GetNumberOfFrames(); ++i) {
        const TL_PegSymbol::FrameType m = motion.NextSymbol();
        // Rotation and skew share one part of the glyph, as do the two scales below; the higher
        // FrameType value wins, so the enum's order matters.
        const TL_PegSymbol::FrameType r = std::max(rotation.NextSymbol(), skew.NextSymbol());
        const TL_PegSymbol::FrameType s = std::max(scaleEW.NextSymbol(), scaleNS.NextSymbol());
        track.SetFrameSymbol(i, TL_PegLayer::GetKeyFrameSymbol(m, r, s, children.NextSymbol()));
    }
}
