#pragma once
// A gradient of any number of stops, looked up in a balanced search tree over
// the stops in their given (ascending) order.

#include "SR_GradientShader.h"

#include <vector>

class SR_GradientShaderMultiple : public SR_GradientShader
{
public:
    // The tree is implicit in the stop vector: the node of the stops lo..hi
    // is the stop at lo + (hi - lo + 1) / 2, its subtrees the stops before
    // and after; a node's predecessor and successor are its neighbours inside
    // its own range.
    class ColourTree
    {
    public:
        explicit ColourTree(std::vector<ColourPos> stops) : m_stops(std::move(stops)) {}
        bool IsEmpty() const { return m_stops.empty(); }
        void Search(double s, SR_ColourNonPreMul& out) const;

    private:
        static void MixColour(double s, ColourPos const& a, ColourPos const& b, SR_ColourNonPreMul& out);

        std::vector<ColourPos> m_stops;
    };

    SR_GradientShaderMultiple(bool radial, std::vector<ColourPos> const& stops,
                              GR_Matrix2x3 const& modelToTexture, SR_Matrix const& screenToModel);

    void ShadeSpan(double x, double y, int count, SR_Colour* out) const override;

private:
    void Lookup(double s, SR_Colour& out) const;

    ColourTree m_tree;
};
