/*
 * Answers the sound editor's requests by opening dialogs over the stored parent, which is read at
 * the time of each call, so SetParent affects the calls that follow it.
 */
#include "SE_WindowAsker.h"

#include "GUT_FileDialog.h"
#include "GUT_ProgressWnd.h"
#include "LipSyncAlgorithm.h"
#include "PL_FileSpec.h"
#include "PL_Window.h"
#include "UT_String.h"

#include <vector>

std::optional<PL_FileSpec> SE_WindowAsker::AskSoundFile(const PL_FileSpec& folder, const UT_String& filter)
{
    const std::vector<PL_FileSpec> files =
        GUT_FileDialog::GetOpenFileName(false, folder, filter, m_parent, "SoundImport", UT_String());
    // An empty list becomes nullopt, so callers must test the result before using it.
    if (files.empty())
        return std::nullopt;
    return files.front();
}

std::unique_ptr<UT_Progress> SE_WindowAsker::OpenProgress(const UT_String& title)
{
    auto progress = std::make_unique<GUT_ProgressWnd>(m_parent, "SoundImport", true);
    progress->setWindowTitle(title.ToQString());
    return progress;
}

void SE_WindowAsker::ComputeLipSync(AS_DopeSheetSoundCell& clip, double framesPerSecond)
{
    LipSyncAlgorithm::ComputeLipSync(&clip, framesPerSecond, PL_Window(m_parent));
}
