// Drawing elements in drag and drop: cells written into dragged sequences and
// dropped back, single drawings dropped into cells, and drawings updated from
// a newer version of the library template they came from.

#include "AS_DrawingLevelObj.h"

#include "AS_DrawingDataStore.h"
#include "DB_CopyObject.h"
#include "DB_RegisterObjList.h"
#include "DD_DragDataStore.h"
#include "DD_DragFrame.h"
#include "DD_DragMode.h"
#include "DD_DragOffset.h"
#include "DD_DragSequence.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DD_DropMode.h"
#include "DD_SharedCellsBank.h"
#include "DD_SharedCellsBankList.h"
#include "GR_DrawingObj.h"

#include <algorithm>
#include <climits>
#include <memory>
#include <vector>

namespace {

// The bank of the whole drop: where each dropped drawing object was placed.
DD_SharedCellsBank& GlobalBank(DD_SharedCellsBankList& banks)
{
    // The first caller in a drop creates this bank and later callers find it by name. Because they
    // share it, one element can learn that another has already placed an object.
    const UT_String name(DD_SharedCellsBankList::kGlobalBankName);
    if (DD_SharedCellsBank* bank = banks.FindBank(name))
        return *bank;
    auto* bank = new DD_SharedCellsBank(name);
    banks.AddBank(bank, true);
    return *bank;
}

// Callers add offsets in long long and test the sum here before narrowing it to int or unsigned.
// Frame 2147483647 plus 1 gives 2147483648, which is refused instead of wrapping to a negative
// frame.
bool IsFrameIndex(long long frame)
{
    return frame >= 0 && frame <= INT_MAX;
}

// A copy of the object through a stream, for a second drawing that takes it;
// null when the copy cannot be made.
GR_DrawingObj* CopyDrawing(const GR_DrawingObj* object, CM_PaletteList* palettes, const AS_DopeSheetId& scene)
{
    // A std::exception from the copy ends as null, so callers test the result before they record
    // it or give it to a drawing. Exceptions of other types pass through.
    GR_DrawingObj* copy = nullptr;
    try {
        DB_CopyObject(object, copy, palettes, scene);
    } catch (const std::exception&) {
        copy = nullptr;
    }
    return copy;
}

} // namespace

// The lookup goes by level name alone; the ids are used only when the bank is first created. Calls
// for one element reach the same bank for as long as its name stays the same.
DD_SharedCellsBank& AS_DrawingLevelObj::ElementBank(DD_SharedCellsBankList& banks) const
{
    const UT_String name = GetLevelName();
    if (DD_SharedCellsBank* bank = banks.FindBank(name))
        return *bank;
    auto* bank = new DD_SharedCellsBank(GetLevelId(), name, GetCommonLevelId());
    banks.AddBank(bank, true);
    return *bank;
}

// ---- property record

DD_DragDataStore* AS_DrawingLevelObj::CreateLevelProperties()
{
    // The two base parts are written in the order in which DropProperties reads them back, so a
    // change to one method needs the same change in the other.
    auto* data = new DD_DragDataStore;
    AS_DopeSheetLevelObj::CreateDragProperties(data->GetStore());
    AS_BaseLevelElement::CreateDragProperties(data->GetStore());
    return data;
}

void AS_DrawingLevelObj::DropProperties(CPersistentStore& store, bool apply)
{
    AS_DopeSheetLevelObj::DropProperties(store, apply);
    AS_BaseLevelElement::DropProperties(store, apply);
}

// ---- writing cells

void AS_DrawingLevelObj::StoreDrawingIntoSequence(AS_DopeSheetDrawingObj* drawing,
                                                  const UT_String& annotation, bool withObject,
                                                  DD_DragSequence& sequence, DB_RegisterObjList& registered,
                                                  const AS_DopeSheetId& scene)
{
    // An empty cell still takes a place in the sequence. DropCells turns the index into a frame
    // offset, so leaving it out would move the later cells forward.
    if (!drawing) {
        sequence.AddFrame(nullptr, false);
        return;
    }
    // Without the object the frame carries only the drawing's name, template ids and annotation.
    // DropFrameDrawing recognises such a frame by its missing data and looks the drawing up by
    // name.
    GR_DrawingObj* object = withObject ? drawing->GetDrawingObj() : nullptr;
    DD_DragDataStore* data =
        object ? StoreDrawingToDataStore(registered, object, m_palettes, scene) : nullptr;
    sequence.AddFrame(new DD_DragFrame(data, true, drawing->GetNameSuffix(), drawing->GetTemplateDrawingId(),
                                       drawing->GetTemplateId(), drawing->GetTemplateVersionId(), annotation),
                      true);
}

