/*
 * Gives each scene-planning tool a fixed integer id, with 0 for no tool.
 */
#pragma once
// The scene-planning tools by id.

struct SP_Tool
{
    enum Id : int {
        kNone = 0,
        kSelect = 1,
        kTransform = 2,
        kStaticTransform = 3,
        kRotate = 4,
        kScale = 5,
        kSkew = 6,
        kMotion = 7,
        kGrabber = 8,
        kZoom = 9,
        kShadow = 10
    };
};
