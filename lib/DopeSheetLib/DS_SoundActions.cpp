// The exposure sheet's sound and lip-sync actions. The user's answers and
// the clip players come through the sheet's action shell, so that each
// action can be driven without a person or a sound device.

#include "DS_SoundActions.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCellIterator.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetSoundCell.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_DrawingLevelObj.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_Command.h"
#include "DC_LipSyncCommands.h"
#include "DC_SoundCommands.h"
#include "DS_ActionShell.h"
#include "DS_DopeSheetGrid.h"
#include "DS_ImportActions.h"
#include "GUT_MainWindow.h"
#include "GUT_ProgressWnd.h"
#include "MMX_SoundBuffer.h"
#include "MMX_Util.h"
#include "PR_UserColorSettings.h"
#include "SE_EditSoundLevelCmd.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"

#include <QMainWindow>

#include <memory>

namespace {

// The column group in which SelectCurrent looks up the sound level's column index for the grid.
constexpr AS_COVisIdx::eVisGroup kSoundColumns = AS_COVisIdx::eDopeSheet;

UT_String SoundLabel(const char* id)
{
    return UT_LoadString(UT_String(id), "DS_Strings");
}

// One undo step when the command changed something.
void RunCommand(UT_Command& command, const UT_String& label)
{
    // The undo manager belongs to the project, so without a project the command is not run at all.
    if (CAnimationSetObj* project = CAnimationSetObj::s_pAS)
        DC_ExecuteAndAddUndo(command, *project->GetUndoRedoManager(), label);
}

// Null when the current column is not a sound level, or when there is none. The actions use this
// as their test of whether they apply.
AS_SoundLevel* SoundAtPosition()
{
    return dynamic_cast<AS_SoundLevel*>(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr());
}

} // namespace

DS_SoundActions::DS_SoundActions(DS_SoundSheet& sheet) : m_sheet(sheet) {}

// Takes a null level, so callers can pass on whatever they found. Work is done only while
// thumbnails are shown and a clip lies at the current frame.
void DS_SoundActions::ComputeCurrentWaveForm(const AS_SoundLevel* sound)
{
    MMX_SoundBuffer* clip = m_sheet.GetShowThumbnails() && sound
                                ? sound->GetBufferAt(AS_GlobalCellIteratorObservable.GetCurrentFrame())
                                : nullptr;
    if (!clip)
        return;
    GUT_ProgressWnd progress(m_sheet.GetMainWindow(), "ComputeWaveForm", false);
    progress.setWindowTitle(SoundLabel("IDS_COMPUTE_WAVEFORM").ToQString());
    progress.Show();
    clip->ComputeWaveForm(&progress);
    // Comes after the computation, so that the grid draws the finished waveform.
    m_sheet.RepaintGrid();
}

void DS_SoundActions::Play()
{
    AS_SoundLevel* sound = SoundAtPosition();
    if (!sound)
        return;
    // The clip is the one under the first selected frame; a selection that starts on a cell
    // without a sound buffer plays nothing.
    const int top = AS_GlobalCellIteratorObservable.GetTopLeft().frame;
    const int bottom = AS_GlobalCellIteratorObservable.GetBottomRight().frame;
    const AS_DopeSheetSoundCell* cell = sound->GetSoundCellAt(top);
    if (!cell || !cell->GetSoundBuffer())
        return;
    const int rate = AS_SoundLevel::GetFrameRate();
    const long first = cell->GetStartFrame();
    // Offset into the clip in seconds. With a clip starting at frame 10, a selection from 34 to 58
    // and a rate of 24, this is 24 / 24 = 1.0. The casts keep fractions: starting at frame 22
    // gives 0.5.
    const float seconds = static_cast<float>(top - first) / static_cast<float>(rate);
    // The end is counted in frames from the clip's start, not from the selection's: 58 - 10 = 48
    // in the same example. A selection of a single frame passes -1 instead.
    const int end = bottom > top ? static_cast<int>(bottom - first) : -1;
    m_sheet.Shell().PlayClip(cell->GetSoundBuffer(), end, rate, seconds);
}

