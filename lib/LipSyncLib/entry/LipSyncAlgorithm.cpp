#include "LipSyncAlgorithm.h"

#include "AS_DopeSheetSoundCell.h"
#include "DozOduver.h"
#include "GUT_MainWindow.h"
#include "GUT_ProgressWnd.h"
#include "LS_Error.h"
#include "LipsyncMemoryManager.h"
#include "MMX_SoundBufferDataIterator.h"
#include "PL_Window.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <algorithm>
#include <memory>
#include <optional>
#include <string>

namespace {

constexpr unsigned long kLipSyncChunkSamples = 128000; // 16 s at 8000 Hz
constexpr unsigned long kLipSyncChunkBytes = kLipSyncChunkSamples * 2;
bool s_lipSyncRunning = false;

UT_String LipSyncString(char const* id)
{
    return UT_LoadString(UT_String(id), "LipSyncStrings");
}

class CLipSyncProgress : public CLipSyncProgressCallBack
{
public:
    CLipSyncProgress(int steps, QWidget* parent)
        : m_steps(steps), m_window(std::make_unique<GUT_ProgressWnd>(parent, "LipSyncProgress", true))
    {
        m_window->setWindowTitle(LipSyncString("IDS_LS_LIPSYNC").ToQString());
        m_window->SetMsg(LipSyncString("IDS_LS_COMPUTE"));
        // The estimate can fall short of the chunks a clip has: reaching the
        // end of the range must not reset the window (and forget a cancel).
        m_window->setAutoReset(false);
        m_window->setAutoClose(false);
        m_window->SetRange(0, static_cast<unsigned>(steps) * 100u, 1);
        m_window->PeekAndPump();
        m_window->Show();
    }

    void SetMax(int n) override
    {
        ++m_chunk;
        m_frames = n;
    }

    bool StepTo(int i) override
    {
        long long position = static_cast<long long>(m_chunk) * 100;
        if (m_frames > 0)
            position += (static_cast<long long>(i) * 100) / m_frames;
        position = std::clamp<long long>(position, 0, static_cast<long long>(m_steps) * 100);
        m_window->SetPos(static_cast<unsigned>(position));
        m_window->PeekAndPump();
        return !m_window->Cancelled();
    }

private:
    int m_steps;
    int m_chunk = -1;
    int m_frames = -1;
    std::unique_ptr<GUT_ProgressWnd> m_window;
};

// Frees the chunk buffer before the scope ends, however the run ends.
struct LipSyncChunk
{
    short* samples = nullptr;
    ~LipSyncChunk() { lipsync::LipsyncMemoryManager::free(samples); }
};

// False when the progress cancelled.
bool ComputeCell(AS_DopeSheetSoundCell* cell, float fps, short* chunk, CLipSyncProgress& progress)
{
    MMX_SoundBufferDataIterator iterator(cell->GetSoundBuffer(), -1);
    iterator.Begin(8000, 16, 1);
    std::vector<int> frames;
    std::vector<DozOduver::OneMouth_t> mouths;
    unsigned long long samplesRead = 0;
    for (;;) {
        unsigned long count = kLipSyncChunkSamples;
        if (!iterator.FillNextBuffer(chunk, count))
            break;
        if (DozOduver::DecodeSound(chunk, count * 2, mouths, &progress) != 0)
            return false;
        std::vector<int> codes;
        DozOduver::TimeList2FrameList(mouths, fps, codes);
        frames.insert(frames.end(), codes.begin(), codes.end());
        // A chunk's features stop short of its last window, and a chunk in
        // which no path survived gives no frame: the list is brought up to
        // the frames of the sound read so far (the last mouth held, X after
        // nothing), so that the next chunk's mouths stay in time and the
        // codes cover the whole cell.
        samplesRead += count;
        auto const due = static_cast<std::size_t>(static_cast<double>(samplesRead) / 8000.0 * fps + 1e-6);
        if (frames.size() < due)
            frames.resize(due, codes.empty() ? 8 : codes.back());
    }
    long const start = cell->GetStartFrame();
    for (std::size_t i = 0; i < frames.size(); ++i)
        cell->SetLipSyncInfo(start + static_cast<long>(i), frames[i], false);
    return true;
}

} // namespace

int LipSyncAlgorithm::EstimateSteps(std::vector<AS_DopeSheetSoundCell*> const& cells)
{
    int steps = 1;
    for (AS_DopeSheetSoundCell* cell : cells) {
        if (!cell || !cell->GetSoundBuffer())
            continue;
        MMX_SoundBufferDesc const& desc = cell->GetSoundBuffer()->GetProperties();
        float const d = static_cast<float>(desc.loopCount) * (desc.out - desc.in);
        steps += 1;
        if (d - 16.0f > 0.0f)
            steps += static_cast<int>((d - 16.0f) * 0.0625f);
    }
    return steps;
}

bool LipSyncAlgorithm::IsRunning()
{
    return s_lipSyncRunning;
}

void LipSyncAlgorithm::ComputeLipSync(AS_DopeSheetSoundCell* cell, double fps, PL_Window const& window)
{
    if (!cell)
        return;
    std::vector<AS_DopeSheetSoundCell*> cells{cell};
    ComputeLipSync(cells, fps, window);
}

void LipSyncAlgorithm::ComputeLipSync(std::vector<AS_DopeSheetSoundCell*>& cells, double fps,
                                      PL_Window const& window)
{
    // The engine's globals and its memory scope serve one run at a time; the
    // progress window pumps events, through which a second could start.
    if (cells.empty() || s_lipSyncRunning)
        return;
    s_lipSyncRunning = true;
    std::optional<std::string> engineFailure;
    {
        CLipSyncProgress progress(EstimateSteps(cells), window.GetQWidget());
        lipsync::LipsyncMemoryManager scope;
        LipSyncChunk chunk;
        chunk.samples = static_cast<short*>(lipsync::LipsyncMemoryManager::malloc(kLipSyncChunkBytes));
        bool cancelled = false;
        for (std::size_t i = 0; i < cells.size() && !cancelled && !engineFailure; ++i) {
            AS_DopeSheetSoundCell* cell = cells[i];
            if (!cell)
                continue;
            cell->ClearLipSync(true);
            if (!cell->GetSoundBuffer() || !chunk.samples) {
                cell->ClearLipSync(false);
                continue;
            }
            try {
                if (!ComputeCell(cell, static_cast<float>(fps), chunk.samples, progress)) {
                    cancelled = true;
                    cell->ClearLipSync(false);
                }
            } catch (lipsync::LS_EngineError const& error) {
                // The engine's state is lost: the run ends here.
                engineFailure = error.Text();
                cell->ClearLipSync(false);
            } catch (std::exception const&) {
                // This cell's sound cannot be read; the others may be.
                cell->ClearLipSync(false);
            }
        }
        DozOduver::Dispose();
    }
    s_lipSyncRunning = false;
    if (engineFailure)
        UT_ErrorMessage(UT_FormatMessage(LipSyncString("IDS_LS_ENGINE_FAILED"), UT_String(*engineFailure)));
}

void LipSyncAlgorithm::ComputeLipSync(AS_DopeSheetSoundCell* cell, double framesPerSecond)
{
    ComputeLipSync(cell, framesPerSecond, PL_Window(GUT_MainWindow::Get()));
}
