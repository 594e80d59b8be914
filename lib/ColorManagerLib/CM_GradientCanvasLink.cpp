/*
 * Destroying a canvas link withdraws it from UT_Link by address.
 */
#include "CM_GradientCanvasLink.h"

CM_GradientCanvasLink::~CM_GradientCanvasLink()
{
    UT_Link<CM_GradientCanvasLink>::Withdraw(this);
}
