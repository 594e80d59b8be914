/*
 * Writes one drawing into a fresh drag payload entry and reads it back. Both directions put the
 * caller's palettes and scene on the entry's store through a scope object, let the shared table of
 * registered objects handle the drawing, and restore the store's former context on the way out.
 * Reading also switches the palette list's automatic colour update for the same span. A
 * std::exception while reading ends as a null result, while one from writing reaches the caller.
 */
#include "AS_DrawingDataStore.h"

#include "CM_PaletteList.h"
#include "DB_Exception.h"
#include "DB_RegisterObjList.h"
#include "DD_DragDataStore.h"
#include "DD_DragFrame.h"
#include "GR_DrawingObj.h"

#include <memory>

namespace {

// Older stores hold the drawing as a plain typed object.
constexpr int kFirstVersionWithRegisteredDrawing = 32;

// Sets a store's colour context for its lifetime.
class ColorContextScope
{
public:
    ColorContextScope(CPersistentStore& store, CM_PaletteList* palettes, const AS_DopeSheetId& scene)
        : m_store(store), m_scene(store.GetDopeSheetId()), m_palettes(store.SetColorContext(palettes, scene))
    {
    }
    ~ColorContextScope() { m_store.SetColorContext(m_palettes, m_scene); }
    ColorContextScope(const ColorContextScope&) = delete;
    ColorContextScope& operator=(const ColorContextScope&) = delete;

private:
    CPersistentStore& m_store;
    // Declared before m_palettes because members are initialised in declaration order: the old
    // scene must be read before SetColorContext replaces it.
    AS_DopeSheetId m_scene;
    CM_PaletteList* m_palettes;
};

// Sets the palette list's automatic colour update for its lifetime.
class ColorUpdateScope
{
public:
    ColorUpdateScope(CM_PaletteList* palettes, bool on)
        : m_palettes(palettes), m_previous(palettes && palettes->SetAutomaticColorUpdate(on))
    {
    }
    ~ColorUpdateScope()
    {
        if (m_palettes)
            m_palettes->SetAutomaticColorUpdate(m_previous);
    }
    ColorUpdateScope(const ColorUpdateScope&) = delete;
    ColorUpdateScope& operator=(const ColorUpdateScope&) = delete;

private:
    CM_PaletteList* m_palettes;
    bool m_previous;
};

GR_DrawingObj* ReadDrawing(CPersistentStore& store, DB_RegisterObjList& registered)
{
    // Reading starts at the beginning of the entry, wherever an earlier read or write left the
    // position.
    store.Rewind();
    // LoadDynamic does not touch this flag, so an object from an older store counts as new.
    bool isNew = true;
    CPersistentObjBase* object = store.GetFileVersion() >= kFirstVersionWithRegisteredDrawing
                                     ? registered.LoadRegisteredObj(store, &isNew)
                                     : store.LoadDynamic();
    auto* drawing = dynamic_cast<GR_DrawingObj*>(object);
    // Later references may still reach an object of another kind.
    if (!drawing && object && isNew)
        registered.Discard(object);
    return drawing;
}

} // namespace

DD_DragDataStore* StoreDrawingToDataStore(DB_RegisterObjList& registered, GR_DrawingObj* drawing,
                                          CM_PaletteList* palettes, const AS_DopeSheetId& scene)
{
    auto data = std::make_unique<DD_DragDataStore>();
    CPersistentStore& store = data->GetStore();
    // Declared after data, so that if writing throws, the store gets its context back before the
    // entry holding it is deleted.
    ColorContextScope context(store, palettes, scene);
    registered.StoreRegisteredObj(drawing, store);
    return data.release();
}

GR_DrawingObj* LoadDrawingFromDataStore(DD_DragFrame* frame, DB_RegisterObjList& registered,
                                        CM_PaletteList* palettes, bool automaticColorUpdate,
                                        const AS_DopeSheetId& scene)
{
    auto* data = frame ? dynamic_cast<DD_DragDataStore*>(frame->GetDataFrame()) : nullptr;
    if (!data)
        return nullptr;
    CPersistentStore& store = data->GetStore();
    ColorContextScope context(store, palettes, scene);
    ColorUpdateScope update(palettes, automaticColorUpdate);
    try {
        return ReadDrawing(store, registered);
    } catch (const std::exception&) {
        return nullptr;
    }
}
