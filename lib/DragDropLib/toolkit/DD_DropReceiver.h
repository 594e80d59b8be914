#pragma once
// Base of drop targets. A target registers the payload kinds it accepts and
// connects to its widget; while a drag of an accepted kind passes over the
// widget it is told the enter, the moves and the leave, and it performs the
// drop. Every accepted enter ends in one DragLeave or one DropObject.

#include "DD_DropMode.h"

#include <memory>
#include <vector>

class DD_Component;
class DD_DragMessage;
class DD_DragObject;
class DD_DragObjectDescriptor;
class DD_DragObjectType;
class DD_NativeDropReceiver;

class DD_DropReceiver
{
public:
    DD_DropReceiver();
    virtual ~DD_DropReceiver();
    DD_DropReceiver(const DD_DropReceiver&) = delete;
    DD_DropReceiver& operator=(const DD_DropReceiver&) = delete;

    // The options the target would apply; by default a copy or a move.
    virtual DD_DropMode DragEnter(const DD_DragMessage& message, const DD_DragObjectDescriptor& descriptor);
    virtual DD_DropMode DragOver(const DD_DragMessage& message, const DD_DragObjectDescriptor& descriptor);
    virtual void DragLeave() {}
    // True when something was dropped.
    virtual bool DropObject(const DD_DropMode&, DD_DragObject&) { return false; }
    // 0 takes nothing of the descriptor, 1 every part as it is, 2 some
    // parts or only as something compatible.
    virtual int CanRenderWith(const DD_DragObjectDescriptor& descriptor) const;

    // The static types of the descriptor classes (not owned).
    void AddSupportedObject(const DD_DragObjectType& type);
    void ConnectTo(const DD_Component& component);
    // Adds to the counters what the target takes of the descriptor and,
    // for a list, of each item.
    void CountRenderObject(const DD_DragObjectDescriptor& descriptor, int* partial, int* exact,
                           int* total) const;

private:
    std::vector<const DD_DragObjectType*> m_supported;
    std::unique_ptr<DD_NativeDropReceiver> m_native;
};
