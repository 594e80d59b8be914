#pragma once
// A test with an empty current project (the sound files' manager) and user
// settings of its own.

#include "CAnimationSetObj.h"
#include "PR_TestStore.h"

class SE_TestProject : public PR_TestStore
{
protected:
    void SetUp() override
    {
        PR_TestStore::SetUp();
        project.InitializeEmptyAnim(UT_String("P"));
        CAnimationSetObj::MakeCurrent(&project);
    }
    void TearDown() override
    {
        CAnimationSetObj::MakeCurrent(nullptr);
        PR_TestStore::TearDown();
    }

    CAnimationSetObj project;
};
