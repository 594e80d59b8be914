#pragma once
// A dock widget whose content sits in two frames with settable size hints. It
// remembers the size it last held while floating (sizes passed through during
// a live resize are dropped) and draws a frame around itself while docked.

#include "UT_String.h"

#include <QDockWidget>
#include <QPointer>

#include <queue>

class DockFrame;

// A QMainWindow makes itself a window whatever flags it is given; one built
// inside a dock's content frame is made a plain child of it here, before it
// builds its children, which would otherwise be styled once as a window's and
// again as they move into the dock. Without a parent it stays a window.
void GUT_PlainChildOfItsParent(QWidget& widget);

class GUT_DockWidget : public QDockWidget
{
    Q_OBJECT
public:
    GUT_DockWidget(const UT_String& id, const UT_String& title, QWidget* parent = nullptr,
                   Qt::WindowFlags flags = Qt::WindowFlags());

    // Wraps the content in an outer frame (margin 3) holding an inner frame.
    void setInterneWidget(QWidget* content);
    // The inner frame, made on first call: a content built inside it from the
    // start is styled once, where one moved in is restyled whole.
    QWidget* ContentFrame();
    void SetLastFloatingSize(const QSize& size) { m_lastFloatingSize = size; }

    virtual void setSizeHint(const QSize& size);
    virtual void setMinimumSizeHint(const QSize& size);
    virtual void TopLevelChanged(bool floating);

    QSize GetSizeHint() const { return m_sizeHint; }
    QSize GetMinimumSizeHint() const { return m_minimumSizeHint; }
    QSize GetLastFloatingSize() const { return m_lastFloatingSize; }

    // How long a floating size must hold before it is remembered.
    static constexpr int kFloatingSizeDelayMs = 400;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private Q_SLOTS:
    void OnTopLevelChanged(bool floating);
    void OnSaveLastIfCurrent();

private:
    QSize FloatingContentSize(DockFrame& frame);
    QSize FloatingLeastSize() const;
    void ApplyFloatingLeastSize();

    QSize m_sizeHint{175, 175};
    QSize m_minimumSizeHint{75, 0};
    QSize m_lastFloatingSize{-1, -1};
    std::queue<QSize> m_pendingFloatingSizes;
    QPointer<QWidget> m_content;
    QPointer<QWidget> m_innerFrame;
};
