/*
 * Keeps a drawing element's timing as a list of cells, one per frame, each holding a drawing id or
 * -1, while the drawings live in shared data reached through GetCommon. Drawing, hit testing and
 * naming go from the frame to its cell's id and on to the shared record, whose drawing object may
 * be absent. Runs of equal ids form exposures, which the timing and deletion methods measure,
 * stretch or close up. Frames past the end read as empty, and the methods that set ids grow the
 * list first. Storing and loading must keep the same field order.
 */
#include "AS_DrawingLevelObj.h"

#include "CGraphicOps.h"
#include "CPersistentStore.h"
#include "DD_DropMode.h"
#include "GR_DrawingObj.h"
#include "VS_RGBA.h"

#include <algorithm>
#include <climits>
#include <memory>

namespace {
// Outlines are drawn in colour reference 0, black.
const VS_RGBA kOutlineColour(0, 0, 0, 255);
// From this version on the placement comes before the cells.
constexpr int kFirstVersionWithPlacementFirst = 32;
} // namespace

AS_DrawingLevelObj::AS_DrawingLevelObj(AS_CommonDrawingLevel* common, const DopeSheetLevelId& id,
                                       const AS_DopeSheetLevelType& type)
    : AS_BaseLevelElement(common, id, type)
{
}

AS_DrawingLevelObj::AS_DrawingLevelObj(AS_CommonDrawingLevel* common, const DopeSheetLevelId& id,
                                       const AS_DopeSheetLevelType& type, AS_CommonPegLevel* pegSource)
    : AS_BaseLevelElement(common, id, type, pegSource)
{
}

// ---- stream

void AS_DrawingLevelObj::StoreOwnPart(CPersistentStore& store) const
{
    PropertyStore(store);
    store << m_cells;
}

void AS_DrawingLevelObj::LoadOwnPart(CPersistentStore& store)
{
    // StoreOwnPart writes the placement and then the cells, which is the order read here; older
    // stores have the cells first.
    if (store.GetFileVersion() >= kFirstVersionWithPlacementFirst) {
        PropertyLoad(store, false, true);
        store >> m_cells;
        return;
    }
    store >> m_cells;
    // Older stores keep a level type between the cells and the placement. It is read only to move
    // past it, since the element got its type from the constructor.
    int levelType = 0;
    store >> levelType;
    PropertyLoad(store, false, true);
}

void AS_DrawingLevelObj::Store(CPersistentStore& store) const
{
    AS_BaseLevelElement::Store(store);
    StoreOwnPart(store);
}

void AS_DrawingLevelObj::Load(CPersistentStore& store)
{
    // Kept after loading, because SetDrawingFromDataStore later reads drawings with these
    // palettes.
    m_palettes = store.GetPalettes();
    m_scene = store.GetDopeSheetId();
    if (store.IsEarlyLayout57()) {
        // The level body alone: nothing else was written yet.
        AS_ClonableLevel::Load(store);
        return;
    }
    AS_BaseLevelElement::Load(store);
    LoadOwnPart(store);
    GetCommon()->SetCreator();
}

void AS_DrawingLevelObj::StoreWithoutCommon(CPersistentStore& store) const
{
    AS_BaseLevelElement::StoreWithoutCommon(store);
    StoreOwnPart(store);
}

void AS_DrawingLevelObj::LoadWithoutCommon(CPersistentStore& store)
{
    // Unlike Load, this leaves m_palettes and m_scene as they were.
    AS_BaseLevelElement::LoadWithoutCommon(store);
    LoadOwnPart(store);
}

// ---- level

void AS_DrawingLevelObj::ClearModifiedFlag(bool flag)
{
    if (GetCommon())
        GetCommon()->ClearModifiedFlag(flag);
    AS_BaseLevelElement::ClearModifiedFlag(flag);
}

// Answers 0 both for a filled cell at frame 0 and for no filled cell at all; a caller that must
// tell the two apart tests the cell itself, as Range does.
long AS_DrawingLevelObj::FirstFrame() const
{
    for (std::size_t i = 0; i < m_cells.size(); ++i)
        if (!m_cells[i].IsEmpty())
            return static_cast<long>(i);
    return 0;
}

