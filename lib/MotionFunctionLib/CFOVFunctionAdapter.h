#pragma once
// The function editor's view of a camera's field of view, in degrees: keys
// and handles stay between 10 and 150.

#include "CFunctionAdapter.h"

class CFOVFunctionAdapter : public CFunctionAdapter
{
public:
    static constexpr double kMinAngle = 10.0;
    static constexpr double kMaxAngle = 150.0;

    explicit CFOVFunctionAdapter(CFunctionBox* box);

    void SetClippingValues() override;
    void ValidateKeyPointMove(short number, double& value) override;
    // The value is kept within the range before the move; the key is not clipped.
    C2DPoint MoveControlPoint(short id, enPointMode mode, double frame, double value) override;
};
