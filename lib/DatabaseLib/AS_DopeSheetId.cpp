/*
 * Writes a scene id to an object stream as its plain integer and reads it back.
 */
#include "AS_DopeSheetId.h"

#include "CPersistentStore.h"

CPersistentStore& operator<<(CPersistentStore& store, const AS_DopeSheetId& id)
{
    return store << id.GetValue();
}

CPersistentStore& operator>>(CPersistentStore& store, AS_DopeSheetId& id)
{
    int value = -1;
    store >> value;
    id = AS_DopeSheetId(value);
    return store;
}
