#pragma once
// A frame offset carried with a dragged sequence or a payload entry: for a
// moving level, its start frame minus the first dragged frame.

#include "CPersistentObjBase.h"
#include "DB_PersistentTypeIds.h"

class DD_DragOffset : public CPersistentObjBase
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragOffset;

    DD_DragOffset() = default;
    explicit DD_DragOffset(int offset) : m_startOffset(offset) {}

    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    void SetStartOffset(int offset) { m_startOffset = offset; }
    int GetStartOffset() const { return m_startOffset; }

private:
    int m_startOffset = 0;
};
