// The controller's sound, lip-sync, import and template actions. The user's
// answers and the clip players come through the action shell, so that each
// action can be driven without a person or a sound device.

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetCellIterator.h"
#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetSoundCell.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_DrawingLevelObj.h"
#include "AS_SoundLevel.h"
#include "BM_System.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_FileImporterLink.h"
#include "DC_LipSyncCommands.h"
#include "DC_SoundCommands.h"
#include "DC_UpdateFromTemplate.h"
#include "DD_DrawingUpdateInfoCol.h"
#include "DS_ActionShell.h"
#include "DS_DopeSheetGrid.h"
#include "DS_DopeSheetViewImpl.h"
#include "GUT_MainWindow.h"
#include "GUT_ProgressWnd.h"
#include "MMX_SoundBuffer.h"
#include "MMX_Util.h"
#include "PR_UserColorSettings.h"
#include "SE_EditSoundLevelCmd.h"
#include "UT_ComplexCommand.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"

#include <QMainWindow>

#include <memory>

namespace {

constexpr AS_COVisIdx::eVisGroup kSoundColumns = AS_COVisIdx::eDopeSheet;

UT_String SoundLabel(const char* id)
{
    return UT_LoadString(UT_String(id), "DS_Strings");
}

UT_String ImportLabel(const char* id)
{
    return UT_LoadString(UT_String(id), "DC_Strings");
}

AS_SoundLevel* SoundAtPosition()
{
    return dynamic_cast<AS_SoundLevel*>(AS_GlobalCellIteratorObservable.GetCurrentLevelPtr());
}

// Imports the files at the program's position. The group is filed as one
// step whenever it holds something: an import that failed part way has
// still changed the scene, and that part must undo. The files that did not
// go in are reported after.
void ImportIntoCells(const std::vector<PL_FileSpec>& files, bool sounds)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    DC_FileImporterLink* importer = UT_Link<DC_FileImporterLink>::Get();
    if (!project || !importer || files.empty())
        return;
    auto group = std::make_unique<UT_ComplexCommand>();
    if (sounds)
        importer->ImportSoundFile(files, AS_GlobalCellIteratorObservable, group.get(), true, true);
    else
        importer->ImportImageFile(files, AS_GlobalCellIteratorObservable, group.get(), true, true);
    if (!group->IsEmpty())
        project->GetUndoRedoManager()->AddUndo(std::move(group), ImportLabel("IDS_DC_INSERT_FILE"));
    importer->ShowError(ImportLabel("IDS_DC_FOLLOWING_ERR_DURING_INSERTION"));
}

} // namespace

DS_ActionShell& DS_DopeSheetViewImpl::Shell()
{
    if (!m_shell)
        m_shell = std::make_unique<DS_ActionShell>();
    return *m_shell;
}

void DS_DopeSheetViewImpl::SetActionShell(std::unique_ptr<DS_ActionShell> shell)
{
    m_shell = std::move(shell);
}

void DS_DopeSheetViewImpl::ComputeCurrentWaveForm(const AS_SoundLevel* sound)
{
    MMX_SoundBuffer* clip = m_showThumbnails && sound
                                ? sound->GetBufferAt(AS_GlobalCellIteratorObservable.GetCurrentFrame())
                                : nullptr;
    if (!clip)
        return;
    GUT_ProgressWnd progress(m_window, "ComputeWaveForm", false);
    progress.setWindowTitle(SoundLabel("IDS_COMPUTE_WAVEFORM").ToQString());
    progress.Show();
    clip->ComputeWaveForm(&progress);
    RepaintGrid();
}

void DS_DopeSheetViewImpl::OnPlaySound(bool)
{
    AS_SoundLevel* sound = SoundAtPosition();
    if (!sound)
        return;
    const int top = AS_GlobalCellIteratorObservable.GetTopLeft().frame;
    const int bottom = AS_GlobalCellIteratorObservable.GetBottomRight().frame;
    const AS_DopeSheetSoundCell* cell = sound->GetSoundCellAt(top);
    if (!cell || !cell->GetSoundBuffer())
        return;
    const int rate = AS_SoundLevel::GetFrameRate();
    const long first = cell->GetStartFrame();
    const float seconds = static_cast<float>(top - first) / static_cast<float>(rate);
    const int end = bottom > top ? static_cast<int>(bottom - first) : -1;
    Shell().PlayClip(cell->GetSoundBuffer(), end, rate, seconds);
}