CPersistentObjBase* AS_DrawingLevelObj::CreateSequence(long frame, long count, DB_RegisterObjList& registered,
                                                       const DD_DragMode& mode, const AS_DopeSheetId& scene)
{
    // The unique_ptr frees a half-built sequence if a step throws; release() at the end hands it
    // to the caller.
    auto sequence = std::make_unique<DD_DragSequence>();
    for (long k = 0; k < count; ++k) {
        // Cells outside the frame range are stored as empty ones, so the sequence has an entry for
        // each of the count cells. With frame -2 and count 5, the first two entries are empty and
        // the third is cell 0.
        const long long f = (long long)frame + k;
        AS_DopeSheetDrawingObj* drawing =
            IsFrameIndex(f) ? GetDrawing(static_cast<unsigned int>(f)) : nullptr;
        const UT_String annotation = IsFrameIndex(f) ? GetCellAnnotation(int(f)) : UT_String();
        // The id -1 marks an empty cell. Such a cell does not enter this branch and is stored as a
        // null frame below.
        if (!drawing && IsFrameIndex(f) && GetCellDrawingId(static_cast<unsigned int>(f)) != -1) {
            // The cell names a drawing the element does not have (a damaged
            // file): it travels as a cell of no name and no data, so that a
            // move keeps it rather than leaving an empty cell.
            sequence->AddFrame(
                new DD_DragFrame(nullptr, true, UT_String(), UT_Id(0), UT_Id(0), UT_Id(0), annotation), true);
            continue;
        }
        StoreDrawingIntoSequence(drawing, annotation, !mode.IsForUndo(), *sequence, registered, scene);
    }
    // These drawings follow the count cells, so their index is count or more. DropCells relies on
    // that: it adds them to the element without writing a cell for them.
    if (mode.IsAllDrawings())
        for (auto it = BeginDrawing(); it != EndDrawing(); ++it)
            StoreDrawingIntoSequence(&it->second, UT_String(), true, *sequence, registered, scene);
    // DropSequence takes this offset back out of the sequence to place the peg motion.
    sequence->SetOffset(CreateStartOffset(frame, mode));
    return sequence.release();
}

DD_DragSequence* AS_DrawingLevelObj::CreateDrawingSequence(AS_DopeSheetDrawingObj* drawing,
                                                           DB_RegisterObjList& registered,
                                                           unsigned int& count, const AS_DopeSheetId& scene)
{
    // A null drawing asks for all drawings of the element. The frames stand for drawings and not
    // for cells, so they have no annotation and the sequence gets no offset.
    auto sequence = std::make_unique<DD_DragSequence>();
    if (drawing) {
        StoreDrawingIntoSequence(drawing, UT_String(), true, *sequence, registered, scene);
    } else {
        for (auto it = BeginDrawing(); it != EndDrawing(); ++it)
            StoreDrawingIntoSequence(&it->second, UT_String(), true, *sequence, registered, scene);
    }
    count = sequence->CountFrames();
    return sequence.release();
}

// ---- dropping cells

long AS_DrawingLevelObj::ComputeDropSequenceRange(long frame, long count, const DD_DropMode& mode)
{
    // The range grows only when both flags are set and the frame is not negative; otherwise the
    // count comes back unchanged.
    const bool toEnd = mode.m_autoExtendExposure && mode.m_keyFrameMode;
    if (!toEnd || frame < 0)
        return count;
    // An insert covers the new cells and those from the frame to the last one, which move along.
    // With frame 10, count 3 and last frame 20 that is 3 + 10 + 1 = 14. With frame 30 the sum is
    // -6, and max() brings it back to 3.
    if (mode.m_pasteMode == DD_DropMode::kInsert)
        // Never less than the dropped frames, even past the last drawing.
        return std::max<long>(
            count, long(std::min<long long>((long long)count + (LastFrame() - frame) + 1, LONG_MAX)));
    if (mode.m_pasteMode != DD_DropMode::kOverwrite)
        return count;
    // An overwrite runs on over the exposure that its last cell cuts into. With frame 5 and count
    // 3 the last cell is 7; if cells 7 to 9 hold one drawing and cell 10 another, the result is 5.
    const long long last = (long long)frame + count - 1;
    const DopeSheetDrawingId held =
        IsFrameIndex(last) ? GetCellDrawingId(unsigned(last)) : DopeSheetDrawingId(-1);
    if (held == -1)
        return count;
    long n = count;
    for (long long f = last + 1; IsFrameIndex(f) && GetCellDrawingId(unsigned(f)) == held; ++f)
        ++n;
    return n;
}

