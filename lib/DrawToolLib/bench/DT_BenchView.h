#pragma once
// A view of 1920 x 1080 pixels for the drawing tools' benchmarks: drawing
// units are its pixels (y up from the bottom left corner), the drawing is
// its only canvas object, and it draws into a software canvas of its size,
// picking into another. While attached, a tool context works in it.

#include "CCanvas.h"
#include "CCanvasObjAdapter.h"
#include "CGraphicOps.h"
#include "DT_ToolContext.h"
#include "GR_VectorDrawingObj.h"
#include "PL_Window.h"
#include "VS_Matrix.h"
#include "VS_PickingCanvas.h"

// A view of width x height pixels whose drawing units are its pixels.
inline void DT_SetUpPixelView(CGraphicOps& ops, int width, int height)
{
    ops.SetWindowCoord(0, 0, width, height);
    VS_Matrix view = VS_Matrix::CreateIdentity();
    view.Scale(2.0f / width, 2.0f / height, 1.0f);
    view.Translate(-1.0f, -1.0f, 0.0f);
    ops.SetViewMatrix(view);
}

struct DT_BenchView
{
    static constexpr int kWidth = 1920;
    static constexpr int kHeight = 1080;

    DT_BenchView()
    {
        DT_SetUpPixelView(ops, kWidth, kHeight);
        canvas.SetWindow(PL_Window(), &screen);
    }
    // The context draws and picks in this view, showing the drawing.
    void Attach(DT_ToolContext& context, GR_VectorDrawingObj* drawing)
    {
        canvas.AddCanvasObj(new CCanvasObjAdapter<GR_VectorDrawingObj>(drawing));
        context.SetGrOps(&ops);
        context.SetCanvas(&canvas);
        context.SetPickingCanvas(&picking);
        m_context = &context;
    }
    void Detach()
    {
        if (!m_context)
            return;
        m_context->SetGrOps(nullptr);
        m_context->SetCanvas(nullptr);
        m_context->SetPickingCanvas(nullptr);
        m_context = nullptr;
    }
    // The view pixel of a drawing point.
    UT_Point ToView(double x, double y) const
    {
        UT_Point device;
        ops.ModelToDevice(GR_Point2d(x, y), device);
        return device;
    }

    CGraphicOps ops{CGraphicOps::DefaultRenderer()};
    VS_PickingCanvas screen{kWidth, kHeight, false};
    VS_PickingCanvas picking{kWidth, kHeight, false};
    CCanvas canvas;

private:
    DT_ToolContext* m_context = nullptr;
};
