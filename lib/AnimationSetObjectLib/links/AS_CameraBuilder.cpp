/*
 * Withdraws a camera builder from its link when it is destroyed.
 */
#include "AS_CameraBuilder.h"

AS_CameraBuilder::~AS_CameraBuilder()
{
    UT_Link<AS_CameraBuilder>::Withdraw(this);
}
