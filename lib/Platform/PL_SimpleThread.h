#pragma once
// A thread that runs one plain function with one untyped argument.

#include "PL_Thread.h"

class PL_SimpleThread : public PL_Thread
{
public:
    PL_SimpleThread(void (*function)(void*), void* argument) : m_function(function), m_argument(argument) {}

    void Run() override;

private:
    void (*m_function)(void*);
    void* m_argument;
};
