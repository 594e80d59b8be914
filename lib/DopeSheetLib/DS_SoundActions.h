#pragma once
// The exposure sheet's sound and lip-sync actions on the sound element at
// the program's position: clips played, stopped and selected, sound files
// imported, sounds removed and edited, and the mouths of lip-sync shown,
// set, recomputed and mapped onto a drawing element, each edit one undo
// step. What the user is asked and the clip players go through the sheet's
// action shell.

class AS_SoundLevel;
class CDopeSheetObj;
class DS_ActionShell;
class DS_DopeSheetGrid;
class QMainWindow;
class UT_String;

// What the actions need of the sheet they serve: the dope-sheet controller
// implements it.
class DS_SoundSheet
{
public:
    virtual DS_ActionShell& Shell() = 0;
    virtual CDopeSheetObj* GetCurrentDopeSheet() const = 0;
    // The parent of the progress windows and dialogs.
    virtual QMainWindow* GetMainWindow() const = 0;
    virtual DS_DopeSheetGrid* GetGrid() const = 0;
    // A waveform is computed for thumbnails only.
    virtual bool GetShowThumbnails() const = 0;
    virtual void RepaintGrid() const = 0;

protected:
    ~DS_SoundSheet() = default;
};

class DS_SoundActions
{
public:
    explicit DS_SoundActions(DS_SoundSheet& sheet);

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

    DS_SoundSheet& m_sheet;
};
