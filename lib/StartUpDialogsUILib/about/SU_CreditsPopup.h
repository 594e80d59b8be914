#pragma once
// The credits: a borderless popup in which a picture scrolls upward over a
// background picture, one pixel every 25 ms. Dragging moves the picture; a
// flick keeps it moving at the speed of the last move, either way, until
// the next press; a picture that leaves at one edge comes in at the other.

#include <QPixmap>
#include <QRect>
#include <QWidget>

class QTimer;

class SU_CreditsPopup : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kTickMs = 25;
    static constexpr int kClipTop = 18;
    static constexpr int kClipBottom = 318;

    explicit SU_CreditsPopup(QWidget* parent);

    // Restarts the scrolling from the bottom edge and shows the popup.
    void Popup();

    int GetPosition() const { return m_position; }
    int GetStep() const { return m_step; }
    QRect GetClipRect() const { return m_clip; }
    QTimer* GetTimer() const { return m_timer; }

public Q_SLOTS:
    void OnTimer();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    QPixmap m_credits;
    QPixmap m_background;
    int m_position = 0;
    int m_step = 1;
    QRect m_clip;
    bool m_dragging = false;
    int m_lastY = 0;
    QTimer* m_timer = nullptr;
};
