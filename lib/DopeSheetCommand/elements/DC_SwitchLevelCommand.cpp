/*
 * Moves a block of nodes in the composition order one step at a time, and undoes that by restoring
 * a whole serialized order instead of reversing the steps. Both commands fetch order and scene
 * from the iterator and return nullptr before touching anything if either is absent. Each run of
 * the restoring command hands back another snapshot command, so undo and redo alternate between
 * stored orders.
 */
#include "DC_SwitchLevelCommand.h"

#include "AS_DopeSheetNotifProxy.h"
#include "AS_SPCompositionOrder.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"

DC_SwitchLevelCommand::DC_SwitchLevelCommand(CAnimationSetObj* project, bool notify,
                                             AS_CellIterator& iterator, std::vector<DopeSheetLevelId>& ids,
                                             int from, int to, AS_DopeSheetObserverInterface* sender,
                                             const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_sender(sender), m_ids(ids), m_from(from),
      m_to(to)
{
}

UT_Command* DC_SwitchLevelCommand::Execute()
{
    AS_SPCompositionOrder* order = m_iterator.GetSPCompositionOrder();
    CDopeSheetObj* scene = m_iterator.GetDopeSheet();
    if (!order || !scene)
        return nullptr;
    // Must come before the loop: the constructor stores the order as it is at that moment, so
    // built later it would keep the moved one.
    auto* reverse = new DC_ReSwitchLevelCommand(m_project, m_notify, m_iterator, GetSceneId());
    int to = m_to;
    // Only the number of ids counts here. With from 2, to 5 and two ids, the calls get targets 5
    // and then 4, the source staying 2.
    for (std::size_t n = 0; n < m_ids.size(); ++n) {
        if (to > m_from) {
            order->ReorderLevel(m_from, to, false);
            --to;
        } else {
            order->ReorderLevel(m_from, to, true);
        }
    }
    if (AS_DopeSheetNotifProxy* hub = Announcer())
        hub->NotifyCompositionOrder(m_sender, AS_DopeSheetUpdateData::eCompositionOrderChanged, *scene);
    return reverse;
}

DC_ReSwitchLevelCommand::DC_ReSwitchLevelCommand(CAnimationSetObj* project, bool notify,
                                                 AS_CellIterator iterator, const AS_DopeSheetId& scene)
    : DC_IteratorCommand(project, notify, iterator, scene), m_order(std::make_unique<DB_MemFile>())
{
    // Without an order the buffer stays empty, which Execute takes as nothing to restore.
    if (const AS_SPCompositionOrder* order = m_iterator.GetSPCompositionOrder()) {
        CPersistentStore store(m_order.get(), true);
        order->Store(store);
    }
}

DC_ReSwitchLevelCommand::~DC_ReSwitchLevelCommand() = default;

unsigned int DC_ReSwitchLevelCommand::GetSize()
{
    return static_cast<unsigned>(m_order->GetLength()) + 100;
}

UT_Command* DC_ReSwitchLevelCommand::Execute()
{
    AS_SPCompositionOrder* order = m_iterator.GetSPCompositionOrder();
    CDopeSheetObj* scene = m_iterator.GetDopeSheet();
    if (!order || !scene || m_order->GetLength() == 0)
        return nullptr;
    // Taken before Update overwrites the order, so that this restore can itself be reversed.
    auto* reverse = new DC_ReSwitchLevelCommand(m_project, m_notify, m_iterator, GetSceneId());
    // The constructor left the buffer at the end of what it wrote; reading has to start from the
    // beginning.
    m_order->Reset();
    CPersistentStore store(m_order.get(), true);
    order->Update(store);
    m_order->Reset();
    if (AS_DopeSheetNotifProxy* hub = Announcer())
        hub->NotifyCompositionOrder(nullptr, AS_DopeSheetUpdateData::eCompositionOrderChanged, *scene);
    return reverse;
}
