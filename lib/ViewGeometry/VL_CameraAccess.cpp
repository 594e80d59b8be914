/*
 * Withdraws a camera access from its link as the access is destroyed.
 */
#include "VL_CameraAccess.h"

VL_CameraAccess::~VL_CameraAccess()
{
    UT_Link<VL_CameraAccess>::Withdraw(this);
}
