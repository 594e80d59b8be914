#pragma once
// A toolkit widget (not owned) as a drop target's component. The drag layer
// needs of it only what every object has (events to filter) and the
// widget's acceptDrops property, set by name, so it links no widgets.

#include "DD_Component.h"

class QObject;

class DD_QtComponent : public DD_Component
{
public:
    explicit DD_QtComponent(QObject* widget) : m_widget(widget) {}
    QObject* GetWidget() const { return m_widget; }

private:
    QObject* m_widget;
};
