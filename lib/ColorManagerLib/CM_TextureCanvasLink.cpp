#include "CM_TextureCanvasLink.h"

namespace {
CM_TextureCanvasLink* s_current = nullptr;
}

CM_TextureCanvasLink::~CM_TextureCanvasLink()
{
    if (s_current == this)
        s_current = nullptr;
}

CM_TextureCanvasLink* CM_TextureCanvasLink::GetCurrent()
{
    return s_current;
}

void CM_TextureCanvasLink::SetCurrent(CM_TextureCanvasLink* link)
{
    s_current = link;
}
