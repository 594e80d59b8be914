#pragma once
// Library items of Flash movies are imported by the Flash library, which
// sits above this one: the program installs its import through
// UT_Link<DD_FlashImportHook> at start-up. Without one a Flash item is
// refused like any item that cannot be placed.

#include "UT_Link.h"

class CAnimationSetObj;
class CDopeSheetObj;
class UT_Command;
class UT_Progress;
class UT_String;

class DD_FlashImportHook
{
public:
    virtual ~DD_FlashImportHook() { UT_Link<DD_FlashImportHook>::Withdraw(this); }

    // New elements in the scene from the movie's bytes (the caller's);
    // false when none were made, the user told why. progress may be null.
    virtual bool Import(UT_String const& name, CDopeSheetObj& scene, char* bytes, unsigned size,
                        UT_Progress* progress) = 0;
    // The same as an undoable step, showing the progress of the import as
    // the installer chose (the program: a progress window): the removal of
    // what was imported, or null when nothing was.
    virtual UT_Command* ImportAsStep(char* bytes, int size, UT_String const& name, CDopeSheetObj& scene,
                                     CAnimationSetObj& project) = 0;
};
