#pragma once
// The base of the timelines: a splitter window with its rows of elements.

#include "TL_PallixLayerList.h"
#include "TL_SplitterWindow.h"

class TL_Timeline : public TL_SplitterWindow
{
public:
    // Takes the splitter.
    explicit TL_Timeline(TL_SplitterWindowImplementation* splitter) : TL_SplitterWindow(splitter) {}

    TL_PallixLayerList* GetLayerList() { return &m_layers; }

private:
    TL_PallixLayerList m_layers;
};
