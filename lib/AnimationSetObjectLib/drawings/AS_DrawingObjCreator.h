#pragma once
// What a drawing record asks of the element it belongs to: make an empty
// drawing object of the element's kind, and find, read, write and delete the
// drawing file of a name. The shared data of drawing elements answers it.

#include "AS_DopeSheetId.h"
#include "UT_String.h"

class AS_DopeSheetDrawingObj;
class GR_DrawingObj;

class AS_DrawingObjCreator
{
public:
    virtual ~AS_DrawingObjCreator() = default;

    // A new empty drawing object (owned by the caller).
    virtual GR_DrawingObj* Create() = 0;
    virtual bool FileExists(const UT_String& name) = 0;
    // Fills the drawing from the file of that name; failures arrive as DB_Exception.
    virtual void Load(GR_DrawingObj* drawing, const UT_String& name) = 0;
    // Writes the drawing into the file of that name through the save journal.
    // True when it was written; false, with the save failed through the error
    // log and the journal, when no file can be named so. A failure to write
    // arrives as an exception.
    virtual bool Save(GR_DrawingObj* drawing, const UT_String& name, const AS_DopeSheetId& scene) = 0;
    // The first part of every drawing name: the element's name.
    virtual UT_String GetDrawingBaseName() const = 0;
    // Schedules the file of that name for deletion with the save.
    virtual bool DeleteDrawingFiles(const UT_String& name) = 0;
    // A record of this creator took a new name suffix.
    virtual void SuffixChanged(const AS_DopeSheetDrawingObj&, const UT_String& /*before*/) {}
};
