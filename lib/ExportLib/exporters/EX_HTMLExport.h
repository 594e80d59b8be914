#pragma once
// The web page written beside an exported Flash or QuickTime movie: a fixed
// template embedding the movie with the browser plug-in of its kind, at
// 640 × 480. Names are escaped for HTML and narrowed to Latin-1 (the page's
// declared encoding), characters beyond it written as "?".

#include "PL_FileSpec.h"

#include <string>
#include <vector>

class EX_HTMLExport
{
public:
    EX_HTMLExport() = default;

    // True when the movie is a "swf" or "mov" file (a page was attempted);
    // any other extension writes nothing. The page is the movie's name with
    // "html" in the same folder.
    static bool DoExport(const PL_FileSpec& movieFile);
    bool GenerateHTMLForSWF(const PL_FileSpec& movieFile, const PL_FileSpec& htmlFile);
    bool GenerateHTMLForMOV(const PL_FileSpec& movieFile, const PL_FileSpec& htmlFile);
    // Replaces the file only once it is wholly written.
    bool WriteHTMLFile(const PL_FileSpec& htmlFile, const std::vector<std::string>& pieces);

    // Escaped for text and attribute values, in Latin-1.
    static std::string EscapeName(const UT_String& name);

private:
    std::vector<std::string> Page(const PL_FileSpec& movieFile, bool flash) const;
};