void DS_SoundActions::Stop(bool all)
{
    if (all) {
        m_sheet.Shell().StopAllClips();
        return;
    }
    // Without the flag, just the clips of the current sound column are stopped; on another kind of
    // column nothing happens.
    if (const AS_SoundLevel* sound = SoundAtPosition())
        for (const AS_DopeSheetSoundCell& cell : sound->GetCells())
            if (cell.GetSoundBuffer())
                m_sheet.Shell().StopClip(cell.GetSoundBuffer());
}

// Looks at the clips of the current column, so a sound playing from another column does not count.
bool DS_SoundActions::IsPlaying()
{
    if (const AS_SoundLevel* sound = SoundAtPosition())
        for (const AS_DopeSheetSoundCell& cell : sound->GetCells())
            if (cell.GetSoundBuffer() && m_sheet.Shell().IsClipPlaying(cell.GetSoundBuffer()))
                return true;
    return false;
}

void DS_SoundActions::SelectCurrent(bool fromStart, bool toEnd)
{
    DS_DopeSheetGrid* grid = m_sheet.GetGrid();
    if (!grid || !SoundAtPosition())
        return;
    const AS_CellIterator cells(AS_GlobalCellIteratorObservable);
    const int frame = cells.GetCurrentFrame();
    // Negative when the level has no column in this group, and then there is nothing the grid
    // could select.
    const int column = cells.GetCurrentLevelIdx(kSoundColumns).index;
    if (column < 0)
        return;
    // fromStart is tested first and wins when both flags are set. With neither, the grid gets just
    // the frame and the column.
    if (fromStart)
        grid->SelectSoundAt(frame, -1, column);
    else if (toEnd)
        grid->SelectSoundAt(-1, frame, column);
    else
        grid->SelectSoundAt(frame, column);
}

void DS_SoundActions::ImportFile()
{
    // Taken before the import, so the waveform is computed for the level that was current when the
    // user started. It may be null, and then no waveform follows.
    const AS_SoundLevel* noted = SoundAtPosition();
    if (!MMX_Util::Initialize())
        return;
    PL_FileSpec music;
    music.IFileSpec(PL_FileSpec::kMusicFolder);
    UT_String extension;
    UT_String filter;
    MMX_Util::MFCObtainDefaultExtensionAndFilterForImport(extension, filter);
    const std::vector<PL_FileSpec> files =
        m_sheet.Shell().GetOpenFileNames(false, music, filter, "SoundImport", GUT_MainWindow::Get());
    // An empty list means that no file was chosen, and the sheet stays untouched.
    if (files.empty())
        return;
    DS_ImportActions::ImportFiles(files, true);
    ComputeCurrentWaveForm(noted);
}

void DS_SoundActions::Import(const UT_String& name)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    CDopeSheetObj* scene = m_sheet.GetCurrentDopeSheet();
    AS_SoundLevel* sound = SoundAtPosition();
    // The name is looked up only on a sound column; elsewhere the null buffer ends the import
    // below.
    MMX_SoundBuffer* buffer = sound ? MMX_SoundBuffer::GetSoundBuffer(name) : nullptr;
    if (!project || !scene || !buffer)
        return;
    // The command gets a bare pointer, so this shared pointer keeps the sound data alive while it
    // runs.
    UT_SharedPtr<MMX_SoundData> data = buffer->GetSoundData();
    DC_ImportSoundCommand import(project, true, AS_GlobalCellIteratorObservable,
                                 AS_GlobalCellIteratorObservable.GetCurrentFrame(), data.get(), nullptr,
                                 scene->GetDopeSheetId());
    // Run here, so that a failed import leaves the undo history as it was.
    if (UT_Command* reverse = import.Execute())
        project->GetUndoRedoManager()->AddUndo(reverse, SoundLabel("IDS_IMPORT_SOUND"));
    ComputeCurrentWaveForm(sound);
}

