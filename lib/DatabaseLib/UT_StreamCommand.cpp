/*
 * Keeps serialized objects in memory and rebuilds them on demand. StreamIn serializes into a
 * scratch file and then appends its bytes to the snapshot; both StreamOut forms read from the
 * start through a fresh store. Each of the three ends with the snapshot rewound, so the next read
 * begins at the first object.
 */
#include "UT_StreamCommand.h"

#include "CPersistentObjBase.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"

namespace {

// Rewinds the snapshot however the read ends.
class RewindOnExit
{
public:
    explicit RewindOnExit(DB_MemFile& snapshot) : m_snapshot(snapshot) { m_snapshot.Reset(); }
    ~RewindOnExit() { m_snapshot.Reset(); }
    RewindOnExit(const RewindOnExit&) = delete;
    RewindOnExit& operator=(const RewindOnExit&) = delete;

private:
    DB_MemFile& m_snapshot;
};

} // namespace

UT_StreamCommand::UT_StreamCommand(AS_DopeSheetId scene, CM_PaletteList* palettes)
    : m_snapshot(std::make_unique<DB_MemFile>()), m_palettes(palettes), m_scene(scene)
{
}

UT_StreamCommand::~UT_StreamCommand() = default;

bool UT_StreamCommand::StreamIn(CPersistentObjBase* object)
{
    if (!object)
        return false;
    // Written aside first, so that a store failing halfway leaves no partial
    // object in the snapshot.
    DB_MemFile written;
    CPersistentStore store(written, true);
    store.SetColorContext(m_palettes, m_scene);
    const bool stored = store.StoreObject(object);
    if (stored)
        m_snapshot->Write(written.GetBuffer(), written.GetLength());
    m_snapshot->Reset();
    return stored;
}

bool UT_StreamCommand::StreamOut(CPersistentObjBase* object)
{
    // Declared before the store, so it is destroyed after it and the rewind comes last, also when
    // loading throws.
    RewindOnExit rewind(*m_snapshot);
    // A load that fails partway can already have changed some of the object's members.
    try {
        CPersistentStore store(*m_snapshot, true);
        store.SetColorContext(m_palettes, m_scene);
        store.LoadObject(object);
        return true;
    } catch (...) {
        return false;
    }
}

CPersistentObjBase* UT_StreamCommand::StreamOut()
{
    RewindOnExit rewind(*m_snapshot);
    CPersistentStore store(*m_snapshot, true);
    store.SetColorContext(m_palettes, m_scene);
    return store.LoadDynamic();
}

unsigned int UT_StreamCommand::GetSize()
{
    return m_snapshot->GetLength() + 16;
}
