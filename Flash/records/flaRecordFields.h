#pragma once
// Fields that hand-built records and fixed shapes share.

class flaBoundingBox;
class flaDump;

// A RECT of a box in pixels, written in twips with each edge truncated
// toward zero, padded to a byte.
void flaWritePixelRect(flaDump& writer, flaBoundingBox const& box);

// A RECT of four edges in twips (x min, x max, y min, y max), with the bit
// count of the largest; not padded.
void flaWriteTwipsRect(flaDump& writer, long const (&edges)[4]);

// A straight edge of (dx, dy) twips: general, or vertical (only dy written),
// or horizontal (only dx written). An edge past the 17 signed bits an edge
// record holds is written as equal pieces.
void flaWriteStraightEdge(flaDump& writer, long dx, long dy, bool general, bool vertical);