long AS_DrawingLevelObj::LastFrame() const
{
    for (std::size_t i = m_cells.size(); i > 0; --i)
        if (!m_cells[i - 1].IsEmpty())
            return static_cast<long>(i - 1);
    return 0;
}

long AS_DrawingLevelObj::Range() const
{
    const long first = FirstFrame();
    // If the cell FirstFrame names is empty, no cell is filled. Otherwise gaps count too: with
    // cells - A A - B - the first is 1 and the last 4, which gives a range of 4.
    if (m_cells.empty() || m_cells[static_cast<std::size_t>(first)].IsEmpty())
        return 0;
    return LastFrame() - first + 1;
}

bool AS_DrawingLevelObj::IsEmpty(long first, long last)
{
    // Both ends are cut to the list, so a large last costs nothing. Without cells, end is -1, the
    // loop does not run and the answer is true. A cell counts only when its id leads to a drawing
    // record.
    const long end = std::min<long>(last, static_cast<long>(m_cells.size()) - 1);
    for (long frame = std::max(first, 0L); frame <= end; ++frame)
        if (GetDrawing(static_cast<unsigned int>(frame)))
            return false;
    return true;
}

long AS_DrawingLevelObj::ComputeMaxRange() const
{
    // One cell and no cells both give 0; StoredCellCount tells them apart.
    return m_cells.empty() ? 0 : static_cast<long>(m_cells.size()) - 1;
}

void AS_DrawingLevelObj::SetRootDir(const PL_FileSpec& folder)
{
    AS_BaseLevelElement::SetRootDir(folder);
    if (GetCommon())
        GetCommon()->SetRoot(folder);
}

UT_String AS_DrawingLevelObj::GetExtension() const
{
    return GetCommon() ? GetCommon()->GetExtension() : UT_String();
}

UT_String AS_DrawingLevelObj::GetSubDir() const
{
    return GetCommon() ? GetCommon()->GetSubDir() : UT_String();
}

void AS_DrawingLevelObj::Draw(CGraphicOps& ops, int frame)
{
    // The sign is tested before the cast, since a negative frame would turn into a huge unsigned
    // one.
    AS_DopeSheetDrawingObj* record = frame < 0 ? nullptr : GetDrawing(static_cast<unsigned int>(frame));
    GR_DrawingObj* drawing = record ? record->GetDrawingObj() : nullptr;
    if (!drawing)
        return;
    if (ops.m_outlineMode)
        drawing->DrawOutline(ops, kOutlineColour);
    else
        drawing->Draw(ops);
}

void AS_DrawingLevelObj::PurgeForDelete()
{
    // Clones use the same shared data, so the drawings must stay loaded while another holder
    // remains.
    if (GetCommon() && GetCommon()->GetShareCount() == 1)
        GetCommon()->PurgeForDelete();
}

void AS_DrawingLevelObj::DeleteAllFiles()
{
    if (GetCommon())
        GetCommon()->DeleteAllDrawingFiles();
}

void AS_DrawingLevelObj::CloneData(AS_DopeSheetLevelObj* other) const
{
    if (auto* level = dynamic_cast<AS_DrawingLevelObj*>(other)) {
        AS_BaseLevelElement::CloneData(level);
        // Cells are copied as ids, which the other element looks up in its own shared data. A
        // duplicate on new shared data therefore needs the drawings copied as well, as MakeCopy
        // does.
        level->m_cells = m_cells;
    }
}

bool AS_DrawingLevelObj::IsIntersecting(int frame, const GR_BezierPath2d& path) const
{
    AS_DopeSheetDrawingObj* record = frame < 0 ? nullptr : GetDrawing(static_cast<unsigned int>(frame));
    const GR_DrawingObj* drawing = record ? record->GetDrawingObj() : nullptr;
    return drawing && drawing->IsIntersecting(path);
}

GR_Box2d AS_DrawingLevelObj::GetBBox(int frame) const
{
    AS_DopeSheetDrawingObj* record = frame < 0 ? nullptr : GetDrawing(static_cast<unsigned int>(frame));
    const GR_DrawingObj* drawing = record ? record->GetDrawingObj() : nullptr;
    return drawing ? drawing->GetWorldBBox() : GR_Box2d();
}

