/*
 * Fills two movie frames with a loading screen. The first frame carries a script that measures the
 * loaded share, then the definitions and placements of a bar, its outline and a text; the second
 * sends the player back to the first. Script and display meet through two names, "loaderBar" for
 * the clip whose width is set and "percentLoaded" for the variable the text shows, so each must be
 * spelled alike in the constant pool and in the display code. Characters are defined before the
 * placement that uses their id.
 */
#include "FL_Preloader.h"

#include "flaActionDeclareDictionary.h"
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

namespace {

constexpr unsigned char kBarGrey = 204;

// A rectangle outline drawn from (x, y) by -200, -8, +200, +8.
void AddBarEdges(flaDefineShape& shape)
{
    // The four steps add up to zero, so the outline closes where it began. From the bar's start
    // (200, 4) it runs to (0, 4), (0, -4), (200, -4) and back to (200, 4). SetHasY marks the two
    // vertical edges.
    flaLine* left = shape.AddLine();
    left->SetPoint(-200, 0);
    flaLine* up = shape.AddLine();
    up->SetPoint(0, -8);
    up->SetHasY(true);
    flaLine* right = shape.AddLine();
    right->SetPoint(200, 0);
    flaLine* down = shape.AddLine();
    down->SetPoint(0, 8);
    down->SetHasY(true);
}

// Starts a new push record at the end of the script. Records run in order, so a value needed after
// an action such as GetVariable must go into a fresh record; added to an earlier one, it would be
// pushed before that action ran.
flaActionPushData* Push(flaActionDoAction& script)
{
    auto* push = new flaActionPushData;
    script.AddActionRecord(push);
    return push;
}

// Writes the script as stack code: operands are pushed first and the action that takes them
// follows. LookUp(n) pushes entry n of the pool, so the order of the pool is part of the script.
// With 50 of 200 bytes loaded, PERCENT is 0.25, the text reads "Loading 25%" and the bar is 50
// wide.
flaActionDoAction* LoadingScript()
{
    auto* script = new flaActionDoAction;
    // The constant pool: C0 to C11.
    flaDictionaryEntryList const pool{"LOADED",        "getBytesLoaded", "TOTAL", "getBytesTotal", "PERCENT",
                                      "percentLoaded", "Loading ",       "Math",  "round",         "%",
                                      "loaderBar",     "_width"};
    script->DeclareDictionary(&pool);
    // LOADED = getBytesLoaded()
    flaActionPushData* p = Push(*script);
    // The variable's name goes to the bottom of the stack and waits there for SetVariable; above
    // it lie the argument count, 0, and the function name that CallFunction takes.
    p->LookUp(0);
    p->PushDouble(0.0);
    p->LookUp(1);
    script->CallFunction();
    script->SetVariable();
    // TOTAL = getBytesTotal()
    p = Push(*script);
    p->LookUp(2);
    p->PushDouble(0.0);
    p->LookUp(3);
    script->CallFunction();
    script->SetVariable();
    // PERCENT = LOADED / TOTAL
    p = Push(*script);
    p->LookUp(4);
    p->LookUp(0);
    script->GetVariable();
    Push(*script)->LookUp(2);
    script->GetVariable();
    script->Divide();
    script->SetVariable();
    // percentLoaded = "Loading " + Math.round(PERCENT * 100) + "%"
    p = Push(*script);
    p->LookUp(5);
    p->LookUp(6);
    p->LookUp(4);
    script->GetVariable();
    Push(*script)->PushInteger(100);
    script->Multiply();
    p = Push(*script);
    // The product is already on the stack as the argument; the count 1, the Math object and the
    // method name go on top of it for CallMethod.
    p->PushInteger(1);
    p->LookUp(7);
    script->GetVariable();
    Push(*script)->LookUp(8);
    script->CallMethod();
    script->TypedAdd();
    Push(*script)->LookUp(9);
    script->TypedAdd();
    script->SetVariable();
    // loaderBar._width = PERCENT * 200
    Push(*script)->LookUp(10);
    script->GetVariable();
    p = Push(*script);
    p->LookUp(11);
    p->LookUp(4);
    script->GetVariable();
    Push(*script)->PushInteger(200);
    script->Multiply();
    script->SetAttribute();
    // When everything is loaded, go to frame 2 and play.
    Push(*script)->LookUp(0);
    script->GetVariable();
    Push(*script)->LookUp(2);
    script->GetVariable();
    script->TypedEquals();
    // The test is inverted so that the branch is taken while bytes are still missing.
    script->Not();
    // The 6 is the encoded length of the two records skipped, five bytes for the frame jump and
    // one for play. A record added between them needs a new distance.
    script->BranchIfTrue(6);
    // Frames count from 0, so 2 is the first frame behind the two built here; it must agree with
    // kPreloaderFrameCount.
    script->GoToFrame(2);
    script->Play();
    script->End();
    return script;
}

} // namespace

