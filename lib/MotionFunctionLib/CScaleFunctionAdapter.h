#pragma once
// The function editor's view of a peg's scale, which can switch between the
// Bezier kind and the velocity-based kind that follows a reference function.

#include "CFunctionAdapter.h"

class CScaleFunctionAdapter : public CFunctionAdapter
{
public:
    CScaleFunctionAdapter(CFunctionBox* scale, CFunctionBox* reference)
        : CFunctionAdapter(scale), m_reference(reference)
    {
    }

    CFunctionBox* GetReferenceBox() const { return m_reference; }
    // Replaces the boxed function by one of the kind with the same keys; the
    // old function is destroyed. Other kinds change nothing.
    void ChangeCurveType(enSPCurveType type) override;
    enSPCurveType GetCurveType() const override;

private:
    CFunctionBox* m_reference;
};