// This must be called before SetDrawingObj, while the drawing still has its previous object. Null
// means there is nothing to restore: the drawing had no object, or the replacement is the same
// one.
DD_DragDataStore* AS_DrawingLevelObj::KeepForUndo(AS_DopeSheetDrawingObj& drawing,
                                                  const GR_DrawingObj* replacement) const
{
    GR_DrawingObj* previous = drawing.GetDrawingObj();
    if (!previous || previous == replacement)
        return nullptr;
    // A separate register list keeps this snapshot apart from the objects registered by the
    // running drop.
    DB_RegisterObjList own;
    return StoreDrawingToDataStore(own, previous, m_palettes, m_scene);
}

// Finds or makes the drawing for one dragged frame: one already dropped under this label, an
// existing one of the same name, or a new one. The bank records which name and id the label ended
// up with, so later cells with that label can follow it.
AS_DopeSheetDrawingObj* AS_DrawingLevelObj::DropFrameDrawing(DD_DragFrame& frame, const DD_DropMode& mode,
                                                             DD_SharedCellsBank& bank,
                                                             DD_SharedCellsBank& global,
                                                             DB_RegisterObjList& registered,
                                                             const AS_DopeSheetId& scene)
{
    const UT_String& label = frame.GetLabel();
    // The bank maps a dragged label to the name its drawing has here, and the two can differ. If
    // label "3" was already taken and the new drawing became "7", later cells labelled "3" find
    // "7". An empty result means the label has not been recorded yet.
    const UT_String known = bank.FindCell(label);
    GR_DrawingObj* object =
        LoadDrawingFromDataStore(&frame, registered, m_palettes, mode.m_updateColors, scene);
    // One dropped object becomes one drawing of an element; another element
    // takes a copy of it.
    bool shared = true;
    // The flag stays true when the frame has no object or when its object is already placed in
    // this common level. Only then may the cell reuse the drawing recorded for its label.
    if (object) {
        switch (global.FindDrawingInOtherCommonLevel(object, GetCommonLevelId())) {
        case DD_SharedCellsBank::kNotPlaced:
            global.AddDrawing(object, GetCommonLevelId());
            shared = false;
            break;
        case DD_SharedCellsBank::kInOtherCommonLevel:
            // The object belongs to a drawing of another element, so this one must not take it
            // too. If the copy fails, the object is null and the drawing below is found or made
            // without new content.
            object = CopyDrawing(object, m_palettes, m_scene);
            if (object)
                global.AddDrawing(object, GetCommonLevelId());
            shared = false;
            break;
        case DD_SharedCellsBank::kInThisCommonLevel:
            break;
        }
    }
    // Three cells in a row that show one drawing go through the full path once; the second and
    // third return here. A known label with a newly placed object goes on, because its content is
    // not that of the recorded drawing. A null from GetDrawing makes DropCells leave the cell as
    // it is.
    if (!known.empty() && shared)
        return GetDrawing(known);

    // A cell of no name (its drawing was missing) gets a new drawing, shared
    // by the other such cells of the drop.
    AS_DopeSheetDrawingObj* drawing = label.empty() ? nullptr : GetDrawing(label);
    const bool withData = frame.GetDataFrame() != nullptr;
    if (drawing && (mode.m_drawingMode == DD_DropMode::kReplaceSameName || !withData)) {
        // The drawing of that name stays. A frame without drawing data (an
        // undo snapshot) only names it; a dropped object replaces its content.
        DD_DragDataStore* previous = nullptr;
        if (object) {
            // The snapshot must come before SetDrawingObj, which replaces the content it saves.
            previous = KeepForUndo(*drawing, object);
            drawing->SetDrawingObj(object);
            CopyPivotToDrawing(object);
        }
        bank.AddCell(label, drawing->GetNameSuffix(), drawing->GetDrawingId(), previous);
        return drawing;
    }
    // The condition groups as (drawing || label.empty()). A taken or empty label therefore gets a
    // drawing created without a requested name, while a free label such as "4" is passed on as the
    // name.
    drawing = drawing || label.empty() ? CreateDopeSheetDrawingObj() : CreateDopeSheetDrawingObj(label);
    bank.AddCell(label, drawing->GetNameSuffix(), drawing->GetDrawingId(), nullptr);
    if (object) {
        drawing->SetDrawingObj(object);
        CopyPivotToDrawing(object);
    }
    // With 1, the template and version ids come from the drop mode, the same for the whole drop.
    // With 2, each frame brings its own ids. For other values the drawing gets no template ids
    // here.
    if (mode.m_hasTemplateSource == 1)
        drawing->SetTemplateId(frame.GetDrawingId(), mode.m_templateId, mode.m_templateVersionId);
    else if (mode.m_hasTemplateSource == 2)
        drawing->SetTemplateId(frame.GetDrawingId(), frame.GetTemplateId(), frame.GetTemplateVersionId());
    return drawing;
}