// ---- cells

void AS_DrawingLevelObj::ExtendCells(std::size_t size)
{
    // Only ever grows the list, so cells beyond the requested size are kept.
    if (m_cells.size() < size)
        m_cells.resize(size);
}

DopeSheetDrawingId AS_DrawingLevelObj::GetCellDrawingId(unsigned int frame) const
{
    return frame < m_cells.size() ? m_cells[frame].GetDrawingId() : DopeSheetDrawingId(-1);
}

void AS_DrawingLevelObj::SetCellDrawingId(DopeSheetDrawingId id, unsigned int frame)
{
    SetCellDrawingId(id, frame, 1);
}

void AS_DrawingLevelObj::SetCellDrawingId(DopeSheetDrawingId id, unsigned int frame, unsigned int count)
{
    // The sum is made in std::size_t so that, where that type is wider, a frame near the top of
    // unsigned int does not wrap.
    ExtendCells(std::size_t(frame) + count);
    for (unsigned int i = 0; i < count; ++i)
        m_cells[std::size_t(frame) + i].SetDrawingId(id);
}

UT_String AS_DrawingLevelObj::GetCellAnnotation(int frame) const
{
    if (frame < 0 || static_cast<std::size_t>(frame) >= m_cells.size())
        return UT_String();
    return m_cells[static_cast<std::size_t>(frame)].GetAnnotation();
}

void AS_DrawingLevelObj::SetCellAnnotation(int frame, const UT_String& annotation)
{
    if (frame >= 0 && static_cast<std::size_t>(frame) < m_cells.size())
        m_cells[static_cast<std::size_t>(frame)].SetAnnotation(annotation);
}

void AS_DrawingLevelObj::StoreCell(CPersistentStore& store, unsigned int frame) const
{
    store << (frame < m_cells.size() ? m_cells[frame] : CDopeSheetCellObj());
}

void AS_DrawingLevelObj::LoadCell(CPersistentStore& store, unsigned int frame)
{
    // Read into a local first: if the store throws, the cell list is still unchanged.
    CDopeSheetCellObj cell;
    store >> cell;
    ExtendCells(std::size_t(frame) + 1);
    m_cells[frame] = cell;
}

void AS_DrawingLevelObj::CreateCells(int frame, bool insert, int count)
{
    if (frame < 0 || count <= 0)
        return;
    const auto at = static_cast<std::size_t>(frame);
    const auto n = static_cast<std::size_t>(count);
    // The insertion point below must not lie past the end, so a shorter list is filled up with
    // empty cells first.
    if (m_cells.size() < at)
        m_cells.resize(at + 1);
    if (insert) {
        m_cells.insert(m_cells.begin() + static_cast<std::ptrdiff_t>(at), n, CDopeSheetCellObj());
    } else if (at + n <= m_cells.size()) {
        std::fill_n(m_cells.begin() + static_cast<std::ptrdiff_t>(at), n, CDopeSheetCellObj());
    } else {
        // Cutting back before growing drops the old cells from this point on. With 5 cells, frame
        // 3 and count 4, the list shrinks to 3 and grows to 7, so old cells 3 and 4 become empty;
        // growing alone would keep them.
        m_cells.resize(at);
        m_cells.resize(at + n);
    }
}

void AS_DrawingLevelObj::DeleteCellRange(int frame, int count, const DD_DropMode& mode, bool withPeg)
{
    if (mode.m_drawingTiming && frame >= 0 && count > 0 && static_cast<std::size_t>(frame) < m_cells.size()) {
        const auto first = m_cells.begin() + frame;
        // The range is cut at the end of the list: with 10 cells, frame 8 and count 5, only cells
        // 8 and 9 are touched.
        const auto last =
            first + std::min<std::size_t>(std::size_t(count), m_cells.size() - std::size_t(frame));
        if (mode.m_removeMode == DD_DropMode::kRemoveAndClose)
            m_cells.erase(first, last);
        else
            std::fill(first, last, CDopeSheetCellObj());
    }
    if (withPeg)
        DeletePegCells(frame, count, mode, 0);
}

void AS_DrawingLevelObj::DeleteCells(int frame, int count, const DD_DropMode& mode)
{
    DeleteCellRange(frame, count, mode, mode.IsAnyPegFunction());
}

