#pragma once
// The drawing selection the vector tools share, held by position of the
// selected nodes so that it can be put aside when the drawing changes and
// taken back later (Backup, Restore). Only what the manager needs to keep it
// across changes is here: which nodes are selected and their backup.

#include "UT_NodePosition.h"

#include <set>

class CGraphicOps;
class DT_VectorToolContext;

class DT_Selection
{
public:
    bool IsEmpty() const { return m_nodes.empty(); }
    void Clear() { m_nodes.clear(); }
    void Select(UT_NodePosition const& node) { m_nodes.insert(node); }
    std::set<UT_NodePosition> const& GetNodes() const { return m_nodes; }

    // Keeps the selection aside; a later Restore takes it back.
    void Backup(DT_VectorToolContext& context) { m_backup = m_nodes; }
    // Takes the backup back, keeping the nodes the drawing still has.
    void Restore(DT_VectorToolContext& context);
    // The backup is gone for good.
    void FlushBackup() { m_backup.clear(); }
    bool HasBackup() const { return !m_backup.empty(); }

    // Draws the selected painted zones.
    void DrawPaintedZoneSelection(CGraphicOps& ops) const {}

private:
    std::set<UT_NodePosition> m_nodes;
    std::set<UT_NodePosition> m_backup;
};