bool AS_DrawingLevelObj::DropCells(long frame, long count, DD_DragSequence& sequence, const DD_DropMode& mode,
                                   DD_SharedCellsBankList& banks, DB_RegisterObjList& registered,
                                   const AS_DopeSheetId& scene)
{
    // A start outside the frame range is refused before a bank or cell is touched.
    if (frame < 0 || frame > INT_MAX)
        return false;
    DD_SharedCellsBank& bank = ElementBank(banks);
    DD_SharedCellsBank& global = GlobalBank(banks);
    const bool insert = mode.m_pasteMode == DD_DropMode::kInsert;
    const bool cellsStay = mode.m_pasteMode == DD_DropMode::kReflectedInsert;
    // This only narrows the type. Check a frame with IsFrameIndex first unless its range is
    // already known.
    const auto at = [](long long f) { return static_cast<unsigned int>(f); };

    // Without drawing timing no dragged frame is read and no drawing is added. An insert just
    // opens the cells, and the result is false.
    if (!mode.m_drawingTiming) {
        if (insert)
            CreateCells(int(frame), true, int(std::min<long>(count, INT_MAX)));
        // The drawing before the drop is held through the empty cells up to the first filled one.
        // If cell 4 shows a drawing, the drop covers 5 to 7 and cell 7 is filled, then cells 5 and
        // 6 take the drawing. The test for frame 1 or later keeps frame - 1 valid.
        if (mode.m_autoExtendExposure && frame >= 1) {
            const DopeSheetDrawingId before = GetCellDrawingId(at(frame - 1));
            for (long long f = frame; before != -1 && f < (long long)frame + count && IsFrameIndex(f) &&
                                      GetCellDrawingId(at(f)) == -1;
                 ++f)
                SetCellDrawingId(before, at(f));
        }
        return false;
    }

    // A held drawing runs on after the range to the end of its exposure.
    long long held = 0;
    // The exposure has to be measured before the loop below changes the cells. An insert counts
    // from the drop frame, since those cells move behind the new ones; other modes count from the
    // cell after the range. Overwriting cells 5 and 6 while 6 to 9 show one drawing gives held =
    // 3.
    if (mode.m_autoExtendExposure && mode.m_keyFrameMode && count > 0) {
        const long long from = insert ? frame : (long long)frame + count - 1;
        const DopeSheetDrawingId shown =
            IsFrameIndex(from) ? GetCellDrawingId(at(from)) : DopeSheetDrawingId(-1);
        for (long long f = insert ? frame : from + 1;
             shown != -1 && IsFrameIndex(f) && GetCellDrawingId(at(f)) == shown; ++f)
            ++held;
    }

    const unsigned int n = sequence.CountFrames();
    for (unsigned int i = 0; i < n; ++i) {
        // The index in the sequence is the distance from the drop frame. Later frames only lie
        // further on, so the loop can stop at the first one out of range.
        const long long f = (long long)frame + i;
        if (!IsFrameIndex(f))
            break;
        auto* dragged = dynamic_cast<DD_DragFrame*>(sequence.GetFrame(i));
        // A null entry is an empty cell of the drag, and it clears its target: an insert opens a
        // cell there first, and a cell that shows a drawing is emptied. Where cells must stay, it
        // does nothing.
        if (!dragged) {
            if (cellsStay)
                continue;
            if (insert)
                CreateCells(int(f), true, 1);
            if (GetCellDrawingId(at(f)) != -1)
                EmptyCells(at(f), 1, true);
            continue;
        }
        // The drawing is dropped before the test for a cell, so drawings past the count, or
        // dropped while cells stay, still join the element.
        AS_DopeSheetDrawingObj* drawing = DropFrameDrawing(*dragged, mode, bank, global, registered, scene);
        if ((long long)i >= count || cellsStay || !drawing)
            continue;
        // An insert opens a new cell for each frame. In other modes a cell is created only where
        // the id is -1, and a filled cell is overwritten in place.
        if (insert)
            CreateCells(int(f), true, 1);
        else if (GetCellDrawingId(at(f)) == -1)
            CreateCells(int(f), false, 1);
        SetCellDrawingId(drawing->GetDrawingId(), at(f));
        SetCellAnnotation(int(f), dragged->GetAnnotation());
    }
    // The drawing in the last dropped cell takes over the held cells. With an insert of 2 at frame
    // 5 over cells 5 to 8, held is 4, the old exposure moves to 7 to 10, and those cells take the
    // drawing of cell 6. Nothing is extended if the last cell is empty or the run would pass
    // INT_MAX.
    const long long last = (long long)frame + count - 1;
    if (held > 0 && IsFrameIndex(last) && IsFrameIndex(last + held))
        if (const DopeSheetDrawingId shown = GetCellDrawingId(at(last)); shown != -1)
            SetCellDrawingId(shown, at(last + 1), at(held));
    return n > 0;
}

