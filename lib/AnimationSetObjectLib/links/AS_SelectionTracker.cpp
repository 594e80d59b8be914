/*
 * Withdraws a selection tracker from its link when it is destroyed.
 */
#include "AS_SelectionTracker.h"

AS_SelectionTracker::~AS_SelectionTracker()
{
    UT_Link<AS_SelectionTracker>::Withdraw(this);
}
