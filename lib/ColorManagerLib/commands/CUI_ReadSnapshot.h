#pragma once
// Reads a stream command's snapshot back as a new object of the expected
// class; null when it cannot be read or is of another class.

#include "CPersistentObjBase.h"
#include "DB_Exception.h"
#include "UT_StreamCommand.h"

#include <memory>

template <class T> std::unique_ptr<T> CUI_ReadSnapshot(UT_StreamCommand& command)
{
    std::unique_ptr<CPersistentObjBase> object;
    try {
        object.reset(command.StreamOut());
    } catch (const DB_Exception&) {
        return nullptr;
    }
    if (!dynamic_cast<T*>(object.get()))
        return nullptr;
    return std::unique_ptr<T>(static_cast<T*>(object.release()));
}
