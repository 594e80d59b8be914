#pragma once
// The exposure sheet's sound and lip-sync actions on the sound element at
// the program's position: clips played, stopped and selected, sound files
// imported, sounds removed and edited, and the mouths of lip-sync shown,
// set, recomputed and mapped onto a drawing element, each edit one undo
// step. What the user is asked and the clip players go through the sheet's
// action shell.

#include <string>

class AS_SoundLevel;
class DS_DopeSheetViewImpl;
class UT_String;

class DS_SoundActions
{
public:
    explicit DS_SoundActions(DS_DopeSheetViewImpl& sheet);

    // From the selection's top cell, to its bottom when it spans frames.
    void Play();
    // The current element's clips, or every clip playing.
    void Stop(bool all);
    bool IsPlaying();
    // The current sound cell's run, or from its start or to its end.
    void SelectCurrent(bool fromStart, bool toEnd);
    // Sound files chosen by the user into cells at the position.
    void ImportFile();
    // The project's sound of that name at the current frame.
    void Import(const UT_String& name);
    void Remove();
    void Edit();
    void ToggleLipSync();
    // Mouths A to G are 1 to 7, X is 8.
    void SetMouth(int mouth);
    void RecomputeLipSync();
    void ApplyLipSyncMapping();

private:
    // With thumbnails shown, the waveform of the sound at the current frame.
    void ComputeCurrentWaveForm(const AS_SoundLevel* sound);

    DS_DopeSheetViewImpl& m_sheet;
};