void AS_DrawingLevelObj::DeleteCells(int frame, int count, const DD_DropMode& mode, int target)
{
    // True when cells are cleared in place, false when the range is taken out and the later cells
    // move up.
    const bool removes = mode.m_removeMode != DD_DropMode::kRemoveAndClose;
    // Cells left alone: at most the peg keys go.
    if (!mode.m_drawingTiming || mode.m_removeMode == DD_DropMode::kReflectedClear) {
        if (removes && mode.IsAnyPegFunction())
            DeletePegCells(frame, count, mode, target);
        return;
    }
    // The hold is worked out before anything is cleared, because GetNumberFrameToRemove reads the
    // ids inside the range.
    DopeSheetDrawingId held = -1;
    int holdLength = 0;
    if (removes && frame >= 1 && mode.m_autoExtendExposure) {
        held = GetCellDrawingId(static_cast<unsigned int>(frame - 1));
        if (held != -1)
            holdLength = mode.m_keyFrameMode ? GetNumberFrameToRemove(frame, count, target) : count;
    }
    // Peg cells are left out here, because DeleteCellRange would pass 0 as their target; they
    // follow below with the real one.
    DeleteCellRange(frame, count, mode, false);
    // The hold can be longer than count and so overwrite cells after the cleared range, up to the
    // end of the exposure that was cut.
    if (holdLength > 0)
        SetCellDrawingId(held, static_cast<unsigned int>(frame), static_cast<unsigned int>(holdLength));
    if (mode.IsAnyPegFunction())
        DeletePegCells(frame, count, mode, target);
}

// Tells beforehand how many frames DeleteCells would cover, under the same hold conditions. It
// reads the current cells, so it has to be asked before the deletion.
int AS_DrawingLevelObj::ComputeDeleteCellsRange(int frame, int count, const DD_DropMode& mode, int target)
{
    if (mode.m_removeMode != DD_DropMode::kRemoveAndClose && frame >= 1 && mode.m_autoExtendExposure &&
        mode.m_keyFrameMode)
        return GetNumberFrameToRemove(frame, count, target);
    return count;
}

void AS_DrawingLevelObj::DropEmptyCellsFrom(long count)
{
    const std::size_t keep = static_cast<std::size_t>(std::max(0L, count));
    // Stops at the first filled cell from the end, so empty cells between drawings keep their
    // place.
    while (m_cells.size() > keep && m_cells.back().IsEmpty())
        m_cells.pop_back();
}

void AS_DrawingLevelObj::EmptyCells(unsigned int frame, unsigned int count, bool withPeg)
{
    // Values above INT_MAX would become negative as int and make DeleteCellRange skip the cells.
    const auto clamp = [](unsigned int v) { return static_cast<int>(std::min<unsigned int>(v, INT_MAX)); };
    DeleteCellRange(clamp(frame), clamp(count), DD_DropMode(), withPeg);
}

// Extends count to the end of the exposure in which the range ends. With cells A A B B B B C C,
// frame 2, count 2 and no target, the last removed cell is B and two more B follow, so the answer
// is 4. With target 5 the extension stops before frame 5 and the answer is 3.
int AS_DrawingLevelObj::GetNumberFrameToRemove(int frame, int count, int target) const
{
    // Frames outside the list read as -1, which ends the run loops below. The long long argument
    // keeps sums near INT_MAX from overflowing.
    const auto idAt = [this](long long f) {
        return f < 0 || f > UINT_MAX ? DopeSheetDrawingId(-1)
                                     : GetCellDrawingId(static_cast<unsigned int>(f));
    };
    long long to = target;
    long long targetRun = 0;
    if (target < 0) {
        // Without a target, the largest int stands for one beyond the cells, so it does not limit
        // the extension.
        to = INT_MAX;
    } else {
        const long long last = to + count - 1;
        const DopeSheetDrawingId shown = idAt(last);
        // Length of the target range together with the rest of the exposure in which it ends.
        targetRun = count;
        if (shown != -1)
            for (long long f = last + 1; idAt(f) == shown; ++f)
                ++targetRun;
    }
    // With no drawing just before the range, nothing can be held into it.
    if (idAt(frame - 1LL) == -1)
        return count;
    // No extension when the target range, with its run, overlaps or touches the removed frames. In
    // the cells above, frame 6 with count 2 and target 2 has a target run of 4 (frames 2 to 5),
    // and 6 <= 2 + 4 holds, so count is returned.
    if (to < frame + static_cast<long long>(count) && frame <= to + targetRun)
        return count;
    const DopeSheetDrawingId held = idAt(frame + static_cast<long long>(count) - 1);
    if (held == -1)
        return count;
    int n = count;
    // A target behind the range does not limit the run; one ahead of it does.
    for (long long f = frame + static_cast<long long>(count); idAt(f) == held && (to < frame || to > f); ++f)
        ++n;
    return n;
}

