#include "CDopeSheetView.h"

#include "AS_CellIteratorObservable.h"
#include "AS_DopeSheetDrawingObj.h"
#include "AS_DopeSheetLevelObj.h"
#include "AS_DrawingKey.h"
#include "AS_DrawingLevelObj.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DS_ElementStep.h"
#include "DS_StaticLightTableControl.h"

#include <QPalette>

CDopeSheetView::CDopeSheetView(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("DopeSheetView"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}

CDopeSheetView::~CDopeSheetView() = default;

bool CDopeSheetView::Add2Slt(AS_DrawingKey const& key)
{
    CAnimationSetObj* project = CAnimationSetObj::s_pAS;
    if (!m_lightTable || !project)
        return false;
    CDopeSheetObj* scene = project->GetDopeSheet(key.sceneId);
    AS_DopeSheetLevelObj* level = scene ? scene->GetLevelPtr(key.levelId) : nullptr;
    auto* drawings = dynamic_cast<AS_DrawingLevelObj*>(level);
    AS_DopeSheetDrawingObj* drawing = drawings ? drawings->GetDrawing(key.drawingId) : nullptr;
    if (!drawing)
        return false;
    return m_lightTable->Add_Element(drawing, key, drawing->GetName(), 0xFFFFFF, scene->GetPalList(), true) !=
           nullptr;
}

bool CDopeSheetView::NextLevel()
{
    return Step(true);
}

bool CDopeSheetView::PreviousLevel()
{
    return Step(false);
}

bool CDopeSheetView::Step(bool forward)
{
    if (!DS_StepElement(AS_GlobalCellIteratorObservable, AS_COVisIdx::eDopeSheet, forward))
        return false;
    AS_CellIteratorObserverData data;
    data.kind = AS_CellIteratorObserverData::ePositionOrSelectionChanged;
    AS_GlobalCellIteratorObservable.UpdateAllObserver(nullptr, data);
    return true;
}
