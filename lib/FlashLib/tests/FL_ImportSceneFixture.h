#pragma once
// A new project with one scene for the import to fill, current while the
// case runs, with the program's start-up links in place.

#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "SP_StartUpLinks.h"
#include "UT_String.h"

#include <gtest/gtest.h>

#include <vector>

class FL_ImportSceneFixture : public ::testing::Test
{
protected:
    FL_ImportSceneFixture()
    {
        project.InitializeEmptyAnim(UT_String("Import"));
        CAnimationSetObj::MakeCurrent(&project);
        scene = project.GetCurrentDopeSheet();
    }
    ~FL_ImportSceneFixture() override { CAnimationSetObj::MakeCurrent(nullptr); }

    // The names of the scene's elements that are not deleted, in order.
    std::vector<UT_String> LevelNames() const
    {
        std::vector<UT_String> names;
        for (auto const& entry : scene->GetLevelList())
            if (entry.GetLevel() && !scene->IsLevelDeleted(entry.GetLevel()->GetLevelId()))
                names.push_back(entry.GetLevel()->GetLevelName());
        return names;
    }

    SP_StartUpLinks links;
    CAnimationSetObj project;
    CDopeSheetObj* scene = nullptr;
};
