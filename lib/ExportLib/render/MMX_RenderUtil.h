#pragma once
// Pictures of single drawings and of media frames for previews and
// thumbnails, through a renderer into a canvas.

#include "VS_RGBA.h"

class AS_DopeSheetDrawingObj;
class AS_MediaObj;
class CDopeSheetObj;
class GR_DrawingObj;
class GR_RendererAdaptor;
class MMX_FrameRenderer;
class VS_Canvas;

namespace MMX_RenderUtil {

// Draws the drawing on the background, fitted into the canvas with a
// margin of 100 drawing units all round, with the scene's palettes. Without
// a drawing the canvas is only cleared, to the background it had. True
// when a drawing was drawn.
bool RenderDrawing(GR_DrawingObj* drawing, CDopeSheetObj* scene, VS_Canvas* canvas, const VS_RGBA& background,
                   GR_RendererAdaptor* renderer);
// The same for the drawing of a cell (none when the cell is null).
bool RenderDrawing(AS_DopeSheetDrawingObj* cell, CDopeSheetObj* scene, VS_Canvas* canvas,
                   const VS_RGBA& background, GR_RendererAdaptor* renderer);
// Frame frame of the scene the media plays, through its default camera
// sized to the renderer's canvas; the scene's cameras are put back after.
// False when the media has no scene.
bool RenderMedia(MMX_FrameRenderer& renderer, AS_MediaObj* media, unsigned int frame);
// RenderMedia; the first three arguments are not used.
bool RenderMediaAsSceneOrDrawing(VS_Canvas* canvas, const VS_RGBA& background, GR_RendererAdaptor* renderer,
                                 MMX_FrameRenderer& frameRenderer, AS_MediaObj* media, unsigned int frame);

} // namespace MMX_RenderUtil
