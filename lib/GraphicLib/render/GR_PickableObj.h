#pragma once
// Something a picking pass can find under a pixel: the parts that pick derive
// their targets from it and hand them to the picking transform, which owns them.

class GR_PickableObj
{
public:
    GR_PickableObj() = default;
    GR_PickableObj(GR_PickableObj const&) = delete;
    GR_PickableObj& operator=(GR_PickableObj const&) = delete;
    virtual ~GR_PickableObj() = default;
};
