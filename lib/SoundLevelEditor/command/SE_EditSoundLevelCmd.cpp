/*
 * Swaps a sound element's clips and streamed flag with the command's own, so that undo and redo
 * are the same operation run on alternating commands. EditProperties fills m_clips from the
 * element and lets the dialog change them; Execute then hands them to the element and returns a
 * command holding the previous ones. A buffer in m_clips belongs to the command until Execute
 * passes it on, and the destructor frees whatever is left. A cancelled edit therefore leaves the
 * element as it was.
 */
#include "SE_EditSoundLevelCmd.h"

#include "AS_DopeSheetNotifProxy.h"
#include "AS_DopeSheetUpdateData.h"
#include "AS_SoundLevel.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "GUT_ProgressWnd.h"
#include "MMX_SoundBuffer.h"
#include "MMX_SoundPlayer.h"
#include "SE_SoundLevelEditorDlg.h"
#include "UT_LoadString.h"

#include <QApplication>
#include <QWidget>

SE_EditSoundLevelCmd::SE_EditSoundLevelCmd(CAnimationSetObj* project, const AS_CellIterator& iterator,
                                           const AS_DopeSheetId& sceneId)
    : m_project(project), m_iterator(iterator), m_context(sceneId)
{
}

SE_EditSoundLevelCmd::SE_EditSoundLevelCmd(CAnimationSetObj* project, const AS_CellIterator& iterator,
                                           const std::vector<AS_DopeSheetSoundCell>& clips, bool streamed,
                                           const AS_DopeSheetId& sceneId)
    : m_project(project), m_iterator(iterator), m_clips(clips), m_streamed(streamed), m_context(sceneId)
{
}

SE_EditSoundLevelCmd::~SE_EditSoundLevelCmd()
{
    DeleteClips();
}

void SE_EditSoundLevelCmd::DeleteClips()
{
    for (AS_DopeSheetSoundCell& clip : m_clips)
        delete clip.GetSoundBuffer();
    m_clips.clear();
}

bool SE_EditSoundLevelCmd::EditProperties(unsigned long soundColour)
{
    MMX_SoundPlayer::PlayerStopAll();
    auto* element = dynamic_cast<AS_SoundLevel*>(m_iterator.GetCurrentLevelPtr());
    if (!element)
        return false;
    // The list owns its buffers, so those of an earlier call are freed before it is filled again.
    DeleteClips();
    element->GetSoundCellList(m_clips);
    m_streamed = element->IsStreamed();
    bool allDisplayable = true;
    for (AS_DopeSheetSoundCell& clip : m_clips) {
        MMX_SoundBuffer* buffer = clip.GetSoundBuffer();
        if (!buffer)
            continue;
        buffer->ComputeFormat();
        // One clip that can't be displayed is enough to open the progress window, so the search
        // stops there.
        if (!buffer->IsDisplayable()) {
            allDisplayable = false;
            break;
        }
    }
    QWidget* parent = QApplication::activeWindow();
    if (!allDisplayable) {
        GUT_ProgressWnd progress(parent, "SE_Progress", true);
        progress.setWindowTitle(UT_LoadString(UT_String("IDS_SE_PROGRESS"), "SE_Strings").ToQString());
        for (AS_DopeSheetSoundCell& clip : m_clips)
            if (MMX_SoundBuffer* buffer = clip.GetSoundBuffer(); buffer && !buffer->IsDisplayable())
                buffer->ComputeWaveForm(&progress);
    }
    SE_SoundLevelEditorDlg dialog(m_clips, m_streamed, AS_SoundLevel::GetFrameRate(), soundColour, parent);
    return dialog.Exec() == 1;
}

UT_Command* SE_EditSoundLevelCmd::Execute()
{
    auto* element = dynamic_cast<AS_SoundLevel*>(m_iterator.GetCurrentLevelPtr());
    if (!element)
        return nullptr;
    // The old clips and streamed flag are read before the setters below replace them; afterwards
    // the reverse command would hold the new state and undo nothing.
    std::vector<AS_DopeSheetSoundCell> previous;
    element->GetSoundCellList(previous);
    auto* reverse = new SE_EditSoundLevelCmd(m_project, m_iterator, previous, element->IsStreamed(),
                                             m_context.GetSceneId());
    element->SetSoundCellList(m_clips);
    element->SetStreamed(m_streamed);
    // The buffers are the element's now.
    m_clips.clear();
    if (AS_DopeSheetNotifProxy* hub = m_project ? m_project->GetDopeSheetNotifProxy() : nullptr)
        hub->NotifyTiming(nullptr, AS_DopeSheetUpdateData::eTimingChanged, m_iterator);
    return reverse;
}

unsigned int SE_EditSoundLevelCmd::GetSize()
{
    // After Execute the list is empty and adds nothing here; the previous clips are counted by the
    // reverse command.
    unsigned long size = 0;
    for (const AS_DopeSheetSoundCell& clip : m_clips)
        size += clip.GetSize();
    return static_cast<unsigned int>(size);
}

void SE_EditSoundLevelCmd::RestoreContext()
{
    m_context.Restore();
    CDopeSheetObj* scene = m_project ? m_project->GetDopeSheet(m_context.GetSceneId()) : nullptr;
    if (!scene)
        return;
    // Copied out first, because Initialize overwrites the iterator they are read from. Without a
    // scene the iterator stays untouched.
    const CSelection left = m_iterator.GetTopLeft();
    const CSelection right = m_iterator.GetBottomRight();
    const CSelection position = m_iterator.GetCurrentPos();
    m_iterator.Initialize(scene, scene->GetSPCompositionOrder(), left, right, position);
}