void DS_DopeSheetViewImpl::StopSound(bool all)
{
    if (all) {
        Shell().StopAllClips();
        return;
    }
    if (const AS_SoundLevel* sound = SoundAtPosition())
        for (const AS_DopeSheetSoundCell& cell : sound->GetCells())
            if (cell.GetSoundBuffer())
                Shell().StopClip(cell.GetSoundBuffer());
}

bool DS_DopeSheetViewImpl::IsSoundPlaying()
{
    if (const AS_SoundLevel* sound = SoundAtPosition())
        for (const AS_DopeSheetSoundCell& cell : sound->GetCells())
            if (cell.GetSoundBuffer() && Shell().IsClipPlaying(cell.GetSoundBuffer()))
                return true;
    return false;
}

void DS_DopeSheetViewImpl::SelectCurrentSound(bool fromStart, bool toEnd)
{
    if (!m_grid || !SoundAtPosition())
        return;
    const AS_CellIterator cells(AS_GlobalCellIteratorObservable);
    const int frame = cells.GetCurrentFrame();
    const int column = cells.GetCurrentLevelIdx(kSoundColumns).index;
    if (column < 0)
        return;
    if (fromStart)
        m_grid->SelectSoundAt(frame, -1, column);
    else if (toEnd)
        m_grid->SelectSoundAt(-1, frame, column);
    else
        m_grid->SelectSoundAt(frame, column);
}

void DS_DopeSheetViewImpl::DopeSheetImportSound()
{
    const AS_SoundLevel* noted = SoundAtPosition();
    if (!MMX_Util::Initialize())
        return;
    PL_FileSpec music;
    music.IFileSpec(PL_FileSpec::kMusicFolder);
    UT_String extension;
    UT_String filter;
    MMX_Util::MFCObtainDefaultExtensionAndFilterForImport(extension, filter);
    const std::vector<PL_FileSpec> files =
        Shell().GetOpenFileNames(false, music, filter, "SoundImport", GUT_MainWindow::Get());
    if (files.empty())
        return;
    ImportIntoCells(files, true);
    ComputeCurrentWaveForm(noted);
}

void DS_DopeSheetViewImpl::ImportSound(const UT_String& name)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    AS_SoundLevel* sound = SoundAtPosition();
    MMX_SoundBuffer* buffer = sound ? MMX_SoundBuffer::GetSoundBuffer(name) : nullptr;
    if (!project || !scene || !buffer)
        return;
    UT_SharedPtr<MMX_SoundData> data = buffer->GetSoundData();
    DC_ImportSoundCommand import(project, true, AS_GlobalCellIteratorObservable,
                                 AS_GlobalCellIteratorObservable.GetCurrentFrame(), data.get(), nullptr,
                                 scene->GetDopeSheetId());
    // Run here, so that a failed import leaves the undo history as it was.
    if (UT_Command* reverse = import.Execute())
        project->GetUndoRedoManager()->AddUndo(reverse, SoundLabel("IDS_IMPORT_SOUND"));
    ComputeCurrentWaveForm(sound);
}

void DS_DopeSheetViewImpl::RemoveSound()
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!SoundAtPosition() || !scene)
        return;
    DC_RemoveSoundCommand remove(CAnimationSetObj::s_pAS, true, AS_GlobalCellIteratorObservable,
                                 AS_GlobalCellIteratorObservable.GetCurrentFrame(), scene->GetDopeSheetId());
    RunCommand(remove, SoundLabel("IDS_REMOVE_SOUND"));
}

void DS_DopeSheetViewImpl::EditSound()
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    AS_SoundLevel* sound = SoundAtPosition();
    if (!project || !scene || !sound)
        return;
    unsigned long colour = 0;
    if (const PR_UserColorSettings* settings = project->GetTimelineSettings()) {
        const PR_UserColorSettings::ColumnSettings column = settings->GetSettingForLevelObj(*sound);
        colour = static_cast<unsigned long>(column.red) + static_cast<unsigned long>(column.green) * 256ul +
                 static_cast<unsigned long>(column.blue) * 65536ul;
    }
    SE_EditSoundLevelCmd edit(project, AS_GlobalCellIteratorObservable, scene->GetDopeSheetId());
    if (!Shell().EditSound(edit, colour))
        return;
    RunCommand(edit, SoundLabel("IDS_EDIT_SOUND"));
    if (sound->CheckLipSync())
        return;
    const int answer =
        UT_MessageBox(UT_MessageHandler::Information, UT_String(), SoundLabel("IDS_DS_LIP_RECOMPUTE"),
                      UT_String("Yes"), UT_String("No"), UT_String());
    if (answer == 1)
        sound->UpdateLipSync();
    if (AS_DopeSheetNotifProxy* hub = project->GetDopeSheetNotifProxy())
        hub->NotifyTiming(nullptr, AS_DopeSheetUpdateData::eTimingChanged,
                          AS_CellIterator(AS_GlobalCellIteratorObservable));
}

