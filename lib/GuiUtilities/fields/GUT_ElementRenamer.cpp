/*
 * Withdraws the renamer from its UT_Link when it is destroyed.
 */
#include "GUT_ElementRenamer.h"

GUT_ElementRenamer::~GUT_ElementRenamer()
{
    UT_Link<GUT_ElementRenamer>::Withdraw(this);
}
