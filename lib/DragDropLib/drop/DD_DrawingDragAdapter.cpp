/*
 * Builds a payload with one level and one descriptor and puts the drawing sequence into both at
 * index 0. Both constructors go through Build, which needs InitForDrawingLevel to succeed first
 * because it fills the two pointers Build then works on. When that step fails, Build returns
 * quietly and the constructor reports nothing, so the adapter simply has no parts from here.
 */
#include "DD_DrawingDragAdapter.h"

#include "AS_DrawingLevelObj.h"
#include "CDopeSheetObj.h"
#include "DB_RegisterObjList.h"
#include "DD_DragLevel.h"
#include "DD_DragLevelDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragSequence.h"

#include <memory>

DD_DrawingDragAdapter::DD_DrawingDragAdapter(CDopeSheetObj* scene, AS_DrawingLevelObj* element,
                                             AS_DopeSheetDrawingObj* drawing)
{
    Build(scene, element, drawing);
}

DD_DrawingDragAdapter::DD_DrawingDragAdapter(CDopeSheetObj* scene, AS_DrawingLevelObj* element)
{
    Build(scene, element, nullptr);
}

bool DD_DrawingDragAdapter::InitForDrawingLevel(CDopeSheetObj* scene, AS_DrawingLevelObj* element,
                                                DD_DragLevel*& level, DD_DragLevelDescriptor*& descriptor)
{
    level = nullptr;
    descriptor = nullptr;
    if (!scene || !element)
        return false;
    std::unique_ptr<DD_DragLevelDescriptor> made(GetLevelDescriptor(element, 1, true));
    if (!made)
        return false;
    auto descriptors = std::make_unique<DD_DragLevelDescriptorList>();
    auto levels = std::make_unique<DD_DragLevelList>(element->GetLevelName(), scene->GetDopeSheetId());
    auto dragLevel = std::make_unique<DD_DragLevel>();
    dragLevel->SetProperties(element->CreateLevelProperties(), true);
    // The plain pointers are taken before the release() calls below, which leave made and
    // dragLevel null; Build still needs both objects to add the sequence.
    descriptor = made.get();
    level = dragLevel.get();
    descriptors->AddObjectDescriptor(made.release(), true);
    levels->AddLevel(dragLevel.release(), true);
    SetParts(levels.release(), descriptors.release());
    return true;
}

void DD_DrawingDragAdapter::Build(CDopeSheetObj* scene, AS_DrawingLevelObj* element,
                                  AS_DopeSheetDrawingObj* drawing)
{
    DD_DragLevel* level = nullptr;
    DD_DragLevelDescriptor* descriptor = nullptr;
    if (!InitForDrawingLevel(scene, element, level, descriptor))
        return;
    DB_RegisterObjList registered;
    unsigned int count = 0;
    DD_DragSequence* sequence =
        element->CreateDrawingSequence(drawing, registered, count, scene->GetDopeSheetId());
    // CreateDrawingSequence writes count, so the descriptor can only be given its length after
    // that call.
    descriptor->AddSequence(0, static_cast<long>(count));
    level->AddSequence(0, sequence, true);
}
