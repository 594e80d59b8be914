/*
 * Execute swaps a pair of static scales on a placed element: it finds the element, packs its
 * present scales into a new command of the same class, writes the new pair and announces the
 * change. Running the returned command does the same in turn, so one class serves undo and redo.
 */
#include "DC_UpdateElementProportionalScaling.h"

#include "AS_BaseLevelElement.h"
#include "DC_SceneCommandTarget.h"

DC_UpdateElementProportionalScaling::DC_UpdateElementProportionalScaling(CAnimationSetObj* project,
                                                                         DopeSheetLevelId element,
                                                                         double scaleEW, double scaleNS,
                                                                         const AS_DopeSheetId& scene)
    : m_scaleEW(scaleEW), m_scaleNS(scaleNS), m_element(element), m_project(project), m_context(scene)
{
}

UT_String DC_UpdateElementProportionalScaling::GetLabel() const
{
    return DC_SceneCommandTarget::Label("IDS_SC_SCALE_DRAWING");
}

UT_Command* DC_UpdateElementProportionalScaling::Execute()
{
    AS_BaseLevelElement* element = DC_SceneCommandTarget::FindElement(m_project, m_element);
    if (!element)
        return nullptr;
    // Built before the setters run, while the old scales can still be read.
    auto* reverse =
        new DC_UpdateElementProportionalScaling(m_project, m_element, element->GetPegStaticScaleEW(),
                                                element->GetPegStaticScaleNS(), m_context.GetSceneId());
    element->SetElementScaleEW(m_scaleEW);
    element->SetElementScaleNS(m_scaleNS);
    DC_SceneCommandTarget::Announce(m_project, element, AS_DopeSheetUpdateData::eCameraChanged);
    return reverse;
}
