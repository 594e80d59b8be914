#pragma once
// What the sound editor's model asks of the window it serves: the sound file
// to import, a progress report while a waveform is computed, and the mouths
// of a clip detected under the window's own progress. The editor dialog
// answers with its file dialog and progress windows; tests answer in code.

#include <memory>
#include <optional>

class AS_DopeSheetSoundCell;
class PL_FileSpec;
class UT_Progress;
class UT_String;

class SE_SoundEditorAsker
{
public:
    virtual ~SE_SoundEditorAsker() = default;

    // One sound file of the formats of `filter`, the choice starting in
    // `folder`; none when the user cancels.
    virtual std::optional<PL_FileSpec> AskSoundFile(const PL_FileSpec& folder, const UT_String& filter) = 0;
    // Where the computing of a waveform reports, under `title`; null for
    // nowhere.
    virtual std::unique_ptr<UT_Progress> OpenProgress(const UT_String& title) = 0;
    // Writes the clip's mouth codes, one per frame.
    virtual void ComputeLipSync(AS_DopeSheetSoundCell& clip, double framesPerSecond) = 0;
};
