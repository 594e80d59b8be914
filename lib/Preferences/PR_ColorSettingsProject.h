#pragma once
// What the user colour settings ask of the project they belong to: its
// project link (the current scene keys every element) and the elements of its
// scenes. The project lives in a library above this one and answers through
// this interface; elements are handed through as opaque references.

#include "DB_ProjectLink.h"

class AS_DopeSheetLevelObj;

class PR_ColorSettingsProject : public DB_ProjectLink
{
public:
    // Whether that scene exists and still holds an element of that id.
    virtual bool HasColorSettingsLevel(const AS_DopeSheetId& scene, int levelId) const = 0;
    virtual int GetColorSettingsLevelId(const AS_DopeSheetLevelObj& level) const = 0;
    // The element's kind (0 vector drawing ... 8 parameter group).
    virtual int GetColorSettingsLevelType(const AS_DopeSheetLevelObj& level) const = 0;
};
