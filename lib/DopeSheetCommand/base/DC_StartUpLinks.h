#pragma once
// What this library installs for the libraries below it while it lives:
// the undo steps of drops (UT_Link<DD_DropUndoLink>). The application holds
// one for its lifetime; tests make their own.

#include "DC_DropUndo.h"
#include "UT_Link.h"

class DC_StartUpLinks
{
public:
    DC_StartUpLinks() : m_dropUndoLink(&m_dropUndo) {}

private:
    DC_DropUndo m_dropUndo;
    UT_Link<DD_DropUndoLink>::Scope m_dropUndoLink;
};
