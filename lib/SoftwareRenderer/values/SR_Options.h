#pragma once
// The switches every stage of one rendered image reads.

struct SR_Options
{
    // Edges are refined inside each pixel row.
    bool antialiasEdges = true;
    // Textures are prefiltered to the screen scale (a texture budget exists).
    bool filterTextures = false;
    // Composition writes straight colour and alpha instead of blending over
    // the target.
    bool writeAlpha = false;
};
