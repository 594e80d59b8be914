#pragma once
// Runs the toolkit drag of a payload from a widget, which the drag needs only
// as an object. While the drag runs the program's own drop targets report the
// action they took in m_actionTaken (0 none, 1 copy, 2 move, 4 link), which
// the source hands back.

#include "DD_NativeDragSource.h"

#include <QObject>
#include <QPointer>

class DD_QtDragSource : public DD_NativeDragSource
{
public:
    DD_QtDragSource(DD_DragSource& source, QObject* widget) : DD_NativeDragSource(source), m_widget(widget) {}

    DD_DropMode DoDragAndDrop(const DD_DropMode& allowed, const DD_DragObject& object) override;

    static inline int m_actionTaken = 0;

private:
    QPointer<QObject> m_widget; // the source widget
};
