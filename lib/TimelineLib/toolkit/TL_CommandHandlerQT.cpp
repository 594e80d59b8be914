/*
 * Enters each command handler in the program's action target list for exactly as long as it lives.
 */
#include "TL_CommandHandlerQT.h"

#include "GUT_ActionTargetList.h"

TL_CommandHandlerQT::TL_CommandHandlerQT(QObject* parent) : QObject(parent)
{
    // Named before registering, so the list never receives a nameless target.
    setObjectName(QStringLiteral("TimeLine"));
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
}

TL_CommandHandlerQT::~TL_CommandHandlerQT()
{
    GUT_ActionTargetList::GetInstance().UnregisterTarget(this);
}
