/*
 * Streams a dragged file's guid and name; Load must read them in the order Store writes them.
 */
#include "DD_DragFile.h"

#include "CPersistentStore.h"
#include "CPersistentType.h"
#include "DB_UtilityEncodings.h"

namespace {
CPersistentType<DD_DragFile> s_dragFileType("DragFile");
} // namespace

void DD_DragFile::Store(CPersistentStore& store) const
{
    store << m_guid << m_name;
}

void DD_DragFile::Load(CPersistentStore& store)
{
    store >> m_guid >> m_name;
}
