#pragma once
// A path drawn open in the handle blue, zero width: the polyline tool's
// curves and the lines joining an anchor to its handles.

#include "CCanvasObj.h"
#include "GR_BezierPath2d.h"

namespace DT_Util {

class DT_DrawBezierPath : public CCanvasObj
{
public:
    // Keeps a copy of the path.
    explicit DT_DrawBezierPath(GR_BezierPath2d const& path);

    void Draw(CGraphicOps& ops) override;
    GR_BezierPath2d const& GetPath() const { return m_path; }

private:
    GR_BezierPath2d m_path;
};

} // namespace DT_Util
