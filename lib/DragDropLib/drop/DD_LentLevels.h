#pragma once
// Lends a payload's level lists to a drop adapter for one drop: the adapter
// gives them back when it goes, so the payload keeps them.

#include "DD_CellItrDragAdapter.h"

class DD_LentLevels
{
public:
    DD_LentLevels(DD_DragLevelList* levels, DD_DragLevelDescriptorList* descriptors)
        : m_adapter(levels, descriptors)
    {
    }
    ~DD_LentLevels()
    {
        m_adapter.ReleaseDragDataObject();
        m_adapter.ReleaseDragObjectDescriptor();
    }
    DD_LentLevels(const DD_LentLevels&) = delete;
    DD_LentLevels& operator=(const DD_LentLevels&) = delete;

    const DD_CellItrDragAdapter& Get() const { return m_adapter; }

private:
    DD_CellItrDragAdapter m_adapter;
};