void FL_BuildPreloader(flaMovie& movie)
{
    movie.SetPreloader(true);
    movie.CreateFrames(2);
    flaFrame* first = movie.GetFrame(0);
    flaFrame* second = movie.GetFrame(1);

    auto* background = new flaActionSetBackgroundColor;
    background->SetColor(255, 255, 255, 255);
    first->PlaceNewActionInFrame(background);
    first->PlaceNewActionInFrame(LoadingScript());

    // The bar: a filled 200 by 8 rectangle, in a clip named "loaderBar".
    int const barId = movie.GetNewCharacterId();
    auto* bar = new flaDefineShape;
    bar->SetId(barId);
    bar->GetBoundingBox().SetBounds(0, 200, -4, 4);
    bar->AddFillStyle(0)->SetColor(kBarGrey, kBarGrey, kBarGrey);
    bar->SetHasAltFillStyle(true);
    bar->SetHasMove(true);
    bar->SetMovePoint(200, 4);
    AddBarEdges(*bar);
    first->PlaceNewActionInFrame(bar);

    int const clipId = movie.GetNewCharacterId();
    // The shape is wrapped in a clip because a script can name and resize a clip, but not a bare
    // shape.
    auto* clip = new flaDefineMovieClip;
    clip->SetId(clipId);
    clip->SetFrameCount(1);
    auto* inClip = new flaActionPlaceObject2;
    inClip->SetHasId(true);
    inClip->SetId(barId);
    inClip->SetLayer(1);
    inClip->GetCoordTransform() = {true, 0, 0};
    clip->AddActionRecord(inClip);
    clip->AddActionRecord(new flaActionShowFrame);
    first->PlaceNewActionInFrame(clip);

    auto* placeBar = new flaActionPlaceObject2;
    placeBar->SetHasId(true);
    placeBar->SetId(clipId);
    placeBar->SetLayer(1);
    placeBar->SetHasName(true);
    placeBar->SetName("loaderBar");
    // The shape starts at x 0 of the clip, so a change of _width keeps the left edge at 199 and
    // moves the right one. At full width the bar covers 199 to 399 by 226 to 234, the rectangle
    // the outline draws.
    placeBar->GetCoordTransform() = {true, 199, 230};
    first->PlaceNewActionInFrame(placeBar);

    // Its outline.
    int const outlineId = movie.GetNewCharacterId();
    auto* outline = new flaDefineShape;
    outline->SetId(outlineId);
    outline->GetBoundingBox().SetBounds(199, 400, 225, 235);
    flaLineStyle* wide = outline->AddLineStyle();
    wide->SetWidth(2);
    wide->SetColor(kBarGrey, kBarGrey, kBarGrey);
    flaLineStyle* thin = outline->AddLineStyle();
    thin->SetWidth(1);
    thin->SetColor(kBarGrey, kBarGrey, kBarGrey);
    outline->SetHasLineStyle(true);
    outline->SetHasMove(true);
    outline->SetMovePoint(399, 234);
    AddBarEdges(*outline);
    first->PlaceNewActionInFrame(outline);
    auto* placeOutline = new flaActionPlaceObject2;
    placeOutline->SetHasId(true);
    placeOutline->SetId(outlineId);
    placeOutline->SetLayer(3);
    placeOutline->GetCoordTransform() = {true, 0, 0};
    first->PlaceNewActionInFrame(placeOutline);

    // The percentage, on a device font.
    int const fontId = movie.GetNewCharacterId();
    auto* font = new flaActionDefineFont2;
    font->SetId(fontId);
    font->SetHasWideCodes(true);
    font->SetIsBold(true);
    font->SetLanguage(1);
    font->SetCodeOffset(2);
    font->SetName("Verdana");
    first->PlaceNewActionInFrame(font);
    int const textId = movie.GetNewCharacterId();
    auto* text = new flaActionDefineEditText;
    text->SetId(textId);
    text->SetHasText(true);
    text->GetBounds().SetBounds(-2, 107, -2, 19);
    text->SetIsReadOnly(true);
    text->SetHasColor(true);
    text->SetHasFont(true);
    text->SetHasLayout(true);
    text->SetFontId(fontId);
    text->SetFontHeight(10);
    text->SetAlignment(2);
    text->GetRGBAColor() = {kBarGrey, kBarGrey, kBarGrey, 255};
    // Binds the field to the script's variable; each new value of percentLoaded replaces the
    // initial text.
    text->SetVarName("percentLoaded");
    text->SetInitialText("Loading 0 %");
    first->PlaceNewActionInFrame(text);
    auto* placeText = new flaActionPlaceObject2;
    placeText->SetHasId(true);
    placeText->SetId(textId);
    placeText->SetLayer(4);
    placeText->GetCoordTransform() = {true, 244, 207};
    first->PlaceNewActionInFrame(placeText);

    first->PlaceNewActionInFrame(new flaActionShowFrame);
    // These come after the frame is shown, so they take effect with the next one. They free the
    // layers used above, 1, 3 and 4; a further object placed in the first frame needs its removal
    // here too.
    first->PlaceNewActionInFrame(new flaActionRemoveObject2(1));
    first->PlaceNewActionInFrame(new flaActionRemoveObject2(3));
    first->PlaceNewActionInFrame(new flaActionRemoveObject2(4));

    // Back to frame 0 until everything is loaded.
    auto* loop = new flaActionDoAction;
    loop->GoToFrame(0);
    loop->Play();
    loop->End();
    second->PlaceNewActionInFrame(loop);
    second->PlaceNewActionInFrame(new flaActionShowFrame);
}
