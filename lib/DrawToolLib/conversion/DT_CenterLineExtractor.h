#pragma once
// Extract Centre Line: painted zones of the current drawing become lines
// along their middle, in a new centre-line layer drawn with the current pen.
// The zones' outlines are flattened into a colour layer (their own colours)
// and a region layer (every painted side one colour) for the vector
// library's extractor; the selected zones lose their fill. One undo step, or
// none at all when no centre line comes out.

class DT_ToolContext;

class DT_CenterLineExtractor
{
public:
    // With painted zones selected, only their strokes are used and only they
    // lose their fill; with none, every painted zone is used and keeps it.
    // False when nothing changed.
    static bool ExtractCenterLine(DT_ToolContext& context);
};
