#pragma once
// The base of the timelines: a hosted window with its rows of elements.

#include "TL_PallixLayerList.h"
#include "TL_Window.h"

class TL_Timeline : public TL_Window
{
public:
    TL_PallixLayerList* GetLayerList() { return &m_layers; }

private:
    TL_PallixLayerList m_layers;
};
