#pragma once
// An asker that answers the sound editor's model in code: the file it is
// given (none: the user cancelled), a progress that counts what it is told,
// and mouths written as the engine would, one code per frame.

#include "AS_DopeSheetSoundCell.h"
#include "PL_FileSpec.h"
#include "SE_SoundEditorAsker.h"
#include "UT_Progress.h"
#include "UT_String.h"

#include <memory>
#include <optional>
#include <vector>

struct SE_TestAsker : SE_SoundEditorAsker
{
    struct Progress : UT_Progress
    {
        explicit Progress(int& steps) : steps(steps) {}
        void SetRange(unsigned, unsigned, unsigned) override {}
        void NextStep() override { ++steps; }
        bool Cancelled() const override { return false; }
        void SetPos(unsigned) override { ++steps; }
        void PeekAndPump() override {}
        void SetMsg(const UT_String&) override {}
        int& steps;
    };

    std::optional<PL_FileSpec> AskSoundFile(const PL_FileSpec& folder, const UT_String& filter) override
    {
        askedFolders.push_back(folder);
        askedFilters.push_back(filter);
        return answer;
    }
    std::unique_ptr<UT_Progress> OpenProgress(const UT_String& title) override
    {
        progressTitles.push_back(title);
        return std::make_unique<Progress>(progressSteps);
    }
    void ComputeLipSync(AS_DopeSheetSoundCell& clip, double framesPerSecond) override
    {
        lipSyncRates.push_back(framesPerSecond);
        for (long frame = clip.GetStartFrame(); frame < clip.GetStopFrame(); ++frame)
            clip.SetLipSyncInfo(frame, mouth, false);
    }

    std::optional<PL_FileSpec> answer;
    int mouth = 3;
    std::vector<PL_FileSpec> askedFolders;
    std::vector<UT_String> askedFilters;
    std::vector<UT_String> progressTitles;
    int progressSteps = 0;
    std::vector<double> lipSyncRates;
};
