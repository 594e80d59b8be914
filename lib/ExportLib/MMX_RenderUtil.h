#pragma once
// Pictures of single drawings for previews, through a renderer into a canvas.

#include "VS_RGBA.h"

class AS_DopeSheetDrawingObj;
class CDopeSheetObj;
class GR_RendererAdaptor;
class VS_Canvas;

namespace MMX_RenderUtil {

// Clears the canvas to the background and, when the drawing object can be
// had, draws it fitted into the canvas (a margin of a twentieth all round)
// with the scene's palettes. False when nothing was drawn.
bool RenderDrawing(AS_DopeSheetDrawingObj* drawing, CDopeSheetObj* scene, VS_Canvas* canvas,
                   const VS_RGBA& background, GR_RendererAdaptor* renderer);

} // namespace MMX_RenderUtil
