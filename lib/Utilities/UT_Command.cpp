#include "UT_Command.h"

unsigned int UT_Command::GetSize()
{
    // A rough cost for commands that keep only a few fields.
    return 500;
}
