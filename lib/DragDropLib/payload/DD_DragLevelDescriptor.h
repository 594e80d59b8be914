#pragma once
// One dragged element: its depth among the dragged elements (1 when its
// parent is not dragged with it), where its content lies as (offset, length)
// pairs, and whether it is visible in its scene. The first offset is the
// start frame of the first sequence; each later one counts from the end of
// the sequence before it. The kinds of element are subclasses that differ
// only in their type and compare tag.

#include "DD_DescriptorClass.h"
#include "DD_DragObjectDescriptor.h"

#include <string>
#include <vector>

class DD_DragLevelDescriptor : public DD_DescriptorClass<DD_DragLevelDescriptor, DD_DragObjectDescriptor>
{
public:
    static constexpr unsigned short kPersistentTypeId = DB_TypeId::kDD_DragLevelDescriptor;
    static const DD_DragObjectType* const s_pObjectType;

    DD_DragLevelDescriptor() = default;
    DD_DragLevelDescriptor(int depth, bool visible);

    // Depth, the sequence values (a count and the values), then from version
    // 57 the visible flag; older streams read as visible.
    void Load(CPersistentStore& store) override;
    void Store(CPersistentStore& store) const override;

    // The three letters drop targets compare.
    virtual std::string GetDragCompareInfo() const { return "LEV"; }

    int GetDepth() const { return m_depth; }
    bool IsVisible() const { return m_visible; }
    void AddSequence(long offset, long length);
    unsigned int CountSequences() const;
    // start: the sum of the values up to the pair's offset; false past the end.
    bool GetSequence(unsigned int index, long& start, long& length) const;

private:
    int m_depth = 0;
    std::vector<int> m_sequences;
    bool m_visible = true;
};
