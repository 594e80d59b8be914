/*
 * Builds four movies through the flaMovie calls and returns each to its caller; no state is shared
 * between them. The sprite and background movies describe characters and colours per frame and
 * leave the tags to the writer. The square and records movies instead hand finished tag records to
 * the frames and switch the preloader on, so the order of the PlaceNewActionInFrame calls matters:
 * a definition goes before the placement that names its id, and ShowFrame closes each frame.
 * Objects made with new are handed to a movie, frame, clip or script and are not deleted here.
 */
#pragma once
// Movies built in code for the tests: each exercises one part of the writer
// and is small enough to read byte by byte.

#include "flaActionDefineEditText.h"
#include "flaActionDefineFont2.h"
#include "flaActionDoAction.h"
#include "flaActionPlaceObject2.h"
#include "flaActionPushData.h"
#include "flaActionRemoveObject2.h"
#include "flaActionSetBackgroundColor.h"
#include "flaActionShowFrame.h"
#include "flaDefineMovieClip.h"
#include "flaDefineShape.h"
#include "flaMovie.h"
#include "flaPalette.h"
#include "flaSprite.h"

#include <memory>

// Sprites in sprites over several frames: new placements, moves, a removal,
// colour transforms, changing backgrounds, the palette tag and protection.
inline std::unique_ptr<flaMovie> flaSpritesMovie(int frames = 6)
{
    auto movie = std::make_unique<flaMovie>();
    movie->SetFrameSize(320, 240);
    movie->SetFrameRate(12);
    movie->CreateFrames(frames);
    auto* inner = new flaSprite(movie->GetNewCharacterId(), movie.get());
    inner->CreateFrames(2);
    movie->AddNewCharacter(inner);
    auto* outer = new flaSprite(movie->GetNewCharacterId(), movie.get());
    outer->CreateFrames(3);
    // The matrix shifts inner by 0, 0.05 and 0.1 while the last argument goes 0, 1, 0, so no two
    // neighbouring frames of outer hold the same placement.
    for (int f = 0; f < 3; ++f)
        outer->GetFrame(f)->PlaceNewCharacterInFrame(
            flaCharacterInfo(inner, 1, flaMatrix(1, 0, 0, 1, 0.05f * f, 0.0f), f % 2));
    movie->AddNewCharacter(outer);
    for (int f = 0; f < frames; ++f) {
        flaFrame* frame = movie->GetFrame(f);
        flaCharacterInfo moving(outer, 2, flaMatrix(1.5f, 0.25f, -0.25f, 0.5f, 0.25f, 0.125f + 0.01f * f),
                                f % 3);
        moving.SetColorTransform(flaColorXForm(128, 256, 64, 200, 10, -20, 30, 0));
        frame->PlaceNewCharacterInFrame(moving);
        // With the default six frames, layer 3 is filled in frames 0, 1, 3 and 4 and empty in 2
        // and 5, which gives a removal and a return. A movie of fewer than three frames would have
        // neither.
        if (f % 3 != 2)
            frame->PlaceNewCharacterInFrame(flaCharacterInfo(inner, 3, flaMatrix(), f));
        // The red value fits a byte up to frame 12 (240); at frame 13 the cast wraps 260 to 4.
        frame->SetBackGroundColor(static_cast<unsigned char>(20 * f), 200, 100, 255);
    }
    movie->SetPaletteTag(true);
    flaPalette* palette = movie->GetPaletteInformation();
    // Both keys start with 5 and differ in the other two arguments, so the entries would collide
    // if a key were made from the first argument alone.
    palette->AddColourIndex(flaPalette::CreateFlashKey(5, 0, false), 42, UT_String("Red"), UT_String("Main"));
    palette->AddColourIndex(flaPalette::CreateFlashKey(5, 1, true), 7, UT_String("Ink"), UT_String("Lines"));
    movie->SetProtect(true);
    return movie;
}

// One frame drawn entirely by hand-built records: a blue background and a
// red square of 100 pixels placed at (50, 50) on a 200 × 200 stage.
inline std::unique_ptr<flaMovie> flaDrawnSquareMovie()
{
    auto movie = std::make_unique<flaMovie>();
    movie->SetFrameSize(200, 200);
    movie->SetFrameRate(10);
    // Without this flag flaMovieBytes skips DumpPreloaderToBuffer.
    movie->SetPreloader(true);
    movie->CreateFrames(1);
    flaFrame* frame = movie->GetFrame(0);
    auto* background = new flaActionSetBackgroundColor;
    background->SetColor(0, 0, 255, 255);
    frame->PlaceNewActionInFrame(background);
    auto* square = new flaDefineShape;
    square->SetId(1);
    square->GetBoundingBox().SetBounds(0, 100, 0, 100);
    square->SetHasAltFillStyle(true);
    square->SetHasMove(true);
    square->SetMovePoint(0, 0);
    square->AddFillStyle(0)->SetColor(255, 0, 0);
    // Steps relative to the point before: (0, 0), (100, 0), (100, 100), (0, 100) and back. With y
    // pointing down this runs clockwise, so the inside lies to the right of each edge, the side
    // that fill style 1 covers in SWF.
    const float sides[4][2] = {{100, 0}, {0, 100}, {-100, 0}, {0, -100}};
    for (auto const& side : sides) {
        flaLine* line = square->AddLine();
        line->SetPoint(side[0], side[1]);
        // An axis-aligned edge in SWF stores one distance and a flag for its direction: {0, 100}
        // is vertical and sets it, {100, 0} is horizontal and does not.
        line->SetHasY(side[0] == 0);
    }
    frame->PlaceNewActionInFrame(square);
    auto* place = new flaActionPlaceObject2;
    place->SetHasId(true);
    place->SetId(1);
    place->SetLayer(1);
    place->GetCoordTransform() = {true, 50, 50};
    frame->PlaceNewActionInFrame(place);
    frame->PlaceNewActionInFrame(new flaActionShowFrame);
    return movie;
}

