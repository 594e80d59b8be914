#pragma once
// Sets both static scales of a placed element at once; the reverse gives
// back the scales it had. A level that is gone or is no placed element
// changes nothing, announces nothing and gives no reverse.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"
#include "UT_String.h"

class CAnimationSetObj;

class DC_UpdateElementProportionalScaling : public UT_Command
{
public:
    DC_UpdateElementProportionalScaling(CAnimationSetObj* project, DopeSheetLevelId element, double scaleEW,
                                        double scaleNS, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;
    void RestoreContext() override { m_context.Restore(); }
    UT_String GetLabel() const;

private:
    double m_scaleEW;
    double m_scaleNS;
    DopeSheetLevelId m_element;
    CAnimationSetObj* m_project;
    GUT_CommandContext m_context;
};
