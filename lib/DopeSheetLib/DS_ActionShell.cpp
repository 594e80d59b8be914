/*
 * Answers each request by building the real dialog on the spot or by passing the call to the sound
 * player, and keeps no state between calls. The methods that build a dialog here run it and take 1
 * as acceptance, any other result as a cancel. The clip calls go straight to static functions, so
 * the clip pointer alone ties a start to its stop.
 */
#include "DS_ActionShell.h"

#include "DS_ImportVectorizeDlg.h"
#include "DS_ValidateDrawingsDlg.h"
#include "GUT_FileDialog.h"
#include "LipSyncMappingDlg.h"
#include "MMX_SoundPlayer.h"
#include "SE_EditSoundLevelCmd.h"

std::vector<PL_FileSpec> DS_ActionShell::GetOpenFileNames(bool multiple, const PL_FileSpec& folder,
                                                          const UT_String& filter, const char* key,
                                                          QWidget* parent)
{
    return GUT_FileDialog::GetOpenFileName(multiple, folder, filter, parent, key, UT_String());
}

bool DS_ActionShell::EditSound(SE_EditSoundLevelCmd& command, unsigned long colour)
{
    return command.EditProperties(colour);
}

bool DS_ActionShell::MapLipSync(const UT_String& soundName, const std::vector<UT_String>& elements,
                                unsigned long& chosen, std::vector<UT_String>& mapping, QWidget* parent)
{
    LipSyncMappingDlg dialog(soundName, elements, chosen, mapping, parent);
    // The dialog is given chosen and mapping when it is built, so no answer is copied back here.
    return dialog.Exec() == 1;
}

bool DS_ActionShell::ValidateDrawings(DD_DrawingUpdateInfoCol& list, bool& updateColours, QWidget* parent)
{
    DS_ValidateDrawingsDlg dialog(list, parent);
    // A cancel leaves updateColours as the caller set it.
    if (dialog.Exec() != 1)
        return false;
    updateColours = dialog.GetUpdateColor();
    return true;
}

bool DS_ActionShell::ImportVectorize(std::vector<PL_FileSpec>& files, unsigned char& threshold,
                                     unsigned& filter, bool& withTexture, QWidget* parent)
{
    DS_ImportVectorizeDlg dialog(parent, true, nullptr);
    if (dialog.Exec() != 1)
        return false;
    files = dialog.GetFilesList();
    threshold = dialog.GetThreshold();
    filter = dialog.GetFilter();
    withTexture = dialog.GetVectorizeType();
    // Accepting with an empty list still overwrites the outputs before false is returned, so
    // callers must go by the result and not by threshold or filter.
    return !files.empty();
}

bool DS_ActionShell::VectorizeScans(const BM_Bitmap* first, unsigned char& threshold, unsigned& filter,
                                    bool& withTexture, QWidget* parent)
{
    DS_ImportVectorizeDlg dialog(parent, false, first);
    if (dialog.Exec() != 1)
        return false;
    threshold = dialog.GetThreshold();
    filter = dialog.GetFilter();
    withTexture = dialog.GetVectorizeType();
    return true;
}

void DS_ActionShell::PlayClip(MMX_SoundBuffer* clip, int frames, int frameRate, float seconds)
{
    MMX_SoundPlayer::PlayerStart(clip, frames, frameRate, seconds);
}

void DS_ActionShell::StopClip(MMX_SoundBuffer* clip)
{
    MMX_SoundPlayer::PlayerStop(clip);
}

bool DS_ActionShell::IsClipPlaying(MMX_SoundBuffer* clip)
{
    return MMX_SoundPlayer::PlayerIsPlaying(clip);
}

void DS_ActionShell::StopAllClips()
{
    MMX_SoundPlayer::PlayerStopAll();
}
