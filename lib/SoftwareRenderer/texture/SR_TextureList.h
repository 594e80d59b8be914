#pragma once
// The manager's intrusive list of textures, least recently used first; the
// list never owns the textures.

#include "UT_List.h"

class SR_Texture;

using SR_TextureList = UT_List<SR_Texture*>;
using SR_TextureNode = SR_TextureList::Node;
