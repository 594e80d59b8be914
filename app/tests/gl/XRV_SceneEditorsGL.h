#pragma once
// The scene editors on a display (a virtual X server), on the back end the
// test's parameter names: OpenGL when true, QPainter when false. Without an
// X server the test is skipped; the derived fixture sets its editors up in
// SetUpEditors, once the shared OpenGL context and the editors exist.

#include "CM_Color.h"
#include "CM_GradientData.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "GR_Color.h"
#include "GR_Contour.h"
#include "GR_VectorDrawingObj.h"
#include "VectorModelTestUtil.h"
#include "XRVCanvasGL.h"
#include "XRV_SceneEditors.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

class XRV_SceneEditorsGL : public XRV_SceneEditors, public testing::WithParamInterface<bool>
{
protected:
    bool OpenGL() const override { return GetParam(); }
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(XRVCanvasGL::CommonContextGLCreate());
        XRV_SceneEditors::SetUp();
        SetUpEditors();
    }
    virtual void SetUpEditors() {}

    // A large square of the element, painted red in a colour of the given
    // id, under the middle of the view.
    void PaintSquareUnderTheView(CM_ColorId_t red)
    {
        CM_Palette* palette =
            m_project.GetCurrentPaletteList()->CreateNewPalette(UT_String("P"), UT_String("A"));
        CM_StyleId const style = palette->GetCurrentStyleId();
        auto* colour = new CM_Color(style, UT_String("c"), CM_Color::kSolid, red, true);
        colour->AddColorMarker(style, CM_GradientData(0.0, CM_Rgba(220, 30, 30, 255), 0));
        palette->AddColor(colour);
        auto* drawing = new GR_VectorDrawingObj;
        GR_Layer& layer = vectortest::AddLayer(*drawing);
        vectortest::AddStroke(layer, vectortest::Square(-1500, -1500, 3000));
        layer.FindContainingContour({0, 0})->SetContourColor(GR_Color::CreateWith(red));
        m_drawing->GetDrawing(m_drawing->GetCellDrawingId(0))->SetDrawingObj(drawing);
    }
};
