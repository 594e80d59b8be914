#pragma once
// The red playback pointer of the sound editor's views. It keeps the pixels
// under it, so that a repaint that only moves it puts them back and draws
// no content.

#include <memory>

class PL_DeviceContext;
class QPixmap;

class SE_PlaybackPointerDisplay
{
public:
    explicit SE_PlaybackPointerDisplay(bool withHead) : m_withHead(withHead) {}
    ~SE_PlaybackPointerDisplay();
    SE_PlaybackPointerDisplay(const SE_PlaybackPointerDisplay&) = delete;
    SE_PlaybackPointerDisplay& operator=(const SE_PlaybackPointerDisplay&) = delete;

    // x, top and bottom in the context's coordinates; restore puts back what
    // the last pointer covered first.
    void DrawPointer(PL_DeviceContext& dc, int top, int bottom, int x, bool restore);
    int GetLastColumn() const { return m_lastColumn; }

private:
    int m_lastColumn = -1;
    std::unique_ptr<QPixmap> m_background;
    bool m_withHead;
};
