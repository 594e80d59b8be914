#pragma once
// One texture of a back end (an OpenGL texture name, an image). Recorded
// objects hold them through shared handles; the back end draws them.

#include <memory>

class VS_CanvasTextureObj
{
public:
    VS_CanvasTextureObj() = default;
    VS_CanvasTextureObj(VS_CanvasTextureObj const&) = delete;
    VS_CanvasTextureObj& operator=(VS_CanvasTextureObj const&) = delete;
    virtual ~VS_CanvasTextureObj() = default;
};

using VS_CanvasTextureHandle = std::shared_ptr<VS_CanvasTextureObj const>;
