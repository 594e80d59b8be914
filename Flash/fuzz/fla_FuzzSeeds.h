/*
 * Writes each of the four sample movies twice, giving eight files such as square_fws.swf and
 * square_cws.swf in the given folder.
 */
#pragma once
// The fuzz target's seeds: the tests' sample movies as the library writes
// them, plain and compressed.

#include "PL_FileSpec.h"
#include "UT_String.h"
#include "flaDump.h"
#include "flaSampleMovies.h"

#include <QString>

#include <functional>
#include <utility>

inline void flaWriteFuzzSeeds(QString const& folder)
{
    const std::pair<char const*, std::function<std::unique_ptr<flaMovie>()>> samples[] = {
        {"sprites", [] { return flaSpritesMovie(); }},
        {"square", flaDrawnSquareMovie},
        {"records", flaRecordsMovie},
        {"background", flaBackgroundMovie},
    };
    for (auto const& [name, make] : samples) {
        for (bool compress : {false, true}) {
            // The movie is built anew for each pass because dumping marks its characters as
            // written; a second dump of the same movie would leave their definitions out.
            std::unique_ptr<flaMovie> movie = make();
            int width = 0;
            int height = 0;
            movie->GetFrameSize(width, height);
            flaDump writer(width, nullptr);
            bool compressed = compress;
            movie->DumpMovieToFile(
                PL_FileSpec(UT_String(folder + "/" + name + (compress ? "_cws" : "_fws") + ".swf")), writer,
                compressed);
        }
    }
}
