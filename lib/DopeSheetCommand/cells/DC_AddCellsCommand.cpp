#include "DC_AddCellsCommand.h"

#include "CPersistentStore.h"
#include "DD_DragMode.h"
#include "DD_DragUtil.h"

namespace {
// The command's own fields beside the stored cells.
constexpr unsigned int kAddCellsSize = 140;
} // namespace

DC_AddCellsCommand::DC_AddCellsCommand(CAnimationSetObj* project, bool notify,
                                       const AS_CellIterator& iterator, const DD_DropMode& options,
                                       const DD_DragMode& mode, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_options(options)
{
    m_options.m_drawingMode = DD_DropMode::kDecidePerElement;
    m_options.m_autoExtendExposure = false;
    m_cells = DD_DragUtil::StoreSelection(iterator, mode, m_options);
}

DC_AddCellsCommand::~DC_AddCellsCommand() = default;

unsigned int DC_AddCellsCommand::GetSize()
{
    return (m_cells ? m_cells->GetLength() : 0u) + kAddCellsSize;
}

UT_Command* DC_AddCellsCommand::Execute()
{
    if (!m_cells)
        return nullptr;
    m_cells->Reset();
    CPersistentStore store(m_cells.get(), true);
    unsigned int levels = 0;
    unsigned int frames = 0;
    // The reverse is made also when the change is not announced, so that a
    // silent command still undoes.
    return DD_DragUtil::LoadSelection(true, m_project, m_iterator, store, m_options, true, true, true, levels,
                                      frames, m_notify)
        .release();
}
