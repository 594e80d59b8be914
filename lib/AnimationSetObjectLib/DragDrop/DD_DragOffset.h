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

    // The offset of a level starting at start when the drag begins at frame,
    // held within int.
    static DD_DragOffset* FromStart(long long start, long frame);
    // The start frame a level dropped at frame takes: the dragged offset plus
    // frame when data is an offset, else start plus frame; held within int.
    static int DroppedStart(const CPersistentObjBase& data, long long start, long frame);

private:
    int m_startOffset = 0;
};
