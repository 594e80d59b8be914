#pragma once
// For the fuzz targets over payloads (drags, the dope sheet's clipboard):
// a payload that loads is written again, read back and written once more, as
// a drag passed on from window to window or a paste copied again is. The
// program aborts when what was written does not load, or loads as something
// else.

#include "CPersistentStore.h"
#include "DB_Exception.h"
#include "DB_MemFile.h"
#include "DD_DragObject.h"
#include "DD_DragUtil.h"
#include "DD_DropMode.h"

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>

// The payload's bytes as a drag passes it on; empty when it cannot be written.
inline std::string DD_StorePayloadBytes(const DD_DragObject& object, const DD_DropMode& options)
{
    DB_MemFile memory;
    CPersistentStore writer(&memory, true);
    if (!DD_DragUtil::StoreDragObjectToStore(writer, object, options))
        return std::string();
    return std::string(reinterpret_cast<const char*>(memory.GetBuffer()), memory.GetLength());
}

[[noreturn]] inline void DD_FailPayloadRoundTrip(const char* what)
{
    std::fprintf(stderr, "A payload that loaded %s\n", what);
    std::abort();
}

// The payload in bytes, or null when they do not load.
inline std::unique_ptr<DD_DragObject> DD_LoadPayloadBytes(const std::string& bytes, DD_DropMode& options)
{
    DB_MemFile memory;
    memory.Write(bytes.data(), static_cast<unsigned long>(bytes.size()));
    try {
        CPersistentStore reader(&memory, true);
        return DD_DragUtil::GetDragObjectFromStore(reader, options, false);
    } catch (const DB_Exception& exception) {
        std::fprintf(stderr, "%s\n", exception.GetMessage().utf8().c_str());
        return nullptr;
    }
}

inline void DD_CheckPayloadRoundTrip(const DD_DragObject& object, const DD_DropMode& options)
{
    if (!object.GetDragObjectDescriptor() || !object.GetDragDataObject())
        return;
    const std::string stored = DD_StorePayloadBytes(object, options);
    if (stored.empty())
        DD_FailPayloadRoundTrip("could not be written again");
    DD_DropMode read;
    const std::unique_ptr<DD_DragObject> back = DD_LoadPayloadBytes(stored, read);
    if (!back)
        DD_FailPayloadRoundTrip("was written again into one that does not load");
    if (DD_StorePayloadBytes(*back, options) != stored)
        DD_FailPayloadRoundTrip("was written again into one that loads as something else");
}
