#pragma once
// The paste-special dialog of motion-path points, as the scene views'
// special paste asks for it (installed by the application).

#include "SP_PointPasteSpecialAsker.h"

class SUI_PointPasteSpecialAsker : public SP_PointPasteSpecialAsker
{
public:
    // Runs CPasteSpecialDlg modally without a parent.
    bool AskPointPasteSpecial(SP_SplinePointPasteSpec& spec, AS_PegLevelBase* peg, bool keyPoint) override;
};
