#include "DD_FileDragAdapter.h"

#include "DD_DragFile.h"
#include "DD_DragFileDescriptor.h"

DD_FileDragAdapter::DD_FileDragAdapter(DD_DragFile* file, DD_DragFileDescriptor* descriptor)
    : DD_DragObject(file, descriptor)
{
}

DD_DropMode DD_FileDragAdapter::CanDrop(const DD_DropMode& options, const std::string& fileInfo,
                                        const std::string& targetInfo, AS_COVisIdx at)
{
    if (targetInfo.size() < 3 || at.index < 0 ||
        static_cast<unsigned long long>(at.index) * 3 >= targetInfo.size())
        return DD_DropMode();
    const std::size_t from = static_cast<std::size_t>(at.index) * 3;
    if (targetInfo.compare(from, 3, "MML") == 0 && fileInfo.size() == 3) {
        DD_DropMode link = options;
        link.m_copy = link.m_move = false;
        link.m_link = true;
        return link;
    }
    if (!options.m_link && !fileInfo.empty() && targetInfo.compare(from, fileInfo.size(), fileInfo) == 0)
        return options;
    return DD_DropMode();
}