void DS_DopeSheetViewImpl::ActiveLipSync()
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    const AS_SoundLevel* sound = SoundAtPosition();
    if (!sound || !scene)
        return;
    const bool shown = sound->InLipSyncMode(AS_GlobalCellIteratorObservable.GetCurrentFrame());
    DC_ShowHideLipSyncCommand toggle(CAnimationSetObj::s_pAS, true, AS_GlobalCellIteratorObservable, !shown,
                                     scene->GetDopeSheetId());
    RunCommand(toggle, SoundLabel(shown ? "IDS_HIDE_LIPSYNC" : "IDS_SHOW_LIPSYNC"));
}

void DS_DopeSheetViewImpl::SetUserLipSync(int mouth)
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    const AS_SoundLevel* sound = SoundAtPosition();
    if (!sound || !scene)
        return;
    DC_SetLipSyncUserInfoCommand set(CAnimationSetObj::s_pAS, true, AS_GlobalCellIteratorObservable, mouth,
                                     false, scene->GetDopeSheetId());
    if (sound->GetLipSyncInfo(AS_GlobalCellIteratorObservable.GetCurrentFrame()) != mouth)
        RunCommand(set, SoundLabel("IDS_RENAME_CELL"));
}

void DS_DopeSheetViewImpl::RecomputeLipSync()
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
    if (!SoundAtPosition() || !scene)
        return;
    DC_RecomputeLipSyncCommand recompute(CAnimationSetObj::s_pAS, true, AS_GlobalCellIteratorObservable,
                                         scene->GetDopeSheetId());
    RunCommand(recompute, SoundLabel("IDS_RECOMPUTE_LIPSYNC"));
}

void DS_DopeSheetViewImpl::ApplyLipSyncMapping()
{
    CDopeSheetObj* scene = GetCurrentDopeSheet();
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
    if (!Shell().MapLipSync(sound->GetLevelName(), names, chosen, mapping, m_window) || mapping.empty() ||
        chosen >= targets.size())
        return;
    // Frames without a mouth, and codes past the mapping, take its last
    // name (the rest mouth X).
    std::vector<std::pair<bool, UT_String>> entries;
    for (long frame = 0; frame <= sound->LastFrame(); ++frame) {
        const int mouth = sound->GetLipSyncInfo(static_cast<int>(frame));
        const bool known = mouth >= 1 && static_cast<std::size_t>(mouth) <= mapping.size();
        entries.emplace_back(true, known ? mapping[static_cast<std::size_t>(mouth - 1)] : mapping.back());
    }
    AS_DopeSheetCellIterator target(AS_GlobalCellIteratorObservable);
    if (!target.BeginVisibleFullIteration(true))
        return;
    while (target.GetCurrentLevelPtr() != targets[chosen])
        if (!target.NextLevel())
            return;
    DC_ApplyLipsync apply(CAnimationSetObj::s_pAS, true, target, entries, scene->GetDopeSheetId());
    RunCommand(apply, SoundLabel("IDS_DS_APPLY_LIP"));
}

void DS_DopeSheetViewImpl::DopeSheetImportImages()
{
    if (!BM_System::Initialize())
        return;
    PL_FileSpec pictures;
    pictures.IFileSpec(PL_FileSpec::kPicturesFolder);
    UT_String extension;
    UT_String filter;
    BM_System::GetExtensionAndFilterForImport(extension, filter);
    ImportIntoCells(Shell().GetOpenFileNames(true, pictures, filter, "ImageImport", GUT_MainWindow::Get()),
                    false);
}

void DS_DopeSheetViewImpl::UpdateDrawingsFromTemplate()
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!project)
        return;
    const AS_DopeSheetCellIterator cells(AS_GlobalCellIteratorObservable);
    AS_COVisIdxCol columns;
    for (int column = cells.GetTopLeft().index; column >= 0 && column <= cells.GetBottomRight().index;
         ++column)
        columns.emplace_back(kSoundColumns, column);
    DC_UpdateFromTemplate update(project, AS_GlobalCellIteratorObservable, columns);
    DD_DrawingUpdateInfoCol list;
    update.CheckChangedDrawings(list);
    bool colours = false;
    if (!Shell().ValidateDrawings(list, colours, m_window))
        return;
    if (UT_Command* reverse = update.Update(list, colours))
        project->GetUndoRedoManager()->AddUndo(reverse, SoundLabel("IDS_DS_UPDATE_DRAWING_CMD"));
}
