/*
 * Calls the stored function on the new thread; a null function ends it at once.
 */
#include "PL_SimpleThread.h"

void PL_SimpleThread::Run()
{
    if (m_function)
        m_function(m_argument);
}
