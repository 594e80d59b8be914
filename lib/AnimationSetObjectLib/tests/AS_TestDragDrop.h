#pragma once
// Drag and drop in the level tests (here and in the libraries above): an
// object's stream bytes, the payload header a drop's reader takes before the
// level reads the rest, and cells dragged from or dropped onto a level of
// scene 1 with banks and object lists of their own.

#include "AS_DopeSheetId.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_LevelIds.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DB_RegisterObjList.h"
#include "DD_DragMode.h"
#include "DD_DropMode.h"
#include "DD_SharedCellsBankList.h"

#include <memory>
#include <vector>

inline std::vector<unsigned char> AS_StreamBytes(const CPersistentObjBase& object)
{
    DB_MemFile memory;
    CPersistentStore store(memory, true);
    store.StoreObject(&object);
    return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
}

// The level's id, name and shared-data id.
inline void AS_SkipPayloadHeader(CPersistentStore& store)
{
    DopeSheetLevelId id;
    UT_String name;
    AS_CommonLevelId common;
    store >> id >> name >> common;
}

inline std::unique_ptr<CPersistentObjBase> AS_DragCells(AS_DopeSheetLevelObj& level, long frame, long count,
                                                        const DD_DragMode& mode = DD_DragMode())
{
    DB_RegisterObjList registered;
    return std::unique_ptr<CPersistentObjBase>(
        level.CreateSequence(frame, count, registered, mode, AS_DopeSheetId(1)));
}

inline bool AS_DropCells(AS_DopeSheetLevelObj& level, long frame, long count, CPersistentObjBase& data,
                         const DD_DropMode& mode = DD_DropMode())
{
    DD_SharedCellsBankList banks;
    DB_RegisterObjList registered;
    return level.DropSequence(frame, count, data, mode, banks, registered, false, AS_DopeSheetId(1));
}