bool AS_DrawingLevelObj::DropSequence(long frame, long count, CPersistentObjBase& data,
                                      const DD_DropMode& mode, DD_SharedCellsBankList& banks,
                                      DB_RegisterObjList& registered, bool, const AS_DopeSheetId& scene)
{
    // The cast gives null when the data is not a sequence. No cells are dropped then, but peg
    // motion still can be.
    auto* sequence = dynamic_cast<DD_DragSequence*>(&data);
    bool written = false;
    if (!mode.IsPegToVec() && sequence)
        written = DropCells(frame, count, *sequence, mode, banks, registered, scene);
    if (!mode.IsAnyPegFunction())
        return written;
    // In peg-to-vec mode the data itself is taken as the offset; otherwise the sequence carries
    // it. If neither gives a DD_DragOffset, the element's own start frame is used.
    const CPersistentObjBase* offsetObject = mode.IsPegToVec() ? &data
                                             : sequence        ? sequence->GetOffset()
                                                               : nullptr;
    const auto* offset = dynamic_cast<const DD_DragOffset*>(offsetObject);
    if (DropPegMotion(frame, count, offset ? offset->GetStartOffset() : GetStartFrame(), mode, registered,
                      scene))
        written = true;
    return written;
}

void AS_DrawingLevelObj::DropDrawing(GR_DrawingObj* object, unsigned int frame, const DD_DropMode& mode,
                                     DD_SharedCellsBankList& banks)
{
    // The drawing is created in either case; this only decides whether a cell shows it. A frame
    // above INT_MAX cannot be converted to int, so it counts as having no cell.
    const bool cellsStay = mode.m_pasteMode == DD_DropMode::kReflectedInsert || frame > INT_MAX;
    AS_DopeSheetDrawingObj* drawing = CreateDopeSheetDrawingObj();
    if (!cellsStay) {
        CreateCells(int(frame), mode.m_pasteMode == DD_DropMode::kInsert, 1);
        SetCellDrawingId(drawing->GetDrawingId(), frame);
    }
    drawing->SetDrawingObj(object);
    // The drawing has no dragged label, so its own suffix is recorded as both label and name.
    ElementBank(banks).AddCell(drawing->GetNameSuffix(), drawing->GetNameSuffix(), drawing->GetDrawingId(),
                               nullptr);
}

// ---- library-template updates

