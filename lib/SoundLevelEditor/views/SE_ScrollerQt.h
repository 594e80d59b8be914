#pragma once
// The widget that hosts a view tree of the sound editor: it turns mouse,
// focus, show and paint events into view calls, paints the tree through a
// back buffer (a repaint that only moves playback pointers draws no
// content), drives a horizontal scroll bar and runs the 10 ms pulse while any
// view asks for it.

#include "SE_ScrollerInterf.h"

#include <QPixmap>
#include <QWidget>

#include <set>

class QScrollBar;
class QTimer;
class SE_SoundLevelEditorDlg;

class SE_ScrollerQt : public QWidget, public SE_ScrollerInterf
{
    Q_OBJECT
public:
    static constexpr int kHeight = 128;

    explicit SE_ScrollerQt(QWidget* parent = nullptr, const char* name = nullptr);
    ~SE_ScrollerQt() override;

    // Before InstallView.
    void Init(SE_SoundLevelEditorDlg* dialog, QScrollBar* scrollBar);
    SE_SoundLevelEditorDlg* GetDialog() const { return m_dialog; }
    void InstallView(SE_View* view) override;
    void EnableScroller(bool on) override;

    void NotifySubChange(SE_View* view) override;
    void StartPulse(SE_View* view) override;
    void StopPulse(SE_View* view) override;
    using SE_View::StartPulse;
    using SE_View::StopPulse;
    bool HasPulseTimer() const { return m_pulseTimer != nullptr; }
    bool GetGraphicContext(PL_DeviceContext& dc) override;
    void ReleaseGraphicContext(PL_DeviceContext& dc) override;
    bool GetCursorPosition(UT_Point& point) const override;
    void ChangeCursor(RM_CursorManager::Cursor cursor) override;
    void Refresh(bool erase) override;

    // The back buffer as last painted.
    const QPixmap& GetBackBuffer() const { return m_backBuffer; }

public Q_SLOTS:
    void OnHScroll(int value);
    void Pulse();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void changeEvent(QEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;

private:
    void Press(QMouseEvent* event, int clicks);

    QScrollBar* m_scrollBar = nullptr;
    std::set<SE_View*> m_pulseViews;
    QTimer* m_pulseTimer = nullptr;
    int m_lastWidth = -1;
    UT_Point m_lastImagePosition{-1, -1};
    QPixmap m_backBuffer;
    bool m_fullRepaint = false;
    SE_SoundLevelEditorDlg* m_dialog = nullptr;
};
