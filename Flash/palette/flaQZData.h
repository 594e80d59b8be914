#pragma once
// The movie's private data: the palette written into the tag of code 731
// behind the signature "QUORRELCORP", which players skip.

#include "flaPalette.h"

#include <memory>

class flaDump;
class flaRead;

class flaQZData
{
public:
    static constexpr int kTagCode = 731;

    flaQZData() = default;
    flaQZData(flaQZData const&) = delete;
    flaQZData& operator=(flaQZData const&) = delete;

    // Created empty on first use (the export).
    flaPalette* GetPaletteInformation();
    // None until created or read (the import).
    flaPalette const* GetExistingPaletteInformation() const { return m_palette.get(); }

    // The whole tag; nothing without a palette.
    void Dump(flaDump& writer) const;
    // After the tag header; true when the tag was well formed. Whatever was
    // read before a refusal stays.
    bool Read(flaRead& reader);

private:
    std::unique_ptr<flaPalette> m_palette;
};
