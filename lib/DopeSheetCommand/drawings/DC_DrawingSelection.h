#pragma once
// A set of drawings, each with the cells that expose it and, when a drop
// replaced its content, the content it had before. A drawing is named by
// its scene, the shared data of its element (in the key's level field) and
// its id. Drag and drop, the library and the drawing tools build these and
// hand them to the drawing commands.
//
// Stream: a 32-bit count of drawings, then per drawing its scene, shared
// data and drawing id, a 32-bit count of cells and per cell the element's
// level id and the frame. The stored contents follow separately
// (StoreDrawings) as shared objects. Readers refuse counts the bytes left
// cannot hold.

#include "AS_DrawingKey.h"
#include "AS_LevelIds.h"
#include "DD_DragDataStore.h"

#include <memory>
#include <set>
#include <vector>

class AS_CellIterator;
class CAnimationSetObj;
class CDopeSheetObj;
class CPersistentStore;

class DC_DrawingSelection
{
public:
    struct CellInfo
    {
        DopeSheetLevelId levelId; // the element that exposes the drawing
        unsigned int frame = 0;
        friend bool operator==(const CellInfo&, const CellInfo&) = default;
    };
    using CellCol = std::vector<CellInfo>;

    // One drawing; moving it hands its stored content over.
    class DrawingInfo
    {
    public:
        explicit DrawingInfo(const AS_DrawingKey& key, DD_DragDataStore* stored = nullptr);
        DrawingInfo(DrawingInfo&&) noexcept = default;
        DrawingInfo& operator=(DrawingInfo&&) noexcept = default;

        const AS_DrawingKey& GetKey() const { return m_key; }
        AS_CommonLevelId GetCommonLevelId() const { return AS_CommonLevelId(m_key.levelId.GetValue()); }
        CellCol::const_iterator BeginCell() const { return m_cells.begin(); }
        CellCol::const_iterator EndCell() const { return m_cells.end(); }
        const CellCol& GetCells() const { return m_cells; }
        void AddCell(DopeSheetLevelId level, unsigned int frame) { m_cells.push_back({level, frame}); }
        DD_DragDataStore* GetStoredDrawing() const { return m_stored.get(); }
        void SetStoredDrawing(DD_DragDataStore* stored) { m_stored.reset(stored); }

    private:
        friend class DC_DrawingSelection;
        AS_DrawingKey m_key;
        CellCol m_cells;
        std::unique_ptr<DD_DragDataStore> m_stored;
    };
    using DrawingCol = std::vector<DrawingInfo>;

    DC_DrawingSelection() = default;
    DC_DrawingSelection(DC_DrawingSelection&&) noexcept = default;
    DC_DrawingSelection& operator=(DC_DrawingSelection&&) noexcept = default;

    // Appends a drawing without cells and answers it.
    DrawingInfo& AddDrawing(const AS_DrawingKey& key);
    // The iterator's scene, the shared data of the element at its position.
    DrawingInfo& AddDrawing(const AS_CellIterator& iterator, DopeSheetDrawingId drawing);
    // Takes the stored content.
    DrawingInfo& AddDrawing(const AS_DrawingKey& key, DD_DragDataStore* stored);

    // Every drawing the selected cells show, once, in column then frame
    // order; withCells lists every cell of the scene that exposes each.
    void BuildSelectionFromIterator(const AS_CellIterator& iterator, bool withCells);
    // The cells of every element of the scene (deleted ones included) on the
    // drawing's shared data that show it, in element-list and frame order.
    static void BuildSelectionFromDrawing(CDopeSheetObj* scene, DrawingInfo& info);
    // Appends the key with its cells; nothing when the scene is missing.
    void BuildSelectionFromDrawing(CAnimationSetObj* project, const AS_DrawingKey& key);

    bool IsEmpty() const { return m_drawings.empty(); }
    std::size_t GetDrawingCount() const { return m_drawings.size(); }
    DrawingCol::const_iterator BeginDrawing() const { return m_drawings.begin(); }
    DrawingCol::const_iterator EndDrawing() const { return m_drawings.end(); }
    DrawingCol::iterator BeginDrawing() { return m_drawings.begin(); }
    DrawingCol::iterator EndDrawing() { return m_drawings.end(); }
    // The cells of the only drawing; empty unless there is exactly one.
    CellCol::const_iterator BeginCell() const;
    CellCol::const_iterator EndCell() const;

    // The stored contents in selection order, as shared objects (none allowed).
    void StoreDrawings(CPersistentStore& store) const;
    void LoadDrawings(CPersistentStore& store);

    friend CPersistentStore& operator<<(CPersistentStore& store, const DC_DrawingSelection& selection);
    friend CPersistentStore& operator>>(CPersistentStore& store, DC_DrawingSelection& selection);

private:
    DrawingCol m_drawings;
    std::set<AS_DrawingKey> m_keys;
    static const CellCol s_noCells;
};
