/*
 * A link withdraws itself from UT_Link when it is destroyed.
 */
#include "CM_TextureCanvasLink.h"

CM_TextureCanvasLink::~CM_TextureCanvasLink()
{
    UT_Link<CM_TextureCanvasLink>::Withdraw(this);
}
