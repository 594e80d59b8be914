#pragma once
// Sets the scene visibility of elements named by id (a drop into existing
// elements gives each its dragged element's flag). Ids, not node indexes:
// the step still finds its elements after the order changed around them.
// The reverse sets the values they had; ids no longer in the scene are left
// out, and with none left there is no reverse.

#include "DC_Command.h"

#include <map>

class DC_ElementsVisibleCommand : public DC_Command
{
public:
    DC_ElementsVisibleCommand(CAnimationSetObj* project, bool notify,
                              std::map<DopeSheetLevelId, bool> visible, const AS_DopeSheetId& scene);

    UT_Command* Execute() override;

private:
    std::map<DopeSheetLevelId, bool> m_visible;
};