void DS_SoundActions::Remove()
{
    CDopeSheetObj* scene = m_sheet.GetCurrentDopeSheet();
    if (!SoundAtPosition() || !scene)
        return;
    DC_RemoveSoundCommand remove(CAnimationSetObj::s_pAS, true, AS_GlobalCellIteratorObservable,
                                 AS_GlobalCellIteratorObservable.GetCurrentFrame(), scene->GetDopeSheetId());
    RunCommand(remove, SoundLabel("IDS_REMOVE_SOUND"));
}

void DS_SoundActions::Edit()
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    CDopeSheetObj* scene = m_sheet.GetCurrentDopeSheet();
    AS_SoundLevel* sound = SoundAtPosition();
    if (!project || !scene || !sound)
        return;
    // The colour stays 0 when the project has no timeline settings.
    unsigned long colour = 0;
    if (const PR_UserColorSettings* settings = project->GetTimelineSettings()) {
        const PR_UserColorSettings::ColumnSettings column = settings->GetSettingForLevelObj(*sound);
        // Packs the channels with red in the lowest byte: red 255, green 128, blue 0 gives 255 +
        // 128 * 256 = 33023.
        colour = static_cast<unsigned long>(column.red) + static_cast<unsigned long>(column.green) * 256ul +
                 static_cast<unsigned long>(column.blue) * 65536ul;
    }
    SE_EditSoundLevelCmd edit(project, AS_GlobalCellIteratorObservable, scene->GetDopeSheetId());
    // The dialog fills in the command before it is run, so leaving here drops the edit without an
    // undo step.
    if (!m_sheet.Shell().EditSound(edit, colour))
        return;
    RunCommand(edit, SoundLabel("IDS_EDIT_SOUND"));
    // Asked after the edit has been run, so that the check sees the changed level. When it holds,
    // neither the question nor the notice below follows.
    if (sound->CheckLipSync())
        return;
    const int answer =
        UT_MessageBox(UT_MessageHandler::Information, UT_String(), SoundLabel("IDS_DS_LIP_RECOMPUTE"),
                      UT_String("Yes"), UT_String("No"), UT_String());
    if (answer == 1)
        sound->UpdateLipSync();
    // Sent whatever the answer was, so that views follow the timing in either case.
    if (AS_DopeSheetNotifProxy* hub = project->GetDopeSheetNotifProxy())
        hub->NotifyTiming(nullptr, AS_DopeSheetUpdateData::eTimingChanged,
                          AS_CellIterator(AS_GlobalCellIteratorObservable));
}

void DS_SoundActions::ToggleLipSync()
{
    CDopeSheetObj* scene = m_sheet.GetCurrentDopeSheet();
    const AS_SoundLevel* sound = SoundAtPosition();
    if (!sound || !scene)
        return;
    // The state at the current frame decides for the whole command. The label names what the step
    // does: lip sync that is shown now gets the hide label.
    const bool shown = sound->InLipSyncMode(AS_GlobalCellIteratorObservable.GetCurrentFrame());
    DC_ShowHideLipSyncCommand toggle(CAnimationSetObj::s_pAS, true, AS_GlobalCellIteratorObservable, !shown,
                                     scene->GetDopeSheetId());
    RunCommand(toggle, SoundLabel(shown ? "IDS_HIDE_LIPSYNC" : "IDS_SHOW_LIPSYNC"));
}

