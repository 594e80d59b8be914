/*
 * Lets a special paste of motion-path points ask for its options; only a dialog result of 1 counts
 * as acceptance.
 */
#include "SUI_PointPasteSpecialAsker.h"

#include "CPasteSpecialDlg.h"

bool SUI_PointPasteSpecialAsker::AskPointPasteSpecial(SP_SplinePointPasteSpec& spec, AS_PegLevelBase* peg,
                                                      bool keyPoint)
{
    CPasteSpecialDlg dialog(spec, peg, keyPoint, nullptr);
    return dialog.Exec() == 1;
}
