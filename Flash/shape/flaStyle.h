#pragma once
// The style of one stroke: straight or quadratic, and its two fills and its
// line (colours owned by the stroke's group, none allowed).

class flaColor;

struct flaStyle
{
    int straight = 1; // 1: polyline; 0: quadratic triples
    flaColor* fill0 = nullptr;
    flaColor* fill1 = nullptr;
    flaColor* line = nullptr;
};
