#pragma once
// The ids of the drawing tools (0 is no tool). The numbers are those of the
// tool table, the commands and the tool groups.

enum class DT_ToolEnum : int {
    kNone = 0,
    kGrabber = 1,
    kCloseGap = 2,
    kContourEditor = 3,
    kEditTexture = 4,
    kEllipse = 5,
    kEraser = 6,
    kBrush = 7,
    kLine = 8,
    kPaint = 9,
    kPaintUnpainted = 10,
    kPencil = 11,
    kPerspective = 12,
    kDropper = 13,
    kPolyline = 14,
    kRectangle = 15,
    kBrushSelection = 16, // no command chooses it
    kRepositionAll = 17,
    kSelect = 18,
    kStroke = 19,
    kUnpaint = 20,
    kCutter = 21,
    kScissor = 22,
    kZoom = 23,
    kRotateView = 24, // override key only
    kText = 25
};
