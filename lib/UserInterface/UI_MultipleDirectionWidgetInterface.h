#pragma once
// Base of panels that lay themselves out either stacked or side by side; the
// subclass rebuilds its layout for the current direction.

#include <QWidget>

class UI_MultipleDirectionWidgetInterface : public QWidget
{
    Q_OBJECT
public:
    enum eLayoutDirection { eVertical = 0, eHorizontal = 1 };

    explicit UI_MultipleDirectionWidgetInterface(QWidget* parent);

    // Rebuilds only when the direction changes.
    void setLayoutDirection(eLayoutDirection direction);
    eLayoutDirection layoutDirection() const { return m_direction; }

    virtual void UpdateLayout() = 0;

protected:
    void showEvent(QShowEvent* event) override;

private:
    eLayoutDirection m_direction = eVertical;
};
