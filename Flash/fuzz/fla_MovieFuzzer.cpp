// Feeds arbitrary bytes to the SWF movie reader, plain or compressed, and
// walks what it read as the import does: every frame through its sprites,
// the palette by key, the shapes, fonts and texts parsed, the JPEG views;
// and writes the movie again. Damaged input must end in
// a refused read: no crash, hang, leak or huge allocation.

#include "fla_FuzzSeeds.h"

#include "flaCharacterInfoIterator.h"
#include "flaDump.h"
#include "flaGeometry.h"
#include "flaMovie.h"
#include "flaPalette.h"
#include "flaRead.h"
#include "flaTextGeometry.h"

#include <QByteArray>
#include <QCoreApplication>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace {

void Walk(flaMovie& movie)
{
    for (int i = 0; i < movie.GetFrameCount(); ++i) {
        for (flaCharacterInfoIterator it(movie.GetFrame(i)->CharacterBeginIter()); !it.End(); it.Next()) {
            flaCharacterInfoIterator::Holder<flaMatrix> matrix;
            flaCharacterInfoIterator::Holder<flaColorXForm> colorTransform;
            it.GetMatrix(matrix);
            it.GetColorTransform(colorTransform);
        }
        std::vector<flaSoundInfo const*> sounds;
        movie.GetFrame(i)->GetAllSoundEvent(sounds);
    }
    if (flaPalette const* palette = movie.GetExistingPaletteInformation())
        for (auto const& [key, colour] : palette->GetKeys())
            palette->GetColourInformation(key)->GetPaletteName();
    // Damaged shapes, fonts and texts end in a read error, as the import sees them.
    try {
        movie.buildBloatedFonts();
    } catch (flaRead::readError const&) {
    }
    for (std::size_t i = 0; i < movie.GetCharacters().size(); ++i) {
        try {
            if (auto* shape = dynamic_cast<flaGeometry*>(movie.GetCharacters()[i]))
                shape->BuildBloated();
            else if (auto* text = dynamic_cast<flaTextGeometry*>(movie.GetCharacters()[i]))
                text->BuildBloated(movie);
        } catch (flaRead::readError const&) {
        }
    }
    for (std::size_t i = 0; i < movie.GetJPEGs().size(); ++i) {
        flaBitsJpegBase::JPEGData view;
        if (movie.GetJPEGs()[i]->InitJpegData(view) && view.owned)
            delete[] view.jpeg;
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    static QCoreApplication app(*argc, *argv);
    if (const char* seeds = std::getenv("CELVANE_FUZZ_SEEDS")) {
        flaWriteFuzzSeeds(QString::fromLocal8Bit(seeds));
        std::exit(0);
    }
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    flaMovie movie;
    if (!movie.ReadMovieFromBuffer(data, static_cast<int>(size), nullptr))
        return 0;
    Walk(movie);
    flaDump writer(640, nullptr);
    movie.DumpHeaderToBuffer(writer);
    movie.DumpMovieToBuffer(writer);
    return 0;
}
