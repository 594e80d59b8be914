#pragma once
// The order a recording of a layer gives its flat objects keys in: the
// drawable contours with their keys, then one key per group of strokes after
// the last contour key. Recolouring a recording (every picking pass, palette
// changes) reads it instead of sorting the whole layer again. It is kept by
// the layer's canvas object id and goes with the layer's recordings.

#include <cstdint>
#include <memory>
#include <vector>

class GR_Contour;
class GR_VectorStroke;

struct GR_LayerDrawOrder
{
    struct Contour
    {
        GR_Contour const* contour = nullptr;
        unsigned key = 0;
    };

    std::vector<Contour> contours;
    unsigned contourKeys = 0;
    std::vector<std::vector<GR_VectorStroke*>> strokeGroups;
    // The place in contours of each contour key (1 .. contourKeys), so that
    // a pass over a few keys finds them without walking the layer.
    std::vector<std::uint32_t> contourOfKey;

    // Fills contourOfKey from contours.
    void IndexContourKeys();

    // The order kept for a canvas object id; null when none is.
    static GR_LayerDrawOrder const* Find(std::uint32_t id);
    static GR_LayerDrawOrder const& Keep(std::uint32_t id, std::unique_ptr<GR_LayerDrawOrder> order);
    static void Forget(std::uint32_t id);
};
