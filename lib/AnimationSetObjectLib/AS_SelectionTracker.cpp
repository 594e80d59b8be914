/*
 * Clears the global pointer when the installed tracker dies, so GetGlobal never returns it
 * afterwards.
 */
#include "AS_SelectionTracker.h"

AS_SelectionTracker::~AS_SelectionTracker()
{
    if (s_global == this)
        s_global = nullptr;
}
