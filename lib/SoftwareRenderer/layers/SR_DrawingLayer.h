#pragma once
// One vector layer or image: its fills and its outlines, one outline
// container per colour. Outlines are in front of the fills.

#include "SR_Layer.h"
#include "SR_PolyLineContainer.h"
#include "SR_PolygonContainer.h"

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

class SR_DrawingLayer : public SR_Layer
{
public:
    SR_PolygonContainer& GetFills() { return m_fills; }
    SR_PolygonContainer const& GetFills() const { return m_fills; }
    // The outline container of a colour value, made on first use with the
    // premultiplied colour.
    SR_PolyLineContainer& GetOutlines(std::uint32_t key, SR_Colour const& colour);
    std::map<std::uint32_t, std::unique_ptr<SR_PolyLineContainer>> const& GetOutlineMap() const
    {
        return m_outlines;
    }

    // Outlines in ascending colour order, then the fills.
    void Shade(SR_Sampling& sampling) override;
    // Fills only: outlines never take part in masks.
    void Shade(SR_MaskLine& mask, SR_Sampling* sampling) const override;
    void Prepare(SR_BitMapCanvas* canvas, SR_Options const& options) override;

private:
    SR_PolygonContainer m_fills;
    std::map<std::uint32_t, std::unique_ptr<SR_PolyLineContainer>> m_outlines;
    // Each container's rows beside it, so that rows it misses are passed
    // over without reading it.
    struct Outlines
    {
        int top;
        int bottom;
        SR_PolyLineContainer const* outlines;
    };
    std::vector<Outlines> m_outlineOrder; // ascending colour, made by Prepare
    // Which outline containers and then prepared fills reach each canvas
    // row: a row's words (64 of them each, the first container in the
    // lowest bit) follow the row before's, so that a row visits what
    // reaches it without reading the row ranges of all the others.
    std::vector<std::uint64_t> m_rowItems;
    std::size_t m_itemWords = 0;
    int m_itemRows = 0;
};
