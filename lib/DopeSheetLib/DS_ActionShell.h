#pragma once
// What the sound, lip-sync, import and template actions ask of the user and
// of the sound output: file choices, the sound editor, the mouth mapping,
// the template list, and the players of single clips. The program uses the
// real dialogs and players; tests put in their own answers.

#include "PL_FileSpec.h"
#include "UT_String.h"

#include <vector>

class BM_Bitmap;
class DD_DrawingUpdateInfoCol;
class MMX_SoundBuffer;
class QWidget;
class SE_EditSoundLevelCmd;

class DS_ActionShell
{
public:
    virtual ~DS_ActionShell() = default;

    // Empty when the user cancels.
    virtual std::vector<PL_FileSpec> GetOpenFileNames(bool multiple, const PL_FileSpec& folder,
                                                      const UT_String& filter, const char* key,
                                                      QWidget* parent);
    // Whether the user changed the sound.
    virtual bool EditSound(SE_EditSoundLevelCmd& command, unsigned long colour);
    // Whether accepted; chosen and mapping are the answers.
    virtual bool MapLipSync(const UT_String& soundName, const std::vector<UT_String>& elements,
                            unsigned long& chosen, std::vector<UT_String>& mapping, QWidget* parent);
    // Whether accepted; the list's entries carry the user's ticks.
    virtual bool ValidateDrawings(DD_DrawingUpdateInfoCol& list, bool& updateColours, QWidget* parent);
    // Whether accepted, with at least one file.
    virtual bool ImportVectorize(std::vector<PL_FileSpec>& files, unsigned char& threshold, unsigned& filter,
                                 bool& withTexture, QWidget* parent);
    // The same dialog for scanned images, showing the first; whether accepted.
    virtual bool VectorizeScans(const BM_Bitmap* first, unsigned char& threshold, unsigned& filter,
                                bool& withTexture, QWidget* parent);

    virtual void PlayClip(MMX_SoundBuffer* clip, int frames, int frameRate, float seconds);
    virtual void StopClip(MMX_SoundBuffer* clip);
    virtual bool IsClipPlaying(MMX_SoundBuffer* clip);
    virtual void StopAllClips();
};
