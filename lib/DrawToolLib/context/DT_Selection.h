#pragma once
// The drawing selection the vector tools share, and a backup of it in its
// stored form: the manager clears the selection whenever the drawing changes
// and takes it back from the backup, matched against the rebuilt strokes,
// when a tool next needs it.

#include "DT_DrawingSelection.h"

#include <memory>

class CPersistentStore;
class DB_MemFile;
class DT_ToolContext;

class DT_Selection
{
public:
    DT_Selection();
    virtual ~DT_Selection();

    DT_Selection(DT_Selection const&) = delete;
    DT_Selection& operator=(DT_Selection const&) = delete;

    DT_DrawingSelection& GetPaintedZoneSelection() { return m_paintedZones; }
    DT_DrawingSelection const& GetPaintedZoneSelection() const { return m_paintedZones; }
    void Clear() { m_paintedZones.Clear(); }
    bool Empty() const { return m_paintedZones.IsEmpty(); }

    virtual bool Store(DT_ToolContext& context, CPersistentStore& store) const;
    virtual bool Restore(DT_ToolContext& context, CPersistentStore& store);

    // Drops the old backup; keeps a new one of a selection that is not empty.
    void Backup(DT_ToolContext& context);
    // Adds what the backup names; the backup stays.
    void Restore(DT_ToolContext& context);
    void FlushBackup();
    bool HasBackup() const { return m_backup != nullptr; }

private:
    DT_DrawingSelection m_paintedZones;
    std::unique_ptr<DB_MemFile> m_backup;
};
