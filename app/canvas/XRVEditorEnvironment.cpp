/*
 * Ties together the objects that make up one editor and takes them down in a fixed order. The
 * public constructors differ in the geometry type they accept; each converts it to VL_View and
 * hands everything to the private constructor, which alone fills the fields.
 */
#include "XRVEditorEnvironment.h"

#include "CCanvasView.h"
#include "DT_DrawingToolManager.h"
#include "SP_ScenePlanningToolManager.h"
#include "UT_LoadString.h"
#include "VL_CameraView.h"
#include "VL_DrawingView.h"
#include "VL_SideView.h"
#include "VL_TopView.h"

XRVEditorEnvironment::XRVEditorEnvironment(UT_String const& name, SmPtr<DT_DrawingToolManager> drawing,
                                           SmPtr<SP_ScenePlanningToolManager> scene, VL_View* geometry,
                                           CCanvasView* view)
    : m_drawingToolManager(std::move(drawing)), m_scenePlanningToolManager(std::move(scene)),
      m_viewGeometry(geometry), m_canvasView(view), m_name(name)
{
}

// The scene-planning share stays empty, so code reading m_scenePlanningToolManager must allow for
// that.
XRVEditorEnvironment::XRVEditorEnvironment(UT_String const& name, SmPtr<DT_DrawingToolManager> drawing,
                                           VL_DrawingView* geometry, CCanvasView* view)
    : XRVEditorEnvironment(name, std::move(drawing), SmPtr<SP_ScenePlanningToolManager>(),
                           static_cast<VL_View*>(geometry), view)
{
}

// The cast selects the private VL_View overload. Without it the call would match this same
// constructor, which would then delegate to itself.
XRVEditorEnvironment::XRVEditorEnvironment(UT_String const& name, SmPtr<DT_DrawingToolManager> drawing,
                                           SmPtr<SP_ScenePlanningToolManager> scene, VL_CameraView* geometry,
                                           CCanvasView* view)
    : XRVEditorEnvironment(name, std::move(drawing), std::move(scene), static_cast<VL_View*>(geometry), view)
{
}

XRVEditorEnvironment::XRVEditorEnvironment(UT_String const& name, SmPtr<DT_DrawingToolManager> drawing,
                                           SmPtr<SP_ScenePlanningToolManager> scene, VL_TopView* geometry,
                                           CCanvasView* view)
    : XRVEditorEnvironment(name, std::move(drawing), std::move(scene), static_cast<VL_View*>(geometry), view)
{
}

XRVEditorEnvironment::XRVEditorEnvironment(UT_String const& name, SmPtr<DT_DrawingToolManager> drawing,
                                           SmPtr<SP_ScenePlanningToolManager> scene, VL_SideView* geometry,
                                           CCanvasView* view)
    : XRVEditorEnvironment(name, std::move(drawing), std::move(scene), static_cast<VL_View*>(geometry), view)
{
}

XRVEditorEnvironment::~XRVEditorEnvironment()
{
    delete m_canvasView;
    m_canvasView = nullptr;
    delete m_viewGeometry;
    m_viewGeometry = nullptr;
    // Dropped by hand once both views are gone. Left to the member destructors, the scene-planning
    // share would go before the drawing share, as members are destroyed in reverse order of
    // declaration.
    m_drawingToolManager = SmPtr<DT_DrawingToolManager>();
    m_scenePlanningToolManager = SmPtr<SP_ScenePlanningToolManager>();
}

bool XRVEditorEnvironment::IsNamed(char const* nameId) const
{
    // Compares translated text, so m_name has to come from the same string table.
    return m_name == UT_LoadString(UT_String(nameId), "Localizable");
}
