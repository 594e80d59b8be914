#pragma once
// The toolkit's side of a drop target: it turns the toolkit's drag events of
// a component into calls of its receiver.

class DD_Component;
class DD_DropReceiver;

class DD_NativeDropReceiver
{
public:
    explicit DD_NativeDropReceiver(DD_DropReceiver& receiver) : m_receiver(receiver) {}
    virtual ~DD_NativeDropReceiver() = default;
    DD_NativeDropReceiver(const DD_NativeDropReceiver&) = delete;
    DD_NativeDropReceiver& operator=(const DD_NativeDropReceiver&) = delete;

    virtual void ConnectTo(const DD_Component& component) = 0;

protected:
    DD_DropReceiver& m_receiver;
};
