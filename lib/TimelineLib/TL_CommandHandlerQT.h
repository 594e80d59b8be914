#pragma once
// The base of the timeline's command handlers: the target of the commands of
// the timeline's menus and buttons.

#include <QObject>

class TL_CommandHandlerQT : public QObject
{
    Q_OBJECT
public:
    explicit TL_CommandHandlerQT(QObject* parent = nullptr) : QObject(parent) {}
};
