#pragma once
// The 1D function interface the function editor works on, put in front of
// the functions of pegs and cameras and of the axes of 3D paths.

#include "CFunctionBase.h"

// The kind of function an adapter shows.
enum enSPCurveType : short {
    kSPCurveOther = 0,         // any other function, or an empty box
    kSPCurveBezier = 1,        // CSpline
    kSPCurveVelocityBased = 2, // CVelocityBased
};

class CFunctionAdapterBase : public CFunctionBase
{
public:
    CFunctionAdapterBase() : CFunctionBase(0.f) {}

    virtual bool AllowReshapeConstant() const = 0;
    virtual bool AllowConstantKeyFrame() const = 0;
    virtual void ChangeCurveType(enSPCurveType type) = 0;
    virtual enSPCurveType GetCurveType() const { return kSPCurveBezier; }
};
