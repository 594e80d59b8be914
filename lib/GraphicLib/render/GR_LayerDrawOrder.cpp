/*
 * Keeps one draw order per canvas object id in a process-wide table and indexes contours by key.
 * Keep destroys the order it replaces, so what Find or Keep returned lasts until the next Keep or
 * Forget of that id.
 */
#include "GR_LayerDrawOrder.h"

#include <unordered_map>
#include <utility>

namespace {
// Drawing happens on the interface thread alone, like the canvas object cache.
std::unordered_map<std::uint32_t, std::unique_ptr<GR_LayerDrawOrder>>& KeptDrawOrders()
{
    static std::unordered_map<std::uint32_t, std::unique_ptr<GR_LayerDrawOrder>> kept;
    return kept;
}
} // namespace

void GR_LayerDrawOrder::IndexContourKeys()
{
    // The number of contours marks a key without a place. Contours with keys 2 and 1, in that
    // order, give {2, 1, 0}.
    contourOfKey.assign(contourKeys + 1, static_cast<std::uint32_t>(contours.size()));
    for (std::size_t i = 0; i < contours.size(); ++i)
        if (contours[i].key < contourOfKey.size())
            contourOfKey[contours[i].key] = static_cast<std::uint32_t>(i);
}

GR_LayerDrawOrder const* GR_LayerDrawOrder::Find(std::uint32_t id)
{
    auto const found = KeptDrawOrders().find(id);
    return found == KeptDrawOrders().end() ? nullptr : found->second.get();
}

GR_LayerDrawOrder const& GR_LayerDrawOrder::Keep(std::uint32_t id, std::unique_ptr<GR_LayerDrawOrder> order)
{
    std::unique_ptr<GR_LayerDrawOrder>& slot = KeptDrawOrders()[id];
    slot = std::move(order);
    return *slot;
}

void GR_LayerDrawOrder::Forget(std::uint32_t id)
{
    KeptDrawOrders().erase(id);
}