// Every hand-built record kind in the preloader's two frames: scripts with a
// constant pool, pushes and a branch, an edit text on a device font, a movie
// clip, placements and a removal.
inline std::unique_ptr<flaMovie> flaRecordsMovie()
{
    auto movie = std::make_unique<flaMovie>();
    movie->SetFrameSize(400, 300);
    movie->SetPreloader(true);
    movie->CreateFrames(2);
    flaFrame* first = movie->GetFrame(0);
    auto* font = new flaActionDefineFont2;
    font->SetId(10);
    font->SetName("_sans");
    font->SetIsBold(true);
    font->SetCodeOffset(2);
    first->PlaceNewActionInFrame(font);
    auto* text = new flaActionDefineEditText;
    text->SetId(11);
    text->GetBounds().SetBounds(0, 120, 0, 20);
    text->SetHasText(true);
    text->SetIsReadOnly(true);
    text->SetHasColor(true);
    text->GetRGBAColor() = {0, 0, 0, 255};
    text->SetHasFont(true);
    // Must equal the id given to the font above; the clip names this text by id 11 in the same
    // way, and the first frame places the clip by id 12.
    text->SetFontId(10);
    text->SetFontHeight(12);
    text->SetHasLayout(true);
    text->SetLayout(1, 2, 3, 4);
    text->SetVarName("progress");
    text->SetInitialText("0 %");
    first->PlaceNewActionInFrame(text);
    auto* clip = new flaDefineMovieClip;
    clip->SetId(12);
    // Matches the single ShowFrame among the clip's records; another one added there needs a
    // higher count.
    clip->SetFrameCount(1);
    auto* inClip = new flaActionPlaceObject2;
    inClip->SetHasId(true);
    inClip->SetId(11);
    clip->AddActionRecord(inClip);
    clip->AddActionRecord(new flaActionShowFrame);
    first->PlaceNewActionInFrame(clip);
    auto* place = new flaActionPlaceObject2;
    place->SetHasId(true);
    place->SetId(12);
    place->SetLayer(2);
    place->SetHasName(true);
    place->SetName("bar");
    place->GetCoordTransform() = {true, -30, 200};
    first->PlaceNewActionInFrame(place);
    auto* script = new flaActionDoAction;
    flaDictionaryEntryList pool{"bar", "_xscale"};
    script->DeclareDictionary(&pool);
    auto* target = new flaActionPushData;
    // Indexes into the pool: 0 is "bar", 1 is "_xscale". GetVariable turns the name into the clip
    // placed above under that name. The second push leaves "_xscale", 1.5 and 100 on the stack,
    // Multiply makes 150 of the last two, and SetAttribute stores it as bar's _xscale.
    target->LookUp(0);
    script->AddActionRecord(target);
    script->GetVariable();
    auto* values = new flaActionPushData;
    values->LookUp(1);
    values->PushDouble(1.5);
    values->PushInteger(100);
    script->AddActionRecord(values);
    script->Multiply();
    script->SetAttribute();
    script->Play();
    script->End();
    first->PlaceNewActionInFrame(script);
    first->PlaceNewActionInFrame(new flaActionShowFrame);
    flaFrame* second = movie->GetFrame(1);
    auto* loop = new flaActionDoAction;
    auto* condition = new flaActionPushData;
    condition->PushInteger(1);
    loop->AddActionRecord(condition);
    loop->Not();
    // The pushed 1 becomes 0 through Not, so the branch is not taken and the movie goes back to
    // frame 0. The offset counts bytes: a go-to-frame action takes 5 in SWF (code 1, length 2,
    // frame 2), so a taken branch would land on Play. An action added in between changes this
    // number.
    loop->BranchIfTrue(5);
    loop->GoToFrame(0);
    loop->Play();
    loop->End();
    second->PlaceNewActionInFrame(loop);
    // The 2 is the layer on which the first frame placed the clip, since this SWF tag carries a
    // depth and no id.
    second->PlaceNewActionInFrame(new flaActionRemoveObject2(2));
    second->PlaceNewActionInFrame(new flaActionShowFrame);
    return movie;
}

// A background colour that changes after the first frame, painted by the
// background shape.
inline std::unique_ptr<flaMovie> flaBackgroundMovie()
{
    auto movie = std::make_unique<flaMovie>();
    movie->SetFrameSize(100, 80);
    movie->CreateFrames(3);
    const unsigned char colours[3][3] = {{255, 255, 255}, {255, 0, 0}, {255, 255, 255}};
    for (int f = 0; f < 3; ++f)
        movie->GetFrame(f)->SetBackGroundColor(colours[f][0], colours[f][1], colours[f][2], 255);
    // A loop of its own, so the colours of all three frames are set before the first call.
    for (int f = 0; f < 3; ++f)
        movie->ForceBackgroundColour(f);
    return movie;
}
