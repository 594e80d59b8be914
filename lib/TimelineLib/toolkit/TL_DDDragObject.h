#pragma once
// The program's drag payload and drag types as the toolkit's drag object and
// drag object types.

#include "AS_COVisIdx.h"
#include "TL_BasicWindow.h"

#include <memory>
#include <vector>

class AS_SPCompositionOrder;
class CAnimationSetObj;
class CDopeSheetObj;
class DD_DragObject;
class DD_DragObjectDescriptor;
class DD_DragObjectType;
class DD_DropReceiver;

class TL_DDDragObject : public TL_DragObject
{
public:
    // The given rows of a scene over frames first .. last, every drawing
    // included, from the project's timeline.
    TL_DDDragObject(const CDopeSheetObj& scene, const AS_SPCompositionOrder& order,
                    const AS_COVisIdxCol& rows, int firstFrame, int lastFrame, CAnimationSetObj* project);
    // Takes a payload that arrived through a drop receiver.
    TL_DDDragObject(DD_DragObject& payload, const DD_DropReceiver& receiver);
    // Describes a payload without holding it.
    explicit TL_DDDragObject(const DD_DragObjectDescriptor& descriptor);
    ~TL_DDDragObject() override;

    DD_DragObject* GetNativeDragObject() const { return m_payload.get(); }
    const DD_DragObjectDescriptor* GetDescriptor() const { return m_descriptor; }
    CAnimationSetObj* GetAnimationSet() const { return m_project; }
    const DD_DropReceiver* GetDropReceiver() const { return m_receiver; }

private:
    std::unique_ptr<DD_DragObject> m_payload;
    const DD_DragObjectDescriptor* m_descriptor = nullptr;
    const DD_DropReceiver* m_receiver = nullptr;
    CAnimationSetObj* m_project = nullptr;
};

class TL_DDDragObjectTypes : public TL_DragObjectTypes
{
public:
    TL_DDDragObjectTypes() = default;
    TL_DDDragObjectTypes(const TL_DDDragObjectTypes&) = default;

    void AddObjectType(const DD_DragObjectType& type) { m_types.push_back(&type); }
    int GetNumberOfObjectTypes() const { return int(m_types.size()); }
    const DD_DragObjectType& GetDragObjectType(int index) const { return *m_types[std::size_t(index)]; }

private:
    std::vector<const DD_DragObjectType*> m_types;
};
