#pragma once
// The fuzz target's seeds: movies the library itself writes, plain and
// compressed, with sprites, moves and removals, colour transforms, a
// preloader's actions, background changes and the private palette tag.

#include "PL_FileSpec.h"
#include "UT_String.h"
#include "flaActionDoAction.h"
#include "flaDump.h"
#include "flaMovie.h"
#include "flaPalette.h"
#include "flaSprite.h"

#include <QString>

inline void flaWriteFuzzSeed(flaMovie& movie, QString const& path, bool compress)
{
    int width = 0;
    int height = 0;
    movie.GetFrameSize(width, height);
    flaDump writer(width, nullptr);
    movie.DumpMovieToFile(PL_FileSpec(UT_String(path)), writer, compress);
}

inline void flaWriteFuzzSeeds(QString const& folder)
{
    for (bool compress : {false, true}) {
        const QString suffix = compress ? QStringLiteral("_cws") : QStringLiteral("_fws");
        {
            flaMovie movie;
            movie.SetFrameSize(320, 240);
            movie.SetFrameRate(12);
            movie.CreateFrames(4);
            auto* inner = new flaSprite(movie.GetNewCharacterId(), &movie);
            inner->CreateFrames(2);
            movie.AddNewCharacter(inner);
            auto* outer = new flaSprite(movie.GetNewCharacterId(), &movie);
            outer->CreateFrames(3);
            for (int f = 0; f < 3; ++f)
                outer->GetFrame(f)->PlaceNewCharacterInFrame(
                    flaCharacterInfo(inner, 1, flaMatrix(1, 0, 0, 1, 0.1f * f, 0), f % 2));
            movie.AddNewCharacter(outer);
            for (int f = 0; f < 4; ++f) {
                flaCharacterInfo info(outer, 2, flaMatrix(1.5f, 0.25f, -0.25f, 0.5f, 0.2f, 0.1f * f), f);
                info.SetColorTransform(flaColorXForm(128, 256, 64, 200, 10, -20, 30, 0));
                movie.GetFrame(f)->PlaceNewCharacterInFrame(info);
                if (f != 2)
                    movie.GetFrame(f)->PlaceNewCharacterInFrame(flaCharacterInfo(inner, 3));
                movie.GetFrame(f)->SetBackGroundColor(static_cast<unsigned char>(40 * f), 200, 100, 255);
            }
            movie.SetPaletteTag(true);
            flaPalette* palette = movie.GetPaletteInformation();
            palette->AddColourIndex(flaPalette::CreateFlashKey(5, 0, false), 42, UT_String("Red"),
                                    UT_String("Main"));
            palette->AddColourIndex(flaPalette::CreateFlashKey(5, 1, true), 7, UT_String("Ink"),
                                    UT_String("Lines"));
            movie.SetProtect(true);
            flaWriteFuzzSeed(movie, folder + "/sprites" + suffix + ".swf", compress);
        }
        {
            flaMovie movie;
            movie.SetPreloader(true);
            movie.CreateFrames(3);
            auto* script = new flaActionDoAction;
            script->Play();
            script->GoToFrame(2);
            script->End();
            movie.GetFrame(0)->PlaceNewActionInFrame(script);
            movie.GetFrame(2)->PlaceNewCharacterInFrame(
                flaCharacterInfo(new flaSprite(movie.GetNewCharacterId(), &movie), 1));
            movie.AddNewCharacter(movie.GetFrame(2)->GetCharacterByDepth(1)->GetCharacter());
            flaWriteFuzzSeed(movie, folder + "/preloader" + suffix + ".swf", compress);
        }
    }
}
