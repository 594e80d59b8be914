#pragma once
// Shared helpers of the colour model tests: object-stream round trips at a
// chosen file version, and a project link with its own undo manager.

#include "CM_Color.h"
#include "CM_PaletteList.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DB_ProjectLink.h"
#include "UT_UndoRedoManager.h"

#include <memory>
#include <vector>

namespace cmtest {

inline std::vector<unsigned char> Bytes(const DB_MemFile& file)
{
    return std::vector<unsigned char>(file.GetBuffer(), file.GetBuffer() + file.GetLength());
}

// Writes the object's body (no type id) at the version.
template <class T>
std::vector<unsigned char> StoreBody(const T& object, int version = CPersistentStore::kCurrentVersion,
                                     CM_PaletteList* palettes = nullptr)
{
    DB_MemFile file;
    CPersistentStore store(file, true);
    store.SetFileVersion(version);
    store.SetColorContext(palettes, AS_DopeSheetId(1));
    object.Store(store);
    return Bytes(file);
}

// Reads a body into the object at the version.
template <class T>
void LoadBody(T& object, const std::vector<unsigned char>& bytes,
              int version = CPersistentStore::kCurrentVersion, CM_PaletteList* palettes = nullptr)
{
    DB_MemFile file;
    file.Write(bytes.data(), static_cast<unsigned long>(bytes.size()));
    file.Reset();
    CPersistentStore store(file, true);
    store.SetFileVersion(version);
    store.SetColorContext(palettes, AS_DopeSheetId(1));
    object.Load(store);
}

// A writer of hand-made records.
class Writer
{
public:
    explicit Writer(int version = CPersistentStore::kCurrentVersion) : m_store(m_file, true)
    {
        m_store.SetFileVersion(version);
    }
    CPersistentStore& operator*() { return m_store; }
    std::vector<unsigned char> Bytes() const { return cmtest::Bytes(m_file); }

private:
    DB_MemFile m_file;
    CPersistentStore m_store;
};

// A solid colour of one style holding `colour` at 0.0 and 1.0.
inline std::unique_ptr<CM_Color> Solid(const CM_StyleId& style, const CM_Rgba& colour,
                                       const CM_ColorId_t& id = CM_ColorId_t())
{
    auto color = std::make_unique<CM_Color>(style, UT_String("c"), CM_Color::kSolid, id, true);
    color->AddColorMarker(style, CM_GradientData(0.0, colour, 0));
    return color;
}

// The open project as the colour model sees it.
class FakeProject : public DB_ProjectLink
{
public:
    FakeProject() : m_link(this) {}

    AS_DopeSheetId GetCurrentSceneId() const override { return currentScene; }
    UT_UndoRedoManager* GetUndoRedoManager() override { return &undo; }
    void AddSceneObserver(DB_SceneObserver* list) override { observers.push_back(list); }
    void RemoveSceneObserver(DB_SceneObserver* list) override { std::erase(observers, list); }
    void RestoreScene(const AS_DopeSheetId& scene) override { currentScene = scene; }

    AS_DopeSheetId currentScene = AS_DopeSheetId(1);
    UT_UndoRedoManager undo;
    std::vector<DB_SceneObserver*> observers;

private:
    UT_Link<DB_ProjectLink>::Scope m_link;
};

// Records every palette list notification.
class Recorder : public CM_PaletteListObserverInterface
{
public:
    void OnUpdatePaletteList(const CM_PaletteListData& data) override { kinds.push_back(data.m_kind); }
    std::vector<int> kinds;
};

} // namespace cmtest
