#pragma once
// What the function editor's model asks of the window that shows it: to show
// the chosen function again, to forget an adapter that goes, to show an edit,
// and the selection on the curve, which the window's canvas keeps.

class CFunctionBase;
class UT_String;

// A selection on the curve: nothing, a key point (its number), a frame of
// the curve (absolute, and relative to the function's start) or a handle
// (its number, and its key's).
struct SUI_CurveSelection
{
    enum Type : unsigned int { kNone = 0, kKeyPoint = 1, kFrame = 2, kControlPoint = 3 };

    unsigned int type = kNone;
    int point = -1;
    int controlPoint = -1;
    int absoluteFrame = 0;
    int relativeFrame = 0;
};

class SUI_FunctionEditorView
{
public:
    virtual ~SUI_FunctionEditorView() = default;

    // The level's functions the picker offers (a picker set: 0 none, 1
    // camera, 2 peg, 3 drawing element).
    virtual void OfferFunctions(int set, bool proportional) = 0;
    // The function was chosen (again): the view over it is reset, its frames
    // and its values as asked.
    virtual void ShowFunction(bool resetFrames, bool resetValues) = 0;
    // The adapter goes with the next line: nothing may keep it.
    virtual void ForgetAdapter(CFunctionBase* adapter) = 0;
    // The function changed: the curve, or the fields and tools too.
    virtual void RefreshCurve() = 0;
    virtual void RefreshControls() = 0;
    // The selection display of the mode, for the selection as it is.
    virtual void ShowSelection() = 0;
    virtual void ShowTitle(const UT_String& title) = 0;
    // An edit the user asked for cannot be made.
    virtual void Refuse() = 0;

    virtual SUI_CurveSelection GetCurveSelection() const = 0;
    // The canvas selects the absolute frame (and, with `useValue`, the value).
    virtual void SelectOnCurve(double frame, double value, bool useValue) = 0;
};
