/*
 * Maps a tool id to a newly allocated tool that the caller owns; nothing is cached, so two calls
 * with one id give two independent tools.
 */
#include "SP_PredefinedTools.h"

#include "SP_CanvasControlPointTool.h"
#include "SP_CanvasGrabberTool.h"
#include "SP_CanvasRotateTool.h"
#include "SP_CanvasScaleTool.h"
#include "SP_CanvasSelectTool.h"
#include "SP_CanvasShadowTool.h"
#include "SP_CanvasSkewTool.h"
#include "SP_CanvasTransformTool.h"
#include "SP_CanvasZoomTool.h"

std::unique_ptr<SP_CanvasTool> SP_PredefinedTools::MakeTool(SP_Tool::Id id) const
{
    switch (id) {
    case SP_Tool::kSelect:
        return std::make_unique<SP_CanvasSelectTool>();
    case SP_Tool::kTransform:
        // One class serves two ids, and only this flag tells them apart: false for kTransform,
        // true for kStaticTransform.
        return std::make_unique<SP_CanvasTransformTool>(false);
    case SP_Tool::kStaticTransform:
        return std::make_unique<SP_CanvasTransformTool>(true);
    case SP_Tool::kRotate:
        return std::make_unique<SP_CanvasRotateTool>();
    case SP_Tool::kScale:
        return std::make_unique<SP_CanvasScaleTool>();
    case SP_Tool::kSkew:
        return std::make_unique<SP_CanvasSkewTool>();
    case SP_Tool::kMotion:
        return std::make_unique<SP_CanvasControlPointTool>();
    case SP_Tool::kGrabber:
        return std::make_unique<SP_CanvasGrabberTool>();
    case SP_Tool::kZoom:
        return std::make_unique<SP_CanvasZoomTool>();
    case SP_Tool::kShadow:
        return std::make_unique<SP_CanvasShadowTool>();
    // kNone ends up here, as does a number outside the enum cast to an id, so a caller must test
    // the result before using it.
    default:
        return nullptr;
    }
}