// Gives the length of the run at frame and moves frame to its start. For cells A A A - - B, frame
// 1 becomes 0 with length 3, and frame 3 stays with length 2. A frame outside the list is left
// alone and answers 1.
int AS_DrawingLevelObj::GetCurrentExposure(int& frame)
{
    const auto size = static_cast<long long>(m_cells.size());
    if (frame < 0 || frame >= size)
        return 1;
    long long start = frame;
    const DopeSheetDrawingId id = m_cells[static_cast<std::size_t>(start)].GetDrawingId();
    // Empty runs are not followed backwards; they are measured from the asked frame on.
    if (id != -1)
        while (start > 0 && m_cells[static_cast<std::size_t>(start - 1)].GetDrawingId() == id)
            --start;
    long long end = start;
    while (end < size && m_cells[static_cast<std::size_t>(end)].GetDrawingId() == id)
        ++end;
    // An empty run reaching the end of the list has no drawing to close it, so it is counted one
    // frame at a time.
    if (end == size && id == -1)
        return 1;
    frame = static_cast<int>(start);
    return static_cast<int>(end - start);
}

// Appends the lengths of the runs touching first to last and returns the frame after the last one,
// which may lie beyond last. For cells A A A - - B with first 1 and last 3, it appends 3 and 2 and
// returns 5. The loop ends because an exposure is never shorter than 1.
int AS_DrawingLevelObj::GetRangeTiming(const int& first, const int& last, std::vector<int>& lengths)
{
    int frame = first;
    while (frame >= 0 && static_cast<std::size_t>(frame) < m_cells.size() && frame <= last) {
        const int length = GetCurrentExposure(frame);
        lengths.push_back(length);
        frame += length;
    }
    return frame;
}

// Gives each exposure met in the range the same length, leaving empty cells as they are. For cells
// A A B B B -, frame 1, count 3 and length 1, it starts at 0 with 4 frames left, cuts A to one
// cell and B to one, and leaves A B - with first 0 and end 2. Both results stay -1 when nothing is
// done.
void AS_DrawingLevelObj::SetTiming(unsigned int frame, int count, int length, int& first, int& end)
{
    first = end = -1;
    // An exposure is one frame long at least.
    if (frame >= m_cells.size() || length < 1)
        return;
    std::size_t at = frame;
    long long left = count;
    // Starting inside an exposure moves back to its first cell; each step adds a frame to left so
    // that the range still ends at the same place.
    if (const DopeSheetDrawingId id = m_cells[at].GetDrawingId(); id != -1) {
        while (at > 0 && m_cells[at - 1].GetDrawingId() == id) {
            --at;
            ++left;
        }
    }
    first = static_cast<int>(at);
    const auto wanted = static_cast<std::size_t>(length);
    while (left >= 1 && at < m_cells.size()) {
        const DopeSheetDrawingId id = m_cells[at].GetDrawingId();
        if (id == -1) {
            ++at;
            --left;
            continue;
        }
        std::size_t run = 1;
        while (at + run < m_cells.size() && m_cells[at + run].GetDrawingId() == id)
            ++run;
        // Counted in old frames, before the run is resized. An exposure only partly inside the
        // range is still retimed whole, which can take left below zero.
        left -= static_cast<long long>(run);
        const auto runEnd = m_cells.begin() + static_cast<std::ptrdiff_t>(at + run);
        // Cells are removed or added at the end of the run, so its first cells keep their notes.
        if (run > wanted)
            m_cells.erase(runEnd - static_cast<std::ptrdiff_t>(run - wanted), runEnd);
        else if (run < wanted)
            m_cells.insert(runEnd, wanted - run, CDopeSheetCellObj(id));
        // The run is now exactly this long, so this is the first cell after it.
        at += wanted;
    }
    end = static_cast<int>(std::min<std::size_t>(at, INT_MAX));
}

