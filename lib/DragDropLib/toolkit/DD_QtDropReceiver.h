#pragma once
// The toolkit side of a drop target: an event filter on the target widget
// that reads the head of the program's payload when a drag enters, asks the
// receiver what it would do as the pointer moves, and hands it the payload
// when the user drops. Actions follow the drag keys (link, else copy, else
// move), falling back to what both source and target allow.

#include "DD_DropMode.h"
#include "DD_NativeDropReceiver.h"

#include <QObject>
#include <QPointer>

#include <memory>

class DD_DragMessage;
class DD_DragObjectDescriptor;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;

class DD_QtDropReceiver : public DD_NativeDropReceiver, private QObject
{
public:
    // Action values: what DD_QtDragSource reports as taken.
    static constexpr int kCopy = 1;
    static constexpr int kMove = 2;
    static constexpr int kLink = 4;

    explicit DD_QtDropReceiver(DD_DropReceiver& receiver);
    ~DD_QtDropReceiver() override;

    void ConnectTo(const DD_Component& component) override;

    // Link when the drag-link key is held, else copy with the drag-copy key,
    // else move.
    static int GetActionFromKeyboard();
    static int GetActionFromModifiers(Qt::KeyboardModifiers modifiers);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool OnDragEnter(QDragEnterEvent& event);
    bool OnDragMove(QDragMoveEvent& event);
    bool OnDragLeave();
    bool OnDrop(QDropEvent& event);
    // Reads the options, version and descriptor at the head of the payload;
    // false when it cannot be read.
    bool ReadHead(const QByteArray& bytes);
    DD_DragMessage Message(const QDropEvent& event) const;
    // The wanted action when both sides allow it, else the first of move,
    // copy and link both allow; 0 when none.
    int ChooseAction(Qt::KeyboardModifiers modifiers) const;

    std::unique_ptr<DD_DragObjectDescriptor> m_descriptor;
    bool m_filterInstalled = false;
    QPointer<QObject> m_widget; // the target widget
    int m_version = 0;
    int m_canRender = 0;
    DD_DropMode m_targetOptions;
    DD_DropMode m_sourceOptions;
    bool m_inDrag = false;
    bool m_messageFlag = false;
};
