#pragma once
// A thread whose body is Run(). The object must outlive its running thread:
// its owner waits for it (wait()) before destroying it.

#include <QThread>

class PL_Thread : public QThread
{
public:
    PL_Thread() : QThread(nullptr) {}

    // Starts at the priority of the starting thread.
    virtual void Start();
    virtual void Run() = 0;

protected:
    void run() override { Run(); }
};