// ---- drawings

AS_CommonDrawingLevel* AS_DrawingLevelObj::GetCommon() const
{
    // The cast is unchecked and relies on the constructors, which take only drawing data.
    return static_cast<AS_CommonDrawingLevel*>(AS_ClonableLevel::GetCommon());
}

// The argument type chooses the lookup: unsigned int is a frame, DopeSheetDrawingId a drawing.
AS_DopeSheetDrawingObj* AS_DrawingLevelObj::GetDrawing(unsigned int frame) const
{
    const DopeSheetDrawingId id = GetCellDrawingId(frame);
    return id == -1 ? nullptr : GetDrawing(id);
}

AS_DopeSheetDrawingObj* AS_DrawingLevelObj::GetDrawing(DopeSheetDrawingId id) const
{
    return GetCommon() ? GetCommon()->GetDrawing(id) : nullptr;
}

AS_DopeSheetDrawingObj* AS_DrawingLevelObj::GetDrawing(const UT_String& suffix) const
{
    return GetCommon() ? GetCommon()->GetDrawing(suffix) : nullptr;
}

DopeSheetDrawingId AS_DrawingLevelObj::FindDrawing(const UT_String& suffix)
{
    const AS_DopeSheetDrawingObj* drawing = GetDrawing(suffix);
    return drawing ? drawing->GetDrawingId() : DopeSheetDrawingId(-1);
}

UT_String AS_DrawingLevelObj::GetNextDrawingName() const
{
    return GetCommon()->GetNextDrawingName();
}

AS_DopeSheetDrawingObj* AS_DrawingLevelObj::CreateDopeSheetDrawingObj(const UT_String& suffix)
{
    // The shared data owns the new record, so clones can use it at once; no cell names it until an
    // id is set.
    AS_DopeSheetDrawingObj* drawing = GetCommon()->CreateDrawing();
    drawing->SetNameSuffix(suffix);
    return drawing;
}

AS_DopeSheetDrawingObj* AS_DrawingLevelObj::CreateDopeSheetDrawingObj()
{
    return CreateDopeSheetDrawingObj(GetNextDrawingName());
}

DopeSheetDrawingId AS_DrawingLevelObj::CreateDrawing(const UT_String& suffix)
{
    return CreateDopeSheetDrawingObj(suffix)->GetDrawingId();
}

DopeSheetDrawingId AS_DrawingLevelObj::CreateDrawing()
{
    return CreateDopeSheetDrawingObj()->GetDrawingId();
}

void AS_DrawingLevelObj::DeleteDrawing(const DopeSheetDrawingId& id)
{
    GetCommon()->DeleteDrawing(id);
}

void AS_DrawingLevelObj::LockDrawing(const DopeSheetDrawingId& id, bool locked)
{
    if (AS_DopeSheetDrawingObj* drawing = GetDrawing(id))
        drawing->LockDrawing(locked);
}

void AS_DrawingLevelObj::StoreDrawing(CPersistentStore& store, const DopeSheetDrawingId& id)
{
    GetCommon()->StoreDrawing(store, id);
}

DopeSheetDrawingId AS_DrawingLevelObj::LoadDrawing(CPersistentStore& store)
{
    return GetCommon()->LoadDrawing(store);
}

