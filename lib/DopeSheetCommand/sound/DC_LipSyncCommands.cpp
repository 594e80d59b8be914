/*
 * Changes the lip-sync data of a sound element, or exposes drawings from a list of mouth names.
 * Each Execute finds its element afresh through the stored iterator, prepares the reverse before
 * touching anything, makes the change and then announces it. The reverses receive the same notify
 * flag and scene id, so an undo is announced just as the change was. The sound commands work at
 * the iterator's current frame; DC_ApplyLipsync fills the iterator's column from frame 0 instead.
 */
#include "DC_LipSyncCommands.h"

#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetSoundCell.h"
#include "AS_DrawingKey.h"
#include "AS_NamedCellLevelInterface.h"
#include "AS_SoundLevel.h"
#include "CDopeSheetObj.h"
#include "DC_DrawingSelection.h"
#include "DC_RemoveDrawingCommand.h"
#include "DC_ReplaceCellsCommand.h"
#include "DD_DropMode.h"

namespace {

// Kind 13 with the scene and the sound element, when the command announces.
void AnnounceLipSync(AS_DopeSheetNotifProxy* hub, const AS_CellIterator& iterator, AS_SoundLevel* sound)
{
    if (hub && iterator.GetDopeSheet())
        hub->NotifyLevel(nullptr, AS_DopeSheetUpdateData::eLipSyncChanged, *iterator.GetDopeSheet(), sound);
}

} // namespace

