#pragma once
// The lip-sync engine's entry: detects the mouth shapes of sound cells and
// writes one mouth code per frame into them, under a modal progress window
// that the user can cancel. Installed at start-up as the scene model's
// AS_LipSyncEngine.

#include "AS_LipSyncEngine.h"

#include <vector>

class AS_DopeSheetSoundCell;
class PL_Window;

class LipSyncAlgorithm : public AS_LipSyncEngine
{
public:
    // Does nothing for a null cell.
    static void ComputeLipSync(AS_DopeSheetSoundCell* cell, double fps, PL_Window const& window);
    // Every cell in order; an empty list shows no window. A cancelled cell,
    // or one whose sound cannot be read, ends without mouths and invalid.
    // A failure of the engine itself ends the run and is reported.
    static void ComputeLipSync(std::vector<AS_DopeSheetSoundCell*>& cells, double fps,
                               PL_Window const& window);

    // The progress steps of a run over these cells.
    static int EstimateSteps(std::vector<AS_DopeSheetSoundCell*> const& cells);
    // Whether a run is under way (a second one waits for none: it returns).
    static bool IsRunning();

    // Over the main window.
    void ComputeLipSync(AS_DopeSheetSoundCell* cell, double framesPerSecond) override;
};
