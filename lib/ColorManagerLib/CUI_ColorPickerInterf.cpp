/*
 * Has the installed maker build the platform side for a controller.
 */
#include "CUI_ColorPickerInterf.h"

CUI_ColorPickerInterf* CUI_ColorPickerInterf::CreateUI(CUI_ColorPickerCtrl* ctrl)
{
    Maker* maker = UT_Link<Maker>::Get();
    return maker ? maker->Make(ctrl) : nullptr;
}