void AS_DrawingLevelObj::SetDrawingFromDataStore(DopeSheetDrawingId id, CPersistentStore& store,
                                                 const AS_DopeSheetId& scene)
{
    // Both the scene and the palettes are saved, because the store must leave here with its own
    // context even when reading throws.
    const AS_DopeSheetId previousScene = store.GetDopeSheetId();
    CM_PaletteList* previous = store.SetColorContext(m_palettes, scene);
    std::unique_ptr<CPersistentObjBase> object;
    try {
        // Starts false so that nothing is taken over unless the store reports a new object. For a
        // repeated reference, object stays null and the method returns without changing the
        // record.
        bool isNew = false;
        CPersistentObjBase* read = store.LoadRegisteredObj(&isNew);
        // A reference to an object read before belongs to its first reader.
        if (isNew)
            object.reset(read);
    } catch (...) {
        store.SetColorContext(previous, previousScene);
        throw;
    }
    store.SetColorContext(previous, previousScene);
    auto* drawing = dynamic_cast<GR_DrawingObj*>(object.get());
    AS_DopeSheetDrawingObj* record = GetDrawing(id);
    if (!drawing || !record)
        return;
    // Ownership passes to the record, so the pointer must let go first or the drawing would be
    // deleted twice.
    object.release();
    record->SetDrawingObj(drawing);
    CopyPivotToDrawing(drawing);
}

AS_CommonDrawingLevel::DrawingMap::iterator AS_DrawingLevelObj::BeginDrawing() const
{
    return GetCommon()->BeginDrawing();
}

AS_CommonDrawingLevel::DrawingMap::iterator AS_DrawingLevelObj::EndDrawing() const
{
    return GetCommon()->EndDrawing();
}

void AS_DrawingLevelObj::SetColorContext(CM_PaletteList* palettes, const AS_DopeSheetId& scene)
{
    // Other clones on the same shared data keep their own palettes and scene.
    m_palettes = palettes;
    m_scene = scene;
    if (GetCommon())
        GetCommon()->SetColorContext(palettes, scene);
}

// ---- names

UT_String AS_DrawingLevelObj::GetCellName(unsigned int frame) const
{
    const AS_DopeSheetDrawingObj* drawing = GetDrawing(frame);
    return drawing ? drawing->GetName() : UT_String();
}

void AS_DrawingLevelObj::GetCellName(unsigned int frame, AS_MediaName& name)
{
    name.Reset();
    name.name = GetLevelName();
    const AS_DopeSheetDrawingObj* drawing = GetDrawing(frame);
    // An empty cell still adds an entry, so a caller gathering several frames gets one per call.
    name.cellNames.push_back(drawing ? drawing->GetNameSuffix() : UT_String());
}

void AS_DrawingLevelObj::GetNameCol(std::vector<AS_MediaName>& names)
{
    // An element without drawings adds no entry to names.
    if (!GetCommon() || GetCommon()->GetDrawingCount() == 0)
        return;
    AS_MediaName name;
    name.name = GetLevelName();
    for (auto it = BeginDrawing(); it != EndDrawing(); ++it)
        name.cellNames.push_back(it->second.GetNameSuffix());
    std::stable_sort(name.cellNames.begin(), name.cellNames.end(), DrawingNameSortPred);
    names.push_back(std::move(name));
}

void AS_DrawingLevelObj::SetCellName(const UT_String& suffix, unsigned int frame, unsigned int count)
{
    ExtendCells(std::size_t(frame) + count);
    // The cells exist by now, so the whole range is cleared. When the suffix is unknown, it stays
    // that way and no drawing is made.
    EmptyCells(frame, count, false);
    const DopeSheetDrawingId id = FindDrawing(suffix);
    if (id == -1)
        return;
    for (unsigned int i = count; i > 0; --i)
        m_cells[std::size_t(frame) + i - 1].SetDrawingId(id);
}

void AS_DrawingLevelObj::SetCellName(const AS_MediaName& names, int index, unsigned int frame,
                                     unsigned int count)
{
    // An index outside the list does not read past cellNames; the call still goes on to clear the
    // range.
    const bool known = index >= 0 && static_cast<std::size_t>(index) < names.cellNames.size();
    SetCellName(known ? names.cellNames[static_cast<std::size_t>(index)] : UT_String(), frame, count);
}

// Puts 2 before 10, which text order would reverse. Names with equal numbers, or a pair in which
// either reads as less than 1, are compared as text.
bool AS_DrawingLevelObj::DrawingNameSortPred(const UT_String& a, const UT_String& b)
{
    const int first = UT_W2Int(a);
    const int second = UT_W2Int(b);
    if (first != second && first >= 1 && second >= 1)
        return first < second;
    return a < b;
}
