#pragma once
// The descriptor of dragged scene elements: one level descriptor per
// element, in order, and the runs of elements with content as pairs (the
// number of elements without content before the run, the number in it).

#include "DD_DragObjectDescriptorList.h"

#include <string>
#include <vector>

class DD_DragLevelDescriptor;

class DD_DragLevelDescriptorList
    : public DD_DescriptorClass<DD_DragLevelDescriptorList, DD_DragObjectDescriptorList>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragLevelDescriptorList;
    static const DD_DragObjectType* const s_pObjectType;

    DD_DragLevelDescriptorList() = default;

    // The list, then the run values as a count and the values.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    // The tags of the items in order, for example "VECVECSND".
    virtual std::string GetDragCompareInfo() const;

    void AddSequence(long offset, long length);
    const std::vector<int>& GetRuns() const { return m_runs; }
    // Null when the item is absent or no level descriptor.
    DD_DragLevelDescriptor* GetLevelDescriptor(unsigned int index) const;
    // Rows 0 .. count - 1 and the frames the items' sequences cover, from the
    // first item's first start to the latest end (the frame after). Left and
    // right stay 0 when the first item has no sequence.
    void GetDragRectangle(long& top, long& left, long& bottom, long& right) const;

private:
    std::vector<int> m_runs;
};
