#pragma once
// One editor of the open document: its localised name (how other code tells
// the editors apart), the tool managers it shares with the other editors,
// its view geometry and canvas view (both owned), and the editor window
// showing it, if any. Other code reads the fields directly.

#include "SmPtr.h"
#include "UT_String.h"

class CCanvasView;
class CScrollDrawView;
class DT_DrawingToolManager;
class SP_ScenePlanningToolManager;
class VL_CameraView;
class VL_DrawingView;
class VL_SideView;
class VL_TopView;
class VL_View;

class XRVEditorEnvironment
{
public:
    // The drawing editor: no scene-planning manager.
    XRVEditorEnvironment(UT_String const& name, SmPtr<DT_DrawingToolManager> drawing,
                         VL_DrawingView* geometry, CCanvasView* view);
    // The camera, top and side editors.
    XRVEditorEnvironment(UT_String const& name, SmPtr<DT_DrawingToolManager> drawing,
                         SmPtr<SP_ScenePlanningToolManager> scene, VL_CameraView* geometry,
                         CCanvasView* view);
    XRVEditorEnvironment(UT_String const& name, SmPtr<DT_DrawingToolManager> drawing,
                         SmPtr<SP_ScenePlanningToolManager> scene, VL_TopView* geometry, CCanvasView* view);
    XRVEditorEnvironment(UT_String const& name, SmPtr<DT_DrawingToolManager> drawing,
                         SmPtr<SP_ScenePlanningToolManager> scene, VL_SideView* geometry, CCanvasView* view);
    // The canvas view, then the view geometry, then the shares of the tool
    // managers.
    ~XRVEditorEnvironment();

    XRVEditorEnvironment(XRVEditorEnvironment const&) = delete;
    XRVEditorEnvironment& operator=(XRVEditorEnvironment const&) = delete;

    // Whether this is the editor whose localised name has the string id.
    bool IsNamed(char const* nameId) const;

    SmPtr<DT_DrawingToolManager> m_drawingToolManager;
    SmPtr<SP_ScenePlanningToolManager> m_scenePlanningToolManager;
    VL_View* m_viewGeometry;
    CCanvasView* m_canvasView;
    CScrollDrawView* m_editorWindow = nullptr;
    UT_String m_name;

private:
    XRVEditorEnvironment(UT_String const& name, SmPtr<DT_DrawingToolManager> drawing,
                         SmPtr<SP_ScenePlanningToolManager> scene, VL_View* geometry, CCanvasView* view);
};
