/*
 * Stores the payload, runs a blocking toolkit drag with it and turns the action reported by a drop
 * target into options.
 */
#include "DD_QtDragSource.h"

#include "DB_MemFile.h"
#include "DD_DragUtil.h"
#include "DD_QtDropReceiver.h"
#include "DD_QtUtility.h"

#include <QByteArray>
#include <QDrag>
#include <QMimeData>

DD_DropMode DD_QtDragSource::DoDragAndDrop(const DD_DropMode& allowed, const DD_DragObject& object)
{
    // Cleared first, or a drag that nobody takes would report the action of the one before.
    m_actionTaken = 0;
    const std::unique_ptr<DB_MemFile> payload = DD_DragUtil::StoreDragObjectForDrag(object, allowed);
    Qt::DropActions actions;
    if (allowed.m_copy)
        actions |= Qt::CopyAction;
    if (allowed.m_move)
        actions |= Qt::MoveAction;
    if (allowed.m_link)
        actions |= Qt::LinkAction;
    // Without a payload, a widget or an allowed action no drag starts and no action is reported.
    if (payload && m_widget && actions != Qt::IgnoreAction) {
        auto* data = new QMimeData;
        data->setData(DD_QtUtility::MimeType, QByteArray(reinterpret_cast<const char*>(payload->GetBuffer()),
                                                         qsizetype(payload->GetLength())));
        auto* drag = new QDrag(m_widget); // the toolkit deletes it when the drag ends
        drag->setMimeData(data);
        // The result of exec is not used: the program's own targets write m_actionTaken during the
        // call.
        drag->exec(actions);
    }
    DD_DropMode taken;
    taken.m_copy = m_actionTaken == DD_QtDropReceiver::kCopy;
    taken.m_move = m_actionTaken == DD_QtDropReceiver::kMove;
    taken.m_link = m_actionTaken == DD_QtDropReceiver::kLink;
    return taken;
}
