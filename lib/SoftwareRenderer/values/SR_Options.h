#pragma once
// The switches every stage of one rendered image reads.

struct SR_PolyLineStore;

struct SR_Options
{
    // Edges are refined inside each pixel row.
    bool antialiasEdges = true;
    // Textures are prefiltered to the screen scale (a texture budget exists).
    bool filterTextures = false;
    // Composition writes straight colour and alpha instead of blending over
    // the target.
    bool writeAlpha = false;
    // Where polylines put their prepared rows, cleared by the renderer
    // before each image; none: each polyline keeps its own.
    SR_PolyLineStore* polyLineStore = nullptr;
    // Fills and outlines are shaded from their rows' spans alone: aliased,
    // coverage thresholded, nothing clipping them and no mask made of them.
    // Their crossings are then not kept.
    bool spansOnly = false;
};
