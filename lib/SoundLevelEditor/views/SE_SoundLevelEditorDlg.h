#pragma once
// The sound element editor's dialog as its views see it: it is told where
// the playback pointer went.

class SE_SoundLevelEditorDlg
{
public:
    virtual ~SE_SoundLevelEditorDlg() = default;

    // The frame counted from 1.
    virtual void SetFramePointer(int frame) { m_framePointer = frame; }
    int GetFramePointer() const { return m_framePointer; }

private:
    int m_framePointer = 1;
};
