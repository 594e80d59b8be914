#pragma once
// A toolkit widget (not owned) as a drop target's component.

#include "DD_Component.h"

class QWidget;

class DD_QtComponent : public DD_Component
{
public:
    explicit DD_QtComponent(QWidget* widget) : m_widget(widget) {}
    QWidget* GetWidget() const { return m_widget; }

private:
    QWidget* m_widget;
};
