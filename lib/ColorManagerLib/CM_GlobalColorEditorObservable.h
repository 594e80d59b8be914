#pragma once
// The one place colour edits are announced: the colour panel notifies it
// after every edit with the colour id, and the views that show that colour
// redraw.

#include "CM_ColorId_t.h"
#include "OB_Observable.h"

struct CM_ColorUpdateData
{
    CM_ColorId_t m_colorId;
};

class CM_ColorEditorObserverInterface
{
public:
    virtual ~CM_ColorEditorObserverInterface() = default;
    virtual void OnUpdateColorEditor(const CM_ColorUpdateData& data) = 0;
};

class CM_GlobalColorEditorObservable
    : public OB_Observable<CM_ColorEditorObserverInterface, CM_ColorUpdateData,
                           &CM_ColorEditorObserverInterface::OnUpdateColorEditor>
{
public:
    // Created on first use, destroyed at exit.
    static CM_GlobalColorEditorObservable& Instance();
};