bool AS_DrawingLevelObj::MatchesById(AS_DopeSheetDrawingObj& drawing, const DD_DragFrame& frame,
                                     const DD_DropMode& mode, const DD_DrawingUpdateInfoCol& infos) const
{
    // The version is not compared, so a drawing made from another version of the same template
    // still matches.
    return infos.IsDrawingId() && drawing.GetTemplateDrawingId() == frame.GetDrawingId() &&
           drawing.GetTemplateId() == mode.m_templateId;
}

bool AS_DrawingLevelObj::MatchesByName(AS_DopeSheetDrawingObj& drawing, const DD_DragFrame& frame,
                                       const DD_DrawingUpdateInfoCol& infos) const
{
    // Case is ignored: a drawing "a1" matches a frame labelled "A1".
    return infos.IsDrawingName() && UT_CompareNoCase(drawing.GetNameSuffix(), frame.GetLabel()) == 0;
}

void AS_DrawingLevelObj::QueryUpdateDrawings(CPersistentObjBase& data, const DD_DropMode& mode,
                                             DD_DrawingUpdateInfoCol& infos)
{
    // Collects the proposed updates in infos; UpdateDrawings later asks infos which of them are
    // authorised. Without a sequence, or with neither way of matching switched on, nothing is
    // added.
    auto* sequence = dynamic_cast<DD_DragSequence*>(&data);
    if (!sequence || (!infos.IsDrawingId() && !infos.IsDrawingName()))
        return;
    const AS_CommonLevelId common = GetCommonLevelId();
    // Elements with the same common level would list the same drawings twice. The first one listed
    // is kept unless this element has the template's level name, in which case its entries take
    // over.
    const bool sameName = UT_Compare(GetLevelName(), infos.GetTemplateLevelName()) == 0;
    if (!sameName && infos.IsElementReference(common, mode.m_templateId))
        return;
    // Entries of the element of the template's own name replace the others.
    if (sameName)
        infos.DeleteAllReference(common, mode.m_templateId);

    // Frames without a match wait until the whole sequence is read, because they count as new
    // drawings only if some other frame matched. An element with no match at all gets no entries.
    std::vector<const DD_DragFrame*> unmatched;
    bool any = false;
    for (unsigned int i = 0; i < sequence->CountFrames(); ++i) {
        const auto* frame = dynamic_cast<const DD_DragFrame*>(sequence->GetFrame(i));
        if (!frame)
            continue;
        const UT_String templateName =
            AS_DopeSheetDrawingObj::BuildDisplayName(infos.GetTemplateLevelName(), frame->GetLabel());
        bool matched = false;
        for (auto it = BeginDrawing(); it != EndDrawing(); ++it) {
            AS_DopeSheetDrawingObj& drawing = it->second;
            if (!MatchesById(drawing, *frame, mode, infos) && !MatchesByName(drawing, *frame, infos))
                continue;
            // The walk goes on after a match, so one frame can add an entry for each of several
            // drawings.
            infos.AddInfo(DD_DrawingUpdateInfo(common, drawing.GetDrawingId(), mode.m_templateId,
                                               drawing.GetTemplateVersionId(), drawing.GetName(),
                                               templateName, frame->GetDrawingId(),
                                               drawing.IsDrawingModifiedSinceCreated(), false, sameName));
            matched = true;
        }
        any = any || matched;
        if (!matched)
            unmatched.push_back(frame);
    }
    if (!any)
        return;
    for (const DD_DragFrame* frame : unmatched) {
        // A label that is already taken cannot be the new drawing's name, so "?" is shown in its
        // place. The id -1 marks an entry that has no drawing in the element yet.
        const UT_String suffix = GetDrawing(frame->GetLabel()) ? UT_String("?") : frame->GetLabel();
        infos.AddInfo(DD_DrawingUpdateInfo(
            common, -1, mode.m_templateId, mode.m_templateVersionId,
            AS_DopeSheetDrawingObj::BuildDisplayName(GetLevelName(), suffix),
            AS_DopeSheetDrawingObj::BuildDisplayName(infos.GetTemplateLevelName(), frame->GetLabel()),
            frame->GetDrawingId(), false, true, sameName));
    }
}