void DS_SoundActions::SetMouth(int mouth)
{
    CDopeSheetObj* scene = m_sheet.GetCurrentDopeSheet();
    const AS_SoundLevel* sound = SoundAtPosition();
    if (!sound || !scene)
        return;
    DC_SetLipSyncUserInfoCommand set(CAnimationSetObj::s_pAS, true, AS_GlobalCellIteratorObservable, mouth,
                                     false, scene->GetDopeSheetId());
    // Choosing the mouth that the current frame already has runs nothing and so adds no undo step.
    if (sound->GetLipSyncInfo(AS_GlobalCellIteratorObservable.GetCurrentFrame()) != mouth)
        RunCommand(set, SoundLabel("IDS_RENAME_CELL"));
}

void DS_SoundActions::RecomputeLipSync()
{
    CDopeSheetObj* scene = m_sheet.GetCurrentDopeSheet();
    if (!SoundAtPosition() || !scene)
        return;
    DC_RecomputeLipSyncCommand recompute(CAnimationSetObj::s_pAS, true, AS_GlobalCellIteratorObservable,
                                         scene->GetDopeSheetId());
    RunCommand(recompute, SoundLabel("IDS_RECOMPUTE_LIPSYNC"));
}

// Collects the visible drawing columns, lets the user pick one along with a name for each mouth,
// turns the sound's mouths into one name per frame, and applies them to that column as one undo
// step.
void DS_SoundActions::ApplyLipSyncMapping()
{
    CDopeSheetObj* scene = m_sheet.GetCurrentDopeSheet();
    const AS_SoundLevel* sound = SoundAtPosition();
    if (!sound || !scene)
        return;
    std::vector<const AS_DopeSheetLevelObj*> targets;
    std::vector<UT_String> names;
    AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    if (cells.BeginVisibleFullIteration(true)) {
        do {
            const AS_DopeSheetLevelObj* level = cells.GetCurrentLevelPtr();
            if (dynamic_cast<const AS_DrawingLevelObj*>(level)) {
                // Both lists grow together, so the index the user picks from the names also finds
                // the level.
                targets.push_back(level);
                names.push_back(level->GetDecoratedLevelName());
            }
        } while (cells.NextLevel());
    }
    if (targets.empty()) {
        UT_WarningMessage(SoundLabel("IDS_DS_APPLY_LIP_WARNING"));
        return;
    }
    unsigned long chosen = 0;
    std::vector<UT_String> mapping;
    // The checks after the dialog protect the code below: mapping.back() needs at least one name,
    // and targets[chosen] an index within the list.
    if (!m_sheet.Shell().MapLipSync(sound->GetLevelName(), names, chosen, mapping, m_sheet.GetMainWindow()) ||
        mapping.empty() || chosen >= targets.size())
        return;
    // Frames without a mouth, and codes past the mapping, take its last
    // name (the rest mouth X).
    std::vector<std::pair<bool, UT_String>> entries;
    // The last frame is included: a last frame of 47 gives 48 entries, with the entry's index
    // equal to the frame number.
    for (long frame = 0; frame <= sound->LastFrame(); ++frame) {
        const int mouth = sound->GetLipSyncInfo(static_cast<int>(frame));
        // Mouth codes count from 1. With nine names, code 3 takes mapping[2], while codes 0 and 12
        // both take mapping[8].
        const bool known = mouth >= 1 && static_cast<std::size_t>(mouth) <= mapping.size();
        entries.emplace_back(true, known ? mapping[static_cast<std::size_t>(mouth - 1)] : mapping.back());
    }
    // The first iterator has already walked past the columns, so a new one repeats the same walk
    // and stops at the chosen level, where the command is to work. If the level is not met again,
    // nothing is changed.
    AS_DopeSheetCellIterator target(AS_GlobalCellIteratorObservable);
    if (!target.BeginVisibleFullIteration(true))
        return;
    while (target.GetCurrentLevelPtr() != targets[chosen])
        if (!target.NextLevel())
            return;
    DC_ApplyLipsync apply(CAnimationSetObj::s_pAS, true, target, entries, scene->GetDopeSheetId());
    RunCommand(apply, SoundLabel("IDS_DS_APPLY_LIP"));
}
