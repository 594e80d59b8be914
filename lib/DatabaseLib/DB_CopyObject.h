#pragma once
// Deep copy through a self-contained memory stream: shared objects inside the
// copy are shared within the copy, not with the source.

#include "AS_DopeSheetId.h"
#include "CPersistentObjBase.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "UT_SharedPtr.h"

class CM_PaletteList;

// copy receives a new object owned by the caller, or null when the source's
// class is not registered or reads back as another class. Stream errors pass
// on as DB_Exception with copy null.
template <class T>
void DB_CopyObject(const T* source, T*& copy, CM_PaletteList* palettes, AS_DopeSheetId scene)
{
    copy = nullptr;
    UT_SharedPtr<DB_MemFile> memory(new DB_MemFile);
    {
        CPersistentStore out(memory.get(), true);
        out.SetColorContext(palettes, scene);
        if (!out.StoreObject(source))
            return;
    }
    memory->Reset();
    CPersistentStore in(memory.get(), true);
    in.SetColorContext(palettes, scene);
    CPersistentObjBase* object = in.LoadDynamic();
    copy = dynamic_cast<T*>(object);
    if (!copy)
        delete object;
}
