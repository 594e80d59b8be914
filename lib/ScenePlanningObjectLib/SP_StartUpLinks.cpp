/*
 * Hands each link scope its implementation; the owned ones are declared before their scopes, so
 * they are constructed earlier and destroyed later.
 */
#include "SP_StartUpLinks.h"

#include "SP_SelectionMgrObservable.h"

SP_StartUpLinks::SP_StartUpLinks()
    : m_fontLink(&m_fonts), m_selectionLink(&SP_GlobalSelectionMgrObservable), m_cameraLink(&m_cameras),
      m_renderingLink(&m_rendering)
{
}
