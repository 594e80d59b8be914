#pragma once
// The Qt widgets of the toolkit's native controls: a scroll bar and a flat
// push button placed over a window widget once it exists.

#include "TL_VisualControl.h"

#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QString>

class TL_ScrollBarQT : public QObject, public TL_VisualControlImplementation
{
    Q_OBJECT
public:
    void SetSize(int width, int height) override;
    void SetPosition(int x, int y) override;
    const char* GetType() const override { return "ScrollBar"; }

    void SetOrientation(Qt::Orientation orientation);
    Qt::Orientation GetOrientation() const { return m_orientation; }
    // One page back or forward.
    void MovePage(bool back);
    void CreateQTVisualControl(QWidget* parent, int index);
    QScrollBar* GetScrollBar() const { return m_bar; }

private:
    void Place();

    QPointer<QScrollBar> m_bar;
    Qt::Orientation m_orientation = Qt::Horizontal;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
};

class TL_ButtonQT : public QObject, public TL_VisualControlImplementation
{
    Q_OBJECT
public:
    void SetSize(int width, int height) override;
    void SetPosition(int x, int y) override;
    const char* GetType() const override { return "Button"; }

    void SetName(const QString& name) { m_name = name; }
    void CreateQTVisualControl(QWidget* parent, int index);
    QPushButton* GetButton() const { return m_button; }

private:
    void Place();

    QPointer<QPushButton> m_button;
    QString m_name;
    bool m_active = true;
    int m_x = 0;
    int m_y = 0;
    int m_width = 1;
    int m_height = 1;
};