DC_ShowHideLipSyncCommand::DC_ShowHideLipSyncCommand(CAnimationSetObj* project, bool notify,
                                                     const AS_CellIterator& iterator, bool show,
                                                     const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_show(show)
{
}

UT_Command* DC_ShowHideLipSyncCommand::Execute()
{
    AS_SoundLevel* sound = m_iterator.GetCurrentSoundLevelPtr();
    if (!sound)
        return nullptr;
    // The reverse holds the opposite flag; it is not read from the sound.
    auto* reverse = new DC_ShowHideLipSyncCommand(m_project, m_notify, m_iterator, !m_show, GetSceneId());
    sound->SetActiveLipSync(m_iterator.GetCurrentFrame(), m_show);
    AnnounceLipSync(Announcer(), m_iterator, sound);
    return reverse;
}

DC_SetLipSyncNameCommand::DC_SetLipSyncNameCommand(CAnimationSetObj* project, bool notify,
                                                   const AS_CellIterator& iterator, const UT_String& oldName,
                                                   const UT_String& newName, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_oldName(oldName), m_newName(newName)
{
}

UT_Command* DC_SetLipSyncNameCommand::Execute()
{
    AS_SoundLevel* sound = m_iterator.GetCurrentSoundLevelPtr();
    if (!sound)
        return nullptr;
    // The two names swap places: a change from "A" to "B" gives a command from "B" to "A". The old
    // name is the one the caller passed in, not one read from the sound, so it must match what the
    // sound holds.
    auto* reverse =
        new DC_SetLipSyncNameCommand(m_project, m_notify, m_iterator, m_newName, m_oldName, GetSceneId());
    sound->SetLipSyncName(m_iterator.GetCurrentFrame(), m_newName);
    AnnounceLipSync(Announcer(), m_iterator, sound);
    return reverse;
}

DC_SetLipSyncUserInfoCommand::DC_SetLipSyncUserInfoCommand(CAnimationSetObj* project, bool notify,
                                                           const AS_CellIterator& iterator, int value,
                                                           bool validate, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_oldValue(value), m_newValue(value),
      m_oldValid(validate), m_validate(validate)
{
    // Without a sound element the old values stay equal to the arguments, which does no harm
    // because Execute then stops early.
    if (const AS_SoundLevel* sound = m_iterator.GetCurrentSoundLevelPtr()) {
        m_oldValue = sound->GetLipSyncInfo(m_iterator.GetCurrentFrame());
        m_oldValid = sound->IsLipSyncValid(m_iterator.GetCurrentFrame());
    }
}

UT_Command* DC_SetLipSyncUserInfoCommand::Execute()
{
    AS_SoundLevel* sound = m_iterator.GetCurrentSoundLevelPtr();
    if (!sound)
        return nullptr;
    const int frame = m_iterator.GetCurrentFrame();
    // The reverse reads what is there now: the values before this change.
    auto* reverse = new DC_SetLipSyncUserInfoCommand(m_project, m_notify, m_iterator, m_oldValue, m_oldValid,
                                                     GetSceneId());
    sound->SetLipSyncInfo(frame, m_newValue);
    // Validation is only ever switched on here; with the flag off, the valid state is left as
    // SetLipSyncInfo leaves it.
    if (m_validate)
        sound->ValidateLipSync(frame);
    AnnounceLipSync(Announcer(), m_iterator, sound);
    return reverse;
}

// The public form recomputes. The private one, with recompute off, is what Execute returns as the
// reverse.
DC_RecomputeLipSyncCommand::DC_RecomputeLipSyncCommand(CAnimationSetObj* project, bool notify,
                                                       const AS_CellIterator& iterator,
                                                       const AS_DopeSheetId& scene)
    : DC_RecomputeLipSyncCommand(project, notify, iterator, scene, true)
{
}

DC_RecomputeLipSyncCommand::DC_RecomputeLipSyncCommand(CAnimationSetObj* project, bool notify,
                                                       const AS_CellIterator& iterator,
                                                       const AS_DopeSheetId& scene, bool recompute)
    : DC_IteratorCommand(project, notify, iterator, scene), m_recompute(recompute)
{
    // Taken at construction, so a reverse built just before a change holds the mouths from before
    // it.
    Snapshot();
}

// Copies the code and text of each frame in the sound cell under the current frame, along with the
// cell's valid flag. The stop frame is excluded: a cell from 10 to 14 gives four entries, for
// frames 10 to 13. Without a cell the vectors stay empty.
void DC_RecomputeLipSyncCommand::Snapshot()
{
    const AS_SoundLevel* sound = m_iterator.GetCurrentSoundLevelPtr();
    const AS_DopeSheetSoundCell* cell = sound ? sound->GetSoundCellAt(m_iterator.GetCurrentFrame()) : nullptr;
    if (!cell)
        return;
    for (long frame = cell->GetStartFrame(); frame < cell->GetStopFrame(); ++frame) {
        int code = 0;
        UT_String text;
        cell->GetLipSyncInfo(frame, code, text);
        m_codes.push_back(static_cast<char>(code));
        m_texts.push_back(text);
    }
    m_valid = cell->LipSyncIsValid();
}

// Either recomputes the cell or writes the stored mouths back. Both ways return a command that
// restores what was there just before, so a redo puts back the computed mouths and does not
// compute them again.
UT_Command* DC_RecomputeLipSyncCommand::Execute()
{
    AS_SoundLevel* sound = m_iterator.GetCurrentSoundLevelPtr();
    const int frame = m_iterator.GetCurrentFrame();
    AS_DopeSheetSoundCell* cell = sound ? sound->GetSoundCellAt(frame) : nullptr;
    if (!cell)
        return nullptr;
    // Must come before the change, because its constructor takes the snapshot.
    auto* reverse = new DC_RecomputeLipSyncCommand(m_project, m_notify, m_iterator, GetSceneId(), false);
    if (m_recompute) {
        sound->ComputeLipSync(frame);
    } else {
        const long start = cell->GetStartFrame();
        // Entries are relative to the cell's start, so index 2 in a cell starting at 10 is frame
        // 12. The second bound stops the loop if the cell is now shorter than the snapshot.
        for (std::size_t i = 0; i < m_codes.size() && start + long(i) < cell->GetStopFrame(); ++i) {
            // Code and text go in through separate overloads, so each frame takes two calls.
            cell->SetLipSyncInfo(start + long(i), m_codes[i], true);
            cell->SetLipSyncInfo(start + long(i), m_texts[i]);
        }
        // Comes after the writes, so the flag applies to the restored mouths. A snapshot that was
        // not valid is not validated here.
        if (m_valid)
            cell->ValidateLipSync();
    }
    AnnounceLipSync(Announcer(), m_iterator, sound);
    return reverse;
}

DC_ApplyLipsync::DC_ApplyLipsync(CAnimationSetObj* project, bool notify, const AS_CellIterator& iterator,
                                 std::vector<std::pair<bool, UT_String>>& mapping,
                                 const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_mapping(mapping)
{
}

// Goes through the mapping, where the index is the frame: an unset entry leaves its cell alone, an
// empty name clears it, and any other name exposes that drawing, creating it if the element
// allows. The single reverse covers both the cells and the drawings made on the way.
UT_Command* DC_ApplyLipsync::Execute()
{
    AS_NamedCellLevelInterface* named = m_iterator.GetNamedCellLevel();
    AS_DopeSheetLevelObj* element = m_iterator.GetCurrentLevelPtr();
    CDopeSheetObj* scene = m_iterator.GetDopeSheet();
    if (!named || !element || !scene)
        return nullptr;
    const AS_COVisIdx column = m_iterator.GetCurrentPos().GetVisIdx();
    // The last frame is inclusive, so five entries select frames 0 to 4. An empty mapping uses 0
    // rather than -1.
    const int last = m_mapping.empty() ? 0 : static_cast<int>(m_mapping.size()) - 1;
    // A copy is narrowed to the affected range; m_iterator keeps its own selection for the calls
    // at the end.
    AS_CellIterator selection(m_iterator);
    selection.SetSelection(0, column, last, column);
    selection.SetCurrentPos(0, column);
    DD_DropMode replace;
    replace.m_pasteMode = DD_DropMode::kOverwrite;
    replace.m_removeMode = DD_DropMode::kClear;
    // Created before the loop changes any cell, over the range the loop can touch. The modes make
    // it overwrite and clear cells rather than insert or shift them.
    auto reverse =
        std::make_unique<DC_ReplaceCellsCommand>(m_project, m_notify, selection, replace, GetSceneId());

    DC_DrawingSelection made;
    const DD_DropMode clearing;
    for (std::size_t i = 0; i < m_mapping.size(); ++i) {
        const auto& [set, name] = m_mapping[i];
        if (!set)
            continue;
        const unsigned frame = static_cast<unsigned>(i);
        if (name.empty()) {
            named->DeleteCells(static_cast<int>(frame), 1, clearing);
            continue;
        }
        // Looked up for each entry, so a name that occurs twice finds the drawing made the first
        // time and is not created again.
        DopeSheetDrawingId id = named->FindDrawing(name);
        if (id == -1 && named->CanCreateDrawing()) {
            id = named->CreateDrawing(name);
            // Only drawings created here are recorded, so undo does not remove ones that existed
            // before.
            if (id != -1)
                made.AddDrawing(AS_DrawingKey{scene->GetDopeSheetId(),
                                              DopeSheetLevelId(element->GetCommonLevelId().GetValue()), id});
        }
        // Still -1 when the drawing is missing and could not be created; the cell then keeps what
        // it had.
        if (id != -1)
            named->SetCellDrawingId(id, frame, 1);
    }
    // The removal travels inside the cell reverse, so one undo step deals with both.
    if (!made.IsEmpty())
        reverse->SetEmbeddedCommand(
            new DC_RemoveDrawingCommand(m_project, made, m_notify, selection, GetSceneId()));
    SelectInProgram(m_iterator);
    AnnounceTiming(AS_DopeSheetUpdateData::eTimingChanged, m_iterator);
    return reverse.release();
}
