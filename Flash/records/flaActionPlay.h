#pragma once
// Play: starts the target's timeline.

#include "flaActionRecord.h"

class flaActionPlay : public flaActionRecord
{
public:
    flaActionPlay() : flaActionRecord(0x06) {}
};
