#pragma once
// The function editor's view of a peg's velocity function, the progress
// along its motion path from 0 at the first key to 100 at the last. Moves
// keep the function rising: inner keys stay between their neighbours and
// handles between the key values around them.

#include "CFunctionAdapter.h"

class CVelocityFunctionAdapter : public CFunctionAdapter
{
public:
    static constexpr double kMinProgress = 0.0;
    static constexpr double kMaxProgress = 100.0;
    // How far an inner key stays from the ends of the range.
    static constexpr double kInnerMargin = 0.01;

    explicit CVelocityFunctionAdapter(CFunctionBox* box);

    bool AllowReshapeConstant() const override { return false; }
    void ReshapeConstant(double) override {}
    void ReshapeConstantOneSegment(short, double) override {}
    void SetClippingValues() override;
    // The first key takes 0 and the last 100; an inner key stays between its
    // neighbours, whose facing handles and its own follow.
    void ValidateKeyPointMove(short number, double& value) override;
    // A handle stays between its key's value and the neighbour's it faces.
    C2DPoint MoveControlPoint(short id, enPointMode mode, double frame, double value) override;
    // The new key is never constant; the handles next to it are pulled
    // between the neighbouring key values.
    void AddPoint(bool useLinearSpline, bool constant, double frame, double value, bool keepShape) override;

private:
    // Keys n - 1, n and n + 1 of the function (null where there is none).
    struct Neighbours
    {
        CFunctionPoint* previous = nullptr;
        CFunctionPoint* key = nullptr;
        CFunctionPoint* next = nullptr;
    };
    Neighbours NeighboursOf(const CFunctionPoint* key) const;
};