// Applies the authorised updates frame by frame: matching drawings are updated, and a frame
// without a match can become a new drawing. The loaded set collects the objects read and the used
// set those handed to a drawing, so the caller can tell which objects found no owner.
bool AS_DrawingLevelObj::UpdateDrawings(CPersistentObjBase& data, DD_SharedCellsBankList& banks,
                                        DB_RegisterObjList& registered, const DD_DropMode& mode,
                                        const DD_DrawingUpdateInfoCol& infos,
                                        std::set<GR_DrawingObj*>& loaded, std::set<GR_DrawingObj*>& used,
                                        bool, const AS_DopeSheetId& scene)
{
    auto* sequence = dynamic_cast<DD_DragSequence*>(&data);
    if (!sequence)
        return false;
    DD_SharedCellsBank& bank = ElementBank(banks);
    const AS_CommonLevelId common = GetCommonLevelId();
    // Names count only if infos covers this common level for the template. If that cover came from
    // an element with the template's level name, this element must have that name as well.
    bool coverIsSameName = false;
    const bool covered = infos.IsElementName(common, mode.m_templateId, coverIsSameName);
    const bool namesCount =
        covered && (!coverIsSameName || UT_Compare(GetLevelName(), infos.GetTemplateLevelName()) == 0);
    // An object already given to a drawing goes to another as a copy.
    auto take = [&](GR_DrawingObj* object) -> GR_DrawingObj* {
        // The first drawing gets the object itself and later ones get copies. Null passes straight
        // through, and a failed copy also gives null, so callers test the result.
        if (!object || !used.count(object)) {
            if (object)
                used.insert(object);
            return object;
        }
        return CopyDrawing(object, m_palettes, m_scene);
    };

    bool changed = false;
    for (unsigned int i = 0; i < sequence->CountFrames(); ++i) {
        auto* frame = dynamic_cast<DD_DragFrame*>(sequence->GetFrame(i));
        if (!frame)
            continue;
        GR_DrawingObj* object =
            LoadDrawingFromDataStore(frame, registered, m_palettes, mode.m_updateColors, scene);
        if (object)
            loaded.insert(object);
        const UT_String& label = frame->GetLabel();
        bool matched = false;
        for (auto it = BeginDrawing(); it != EndDrawing(); ++it) {
            AS_DopeSheetDrawingObj& drawing = it->second;
            if (!MatchesById(drawing, *frame, mode, infos) &&
                !(namesCount && MatchesByName(drawing, *frame, infos)))
                continue;
            // This is set before the authorisation test, so a refused drawing still counts as
            // matched and the frame does not come back below as a new drawing.
            matched = true;
            if (!infos.GetAuthorisation(common, drawing.GetDrawingId(), drawing.GetName()))
                continue;
            if (object && bank.FindCell(label).empty()) {
                GR_DrawingObj* replacement = take(object);
                if (replacement) {
                    // KeepForUndo runs here, while the drawing still has its old object;
                    // SetDrawingObj follows.
                    bank.AddCell(label, drawing.GetNameSuffix(), drawing.GetDrawingId(),
                                 KeepForUndo(drawing, replacement));
                    drawing.SetDrawingObj(replacement);
                    CopyPivotToDrawing(replacement);
                }
            }
            // The ids are written even when the content was not replaced, so the drawing then
            // names the version given by the mode.
            drawing.SetTemplateId(frame->GetDrawingId(), mode.m_templateId, mode.m_templateVersionId);
            changed = true;
        }
        // A new drawing has no id yet, so its authorisation is looked up by template id and the
        // frame's drawing id.
        if (matched || !infos.GetAuthorisation(common, mode.m_templateId, frame->GetDrawingId()))
            continue;
        // A free label becomes the name; if it is taken, the drawing is created without a
        // requested name, which matches the "?" entry in QueryUpdateDrawings.
        AS_DopeSheetDrawingObj* drawing =
            GetDrawing(label) ? CreateDopeSheetDrawingObj() : CreateDopeSheetDrawingObj(label);
        if (GR_DrawingObj* content = take(object)) {
            drawing->SetDrawingObj(content);
            CopyPivotToDrawing(content);
        }
        // The drawing is new, so there is no earlier content to keep for undo.
        bank.AddCell(label, drawing->GetNameSuffix(), drawing->GetDrawingId(), nullptr);
        drawing->SetTemplateId(frame->GetDrawingId(), mode.m_templateId, mode.m_templateVersionId);
        changed = true;
    }
    return changed;
}
