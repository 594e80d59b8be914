#pragma once
// The table of fonts a project file carries, so that the text layers of its
// drawings find their fonts again on another machine. Writing lists every
// font a text layer of a vector drawing of the scenes uses, as its index in
// this machine's list of available fonts and its name. Reading maps each
// saved name to its place in the list (exact comparison), adding the names
// that are missing, and the text layers are mapped through that.

#include "UT_String.h"

#include <map>
#include <set>
#include <vector>

class CDopeSheetObj;
class CPersistentStore;
class GR_VectorDrawingObj;

class AS_FontTable
{
public:
    using Remap = std::map<unsigned int, unsigned int>;

    // Reads every vector drawing of the scenes (from its file on first use).
    static void Store(CPersistentStore& store, const std::vector<CDopeSheetObj*>& scenes);
    static std::map<unsigned int, UT_String> Read(CPersistentStore& store);

    static Remap MakeRemap(const std::map<unsigned int, UT_String>& saved);
    // Every vector drawing with text is mapped once, and marked modified.
    static void RemapDrawings(const std::vector<CDopeSheetObj*>& scenes, const Remap& remap);

    static void AddUsedFonts(const GR_VectorDrawingObj& drawing, std::set<unsigned int>& fonts);
    // False, nothing changed, for a drawing without text.
    static bool RemapDrawing(GR_VectorDrawingObj& drawing, const Remap& remap);
};
