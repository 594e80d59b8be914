#pragma once
// The base of the timeline's command handlers: a command target named
// "TimeLine" that actions can be routed to.

#include <QObject>

class TL_CommandHandlerQT : public QObject
{
    Q_OBJECT
public:
    explicit TL_CommandHandlerQT(QObject* parent = nullptr);
    ~TL_CommandHandlerQT() override;
};
