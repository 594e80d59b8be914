#include "DT_Selection.h"

#include "CPersistentStore.h"
#include "DB_MemFile.h"

DT_Selection::DT_Selection() = default;

DT_Selection::~DT_Selection() = default;

bool DT_Selection::Store(DT_ToolContext& context, CPersistentStore& store) const
{
    return m_paintedZones.Store(context, store);
}

bool DT_Selection::Restore(DT_ToolContext& context, CPersistentStore& store)
{
    return m_paintedZones.Restore(context, store, nullptr);
}

void DT_Selection::Backup(DT_ToolContext& context)
{
    m_backup.reset();
    if (Empty())
        return;
    auto file = std::make_unique<DB_MemFile>();
    CPersistentStore store(file.get(), true);
    Store(context, store);
    file->Reset();
    m_backup = std::move(file);
}

void DT_Selection::Restore(DT_ToolContext& context)
{
    if (!m_backup)
        return;
    m_backup->Reset();
    CPersistentStore store(m_backup.get(), true);
    Restore(context, store);
    m_backup->Reset();
}

void DT_Selection::FlushBackup()
{
    m_backup.reset();
}
