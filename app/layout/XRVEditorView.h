#pragma once
// An editor window's content as the layout manager sees it: a view that
// shows one of the four editors and names the editor it shows, so that the
// manager can give its window the matching id, internal name and title.

#include "UT_String.h"

class XRVEditorView
{
public:
    virtual ~XRVEditorView() = default;
    // The name of the editor environment the view shows now.
    virtual UT_String GetEditorEnvironmentName() const = 0;
};
