#pragma once
// A plain non-recursive mutex: a thread must not lock it twice.

#include <pthread.h>

class PL_Mutex
{
public:
    PL_Mutex(); // throws std::runtime_error("can't create mutex")
    ~PL_Mutex();
    PL_Mutex(PL_Mutex const&) = delete;
    PL_Mutex& operator=(PL_Mutex const&) = delete;

    int Lock();   // 0 or the platform's error
    int Unlock(); // 0 or the platform's error

private:
    pthread_mutex_t m_mutex;
};
