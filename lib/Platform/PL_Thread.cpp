/*
 * Starts the thread, whose toolkit entry point run() then calls Run().
 */
#include "PL_Thread.h"

void PL_Thread::Start()
{
    start(QThread::InheritPriority);
}
