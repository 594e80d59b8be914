#pragma once
// Names shared by the function editor's widgets.

struct SUI_FECommon
{
    // The canvas tools (0 to 2) and the commands of the editor's tool bar.
    enum enFEDTools_t : int {
        kSelect = 0,
        kZoom = 1,
        kGrabber = 2,
        kGrid = 3,
        kFit = 4,
        kAdd = 5,
        kDelete = 6,
        kLockInTime = 7
    };
    // The tool bars of the window the editor shows or hides.
    enum enToolsGroup {
        kToolsGroup = 0,
        kPickerGroup = 1,
        kCurveTypeGroup = 2,
        kReshapeGroup = 3,
        kProjectionGroup = 4
    };
};
