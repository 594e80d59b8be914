/*
 * Keeps the data common to all levels and moves it through two kinds of stream. Store and Load
 * handle the project record, while CreateDragProperties and DropProperties handle the drag record,
 * which also carries the name and shared-data id. In both, the lock comes last and depends on the
 * stream's version.
 */
#include "AS_DopeSheetLevelObj.h"

#include "CPersistentStore.h"
#include "VS_Matrix.h"

namespace {
// The scene-planning lock is part of streams from this version on.
constexpr int kFirstVersionWithLock = 57;
} // namespace

CPersistentStore& operator>>(CPersistentStore& store, AS_DopeSheetLevelType& type)
{
    int value = 0;
    store >> value;
    type = static_cast<AS_DopeSheetLevelType>(value);
    return store;
}

AS_DopeSheetLevelObj::AS_DopeSheetLevelObj(const AS_DopeSheetLevelType& type) : m_type(type) {}

AS_DopeSheetLevelObj::AS_DopeSheetLevelObj(const DopeSheetLevelId& id, const AS_DopeSheetLevelType& type)
    : m_id(id), m_type(type)
{
}

AS_DopeSheetLevelObj::~AS_DopeSheetLevelObj() = default;

// The type is not written: it follows from the persistent type.
void AS_DopeSheetLevelObj::Store(CPersistentStore& store) const
{
    store << m_id << m_annotation;
    if (store.GetFileVersion() >= kFirstVersionWithLock)
        store << m_scenePlanningLock;
}

void AS_DopeSheetLevelObj::Load(CPersistentStore& store)
{
    store >> m_id >> m_annotation;
    // Reset first, so that a stream before version 57 leaves the level unlocked whatever it held
    // before.
    m_scenePlanningLock = false;
    if (store.GetFileVersion() >= kFirstVersionWithLock)
        store >> m_scenePlanningLock;
}

void AS_DopeSheetLevelObj::CloneCore(AS_DopeSheetLevelObj* other) const
{
    // The id, type and lock of the other level stay as they are.
    other->m_annotation = m_annotation;
    other->m_rootDir = m_rootDir;
}

void AS_DopeSheetLevelObj::GetMatrix(VS_Matrix& matrix, double)
{
    matrix.IdentityMatrix();
}

void AS_DopeSheetLevelObj::CreateDragProperties(CPersistentStore& store) const
{
    store << m_id << GetLevelName() << GetCommonLevelId() << m_annotation;
    if (store.GetFileVersion() >= kFirstVersionWithLock)
        store << m_scenePlanningLock;
}

void AS_DopeSheetLevelObj::DropProperties(CPersistentStore& store, bool takeAnnotation)
{
    UT_String annotation;
    // Read even when it is not wanted, since the lock follows it in the stream.
    store >> annotation;
    if (takeAnnotation)
        m_annotation = annotation;
    if (store.GetFileVersion() >= kFirstVersionWithLock)
        store >> m_scenePlanningLock;
}
