#pragma once
// Base of commands that undo by a serialized snapshot of a persistent object.
// The snapshot is never consumed, so the command can run any number of times.
// Every store opened on it is self-contained and carries the command's colour
// context (palette list and scene).

#include "AS_DopeSheetId.h"
#include "UT_Command.h"

#include <concepts>
#include <memory>

class CM_PaletteList;
class CPersistentObjBase;
class DB_MemFile;

class UT_StreamCommand : public UT_Command
{
public:
    UT_StreamCommand(AS_DopeSheetId scene, CM_PaletteList* palettes);
    // For commands made with two numbers, (-1, 0): the scene number and no
    // palettes. Exactly int, so that (scene id, 0) still takes the form above.
    template <class Scene, class Palettes>
    requires(std::same_as<Scene, int>&& std::same_as<Palettes, int>)
        UT_StreamCommand(Scene scene, Palettes /*palettes*/)
        : UT_StreamCommand(AS_DopeSheetId(scene), nullptr)
    {
    }
    ~UT_StreamCommand() override;

    UT_StreamCommand(const UT_StreamCommand&) = delete;
    UT_StreamCommand& operator=(const UT_StreamCommand&) = delete;

    // Appends the object as a typed object; false (nothing written) for an
    // object of an unregistered class. Other failures throw and leave the
    // snapshot as it was.
    bool StreamIn(CPersistentObjBase* object);
    // Reads the first object of the snapshot into the given one (its type
    // must match); false on any failure.
    bool StreamOut(CPersistentObjBase* object);
    // The first object of the snapshot as a new object, owned by the caller;
    // failures throw.
    CPersistentObjBase* StreamOut();

    unsigned int GetSize() override;

    const DB_MemFile& GetSnapshot() const { return *m_snapshot; }
    CM_PaletteList* GetPalettes() const { return m_palettes; }
    AS_DopeSheetId GetDopeSheetId() const { return m_scene; }

private:
    std::unique_ptr<DB_MemFile> m_snapshot;
    CM_PaletteList* m_palettes;
    AS_DopeSheetId m_scene;
};
