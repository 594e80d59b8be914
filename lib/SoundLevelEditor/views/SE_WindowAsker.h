#pragma once
// The sound editor's questions asked over a window: the file dialog of sound
// imports, a progress window while a waveform is computed, and the lip-sync
// engine under its own progress window, all over the given parent.

#include "SE_SoundEditorAsker.h"

class QWidget;

class SE_WindowAsker : public SE_SoundEditorAsker
{
public:
    explicit SE_WindowAsker(QWidget* parent = nullptr) : m_parent(parent) {}
    // A dialog's window exists once its form is loaded.
    void SetParent(QWidget* parent) { m_parent = parent; }

    std::optional<PL_FileSpec> AskSoundFile(const PL_FileSpec& folder, const UT_String& filter) override;
    std::unique_ptr<UT_Progress> OpenProgress(const UT_String& title) override;
    void ComputeLipSync(AS_DopeSheetSoundCell& clip, double framesPerSecond) override;

private:
    QWidget* m_parent;
};
