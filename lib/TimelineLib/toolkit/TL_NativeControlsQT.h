#pragma once
// The Qt widgets of the toolkit's native controls: a scroll bar and a flat
// push button placed over a window widget once it exists.

#include "TL_ButtonImplementation.h"
#include "TL_ScrollBar.h"

#include <QObject>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QString>

// Changes made by the program are applied with the widget's signals blocked,
// so that only the user's changes report a new value.
class TL_ScrollBarQT : public QObject, public TL_ScrollBarImplementation
{
    Q_OBJECT
public:
    void SetSize(int width, int height) override;
    void SetPosition(int x, int y) override;

    void SetOrientation(Orientation orientation) override;
    Orientation GetOrientation() const { return m_orientation == Qt::Horizontal ? eHorizontal : eVertical; }
    void SetRange(int range) override;
    int GetScrollPosition() const override;
    void SetBarSize(int size) override;
    void SetScrollPosition(int position) override;
    void SetScrollIncrement(int step) override;
    int GetOrientedWidth() const override;
    // Steps forward (above 0) or back (below 0), by single steps or pages.
    void scrollWidget(int steps, bool singleStep);
    // One page back or forward.
    void MovePage(bool back) { scrollWidget(back ? -1 : 1, false); }
    void CreateQTVisualControl(QWidget* parent, int index);
    QScrollBar* GetScrollBar() const { return m_bar; }

public Q_SLOTS:
    void onValueChanged(int value);

private:
    void Place();
    void ApplyRange();

    QPointer<QScrollBar> m_bar;
    Qt::Orientation m_orientation = Qt::Horizontal;
    int m_range = 0;
    int m_singleStep = 1;
    int m_x = 0;
    int m_y = 0;
    int m_width = 0;
    int m_height = 0;
};

class TL_ButtonQT : public QObject, public TL_ButtonImplementation
{
    Q_OBJECT
public:
    void SetSize(int width, int height) override;
    void SetPosition(int x, int y) override;

    void SetName(const UT_String& name) override;
    bool IsPushed() const override { return m_button && m_button->isDown(); }
    void Activate(bool active) override;
    void CreateQTVisualControl(QWidget* parent, int index);
    QPushButton* GetButton() const { return m_button; }

public Q_SLOTS:
    void onClicked();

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
