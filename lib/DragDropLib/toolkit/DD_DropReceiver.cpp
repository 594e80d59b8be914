/*
 * Holds the types a target supports and rates a dragged descriptor against them. The counting
 * walks through a descriptor and, for a list, its items, and CanRenderWith reduces the counts to
 * 0, 1 or 2. Events reach the target through a native receiver created with it, which listens to
 * no widget until ConnectTo names one.
 */
#include "DD_DropReceiver.h"

#include "DD_DragObjectDescriptor.h"
#include "DD_DragObjectDescriptorList.h"
#include "DD_QtDropReceiver.h"

DD_DropReceiver::DD_DropReceiver() : m_native(std::make_unique<DD_QtDropReceiver>(*this)) {}

DD_DropReceiver::~DD_DropReceiver() = default;

DD_DropMode DD_DropReceiver::DragEnter(const DD_DragMessage&, const DD_DragObjectDescriptor&)
{
    DD_DropMode mode;
    mode.m_copy = true;
    mode.m_move = true;
    return mode;
}

DD_DropMode DD_DropReceiver::DragOver(const DD_DragMessage& message,
                                      const DD_DragObjectDescriptor& descriptor)
{
    // The qualified call skips an override of DragEnter: a target that replaces only that one
    // still answers copy or move here.
    return DD_DropReceiver::DragEnter(message, descriptor);
}

void DD_DropReceiver::AddSupportedObject(const DD_DragObjectType& type)
{
    m_supported.push_back(&type);
}

void DD_DropReceiver::ConnectTo(const DD_Component& component)
{
    m_native->ConnectTo(component);
}

void DD_DropReceiver::CountRenderObject(const DD_DragObjectDescriptor& descriptor, int* partial, int* exact,
                                        int* total) const
{
    // A descriptor of the base type or of the plain list type is not counted itself; for the list
    // only the items are.
    const bool container = descriptor.IsKindOf(DD_DragObjectDescriptor::s_ObjectType()) ||
                           descriptor.IsKindOf(*DD_DragObjectDescriptorList::s_pObjectType);
    if (!container) {
        bool kind = false;
        bool compatible = false;
        for (const DD_DragObjectType* type : m_supported) {
            kind = kind || descriptor.IsKindOf(*type);
            compatible = compatible || descriptor.IsCompatibleWith(*type);
        }
        if (kind)
            ++*exact;
        else if (compatible)
            ++*partial;
        ++*total;
    }
    const auto* list = dynamic_cast<const DD_DragObjectDescriptorList*>(&descriptor);
    if (!list || !descriptor.IsCompatibleWith(*DD_DragObjectDescriptorList::s_pObjectType))
        return;
    for (unsigned int i = 0; i < list->CountObjectDescriptor(); ++i)
        if (const DD_DragObjectDescriptor* item = list->GetObjectDescriptor(i))
            CountRenderObject(*item, partial, exact, total);
}

int DD_DropReceiver::CanRenderWith(const DD_DragObjectDescriptor& descriptor) const
{
    int partial = 0;
    int exact = 0;
    int total = 0;
    CountRenderObject(descriptor, &partial, &exact, &total);
    if (exact == 0 && partial == 0)
        return 0;
    // A part that matches only loosely or not at all raises total but not exact, so 2 exact of 3
    // gives 2.
    return exact == total ? 1 : 2;
}
