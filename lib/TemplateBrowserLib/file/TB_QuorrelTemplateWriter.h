#pragma once
// Writes a whole template file into the store: signature, version text,
// copyright, artist name, then the two lists as typed objects (not owned).

#include "UT_String.h"

#include <string>

class CPersistentStore;
class DD_DragLevelDescriptorList;
class DD_DragLevelList;

class TB_QuorrelTemplateWriter
{
public:
    TB_QuorrelTemplateWriter(CPersistentStore& store, const std::string& signature,
                             const UT_String& copyright, const UT_String& artistName,
                             const std::string& version, const DD_DragLevelDescriptorList* descriptors,
                             const DD_DragLevelList* levels);

    static void SaveHeader(CPersistentStore& store, const std::string& signature, const std::string& version,
                           const UT_String& copyright, const UT_String& artistName);
    static void SaveBody(CPersistentStore& store, const DD_DragLevelDescriptorList* descriptors,
                         const DD_DragLevelList* levels);
};
