/*
 * Builds a page as a list of Latin-1 lines and saves it next to the movie. DoExport derives the
 * page's path from the movie's and picks the kind by extension; the two Generate methods pass the
 * lines from Page to WriteHTMLFile, which treats them as one run of bytes. No state is kept
 * between calls, so a bare instance is enough. A failed write shows on standard output and in the
 * Generate methods' result, which DoExport does not pass on.
 */
#include "EX_HTMLExport.h"

#include <QSaveFile>

#include <cstring>

#include <cstdio>

namespace {

const char* const kHtmlXhtmlNamespace = "http://www.w3.org/1999/xhtml";
const char* const kHtmlQuickTimeCab = "http://www.apple.com/qtactivex/qtplugin.cab";
const char* const kHtmlQuickTimeDownload = "http://www.apple.com/quicktime/download/";
const char* const kHtmlFlashCab =
    "http://download.macromedia.com/pub/shockwave/cabs/flash/swflash.cab#version=8,0,0,0";
const char* const kHtmlFlashDownload = "http://www.macromedia.com/go/getflashplayer";
const char* const kHtmlSite = "https://www.celvane.org/";

} // namespace

// Works on UTF-16 units, each giving one byte or one entity: the ampersand in A&B becomes its
// five-character entity, é the single byte E9, and a character from U+0100 up a "?". Both quote
// marks are escaped too, so the result fits an attribute quoted either way.
std::string EX_HTMLExport::EscapeName(const UT_String& name)
{
    std::string out;
    for (const QChar c : name.ToQString()) {
        switch (c.unicode()) {
        case '&':
            out += "&amp;";
            break;
        case '<':
            out += "&lt;";
            break;
        case '>':
            out += "&gt;";
            break;
        case '"':
            out += "&quot;";
            break;
        case '\'':
            out += "&#39;";
            break;
        default:
            if (c.isHighSurrogate())
                break; // its low half writes the one "?"
            out += c.unicode() < 0x100 && !c.isLowSurrogate() ? static_cast<char>(c.unicode()) : '?';
        }
    }
    return out;
}

std::vector<std::string> EX_HTMLExport::Page(const PL_FileSpec& movieFile, bool flash) const
{
    // The name with its extension goes into the movie links without a folder, so the page finds
    // the movie only while both lie in the same folder. The name without extension is the title.
    const std::string n = EscapeName(movieFile.GetName(true));
    const std::string t = EscapeName(movieFile.GetName(false));
    // The same for both kinds of movie; the size chosen for the export does not reach the page.
    const std::string size = "width=\"640\" height=\"480\"";
    std::vector<std::string> lines = {
        std::string("<html xmlns=\"") + kHtmlXhtmlNamespace + "\" xml:lang=\"en\" lang=\"en\">",
        "<head>",
        "<meta http-equiv=\"Content-Type\" content=\"text/html; charset=iso-8859-1\" />",
        "<title>" + t + "</title>",
        "<style type=\"text/css\">",
        "<!--",
        ".style1 {",
        "\tfont-family: Verdana, Arial, Helvetica, sans-serif;",
        "\tfont-size: 10px;",
        "}",
        ".style2 {color: #CC6633}",
        "-->",
        "</style>",
        "</head>",
        "<body bgcolor=\"#ffffff\">",
        "   <table border='0' cellpadding='0' align=\"left\">",
        "      <tr><td>",
        "         <hr align=\"left\" color=\"#666666\"><br>",
        "      </td></tr>",
        "      <tr><td>",
    };
    // Either branch names the movie in the object's parameter and again in the nested embed, for
    // browsers that know only one of the two elements.
    if (flash) {
        lines.insert(
            lines.end(),
            {
                "         <object classid=\"clsid:d27cdb6e-ae6d-11cf-96b8-444553540000\"",
                std::string("                 codebase=\"") + kHtmlFlashCab + "\"",
                "                 " + size + " id=\"" + n + " \" align=\"middle\">",
                "             <param name=\"allowScriptAccess\" value=\"sameDomain\" />",
                "             <param name=\"movie\" value=\"" + n + "\" />",
                "             <param name=\"quality\" value=\"high\" />",
                "             <param name=\"bgcolor\" value=\"#ffffff\" />",
                "          <embed src=\"" + n + "\" quality=\"high\" bgcolor=\"#ffffff\"",
                "                 " + size + " name=\"" + n + "\" align=\"middle\"",
                "                 allowScriptAccess=\"sameDomain\" type=\"application/x-shockwave-flash\"",
                std::string("                 pluginspage=\"") + kHtmlFlashDownload + "\" />",
                "          </embed>",
                "         </object>",
            });
    } else {
        lines.insert(lines.end(),
                     {
                         "         <object classid='clsid:02BF25D5-8C17-4B23-BC80-D3488ABDDC6B'",
                         "                 " + size,
                         std::string("                 codebase='") + kHtmlQuickTimeCab + "'>",
                         "            <param name='src' value=\"" + n + "\">",
                         "            <param name='autoplay' value=\"true\">",
                         "            <param name='controller' value=\"true\">",
                         "            <param name='loop' value=\"true\">",
                         "            <embed src=\"" + n + "\"",
                         "                   " + size + " autoplay=\"true\" ",
                         "                   controller=\"true\" loop=\"true\"",
                         std::string("                   pluginspage='") + kHtmlQuickTimeDownload + "'>",
                         "            </embed>",
                         "         </object>",
                     });
    }
    lines.insert(lines.end(),
                 {
                     "      </td></tr>",
                     "      <tr><td>",
                     "         <br><hr align=\"left\" color=\"#666666\">",
                     "      </td></tr>",
                     "      <tr><td>",
                     std::string("         <br><p class=\"style1 style2\">Generated by <a href=\"") +
                         kHtmlSite + "\">Celvane</a></p>",
                     "      </td></tr>",
                     "   </table>",
                     "</body>",
                     "</html>",
                 });
    // Each entry gets its newline here, since WriteHTMLFile puts nothing between the pieces.
    for (std::string& line : lines)
        line += '\n';
    return lines;
}

bool EX_HTMLExport::DoExport(const PL_FileSpec& movieFile)
{
    PL_FileSpec html(movieFile);
    // Up works on the copy, so movieFile keeps its name. A nonzero result ends the export before
    // anything is written.
    if (html.Up() != 0)
        return false;
    const UT_String extension = movieFile.GetExtension();
    const bool flash = extension == UT_String("swf");
    if (!flash && extension != UT_String("mov"))
        return false;
    // For clip.mov this gives clip.html in the movie's folder. A clip.swf beside it leads to the
    // same page name, so the page of the later export takes the place of the earlier one.
    html =
        PL_FileSpec(UT_String(html.GetFilePath().ToQString() + "/" + movieFile.GetName(false).ToQString()));
    html.AddExtension(UT_String("html"));
    EX_HTMLExport page;
    if (flash)
        page.GenerateHTMLForSWF(movieFile, html);
    else
        page.GenerateHTMLForMOV(movieFile, html);
    return true;
}

bool EX_HTMLExport::GenerateHTMLForSWF(const PL_FileSpec& movieFile, const PL_FileSpec& htmlFile)
{
    return WriteHTMLFile(htmlFile, Page(movieFile, true));
}

bool EX_HTMLExport::GenerateHTMLForMOV(const PL_FileSpec& movieFile, const PL_FileSpec& htmlFile)
{
    return WriteHTMLFile(htmlFile, Page(movieFile, false));
}

bool EX_HTMLExport::WriteHTMLFile(const PL_FileSpec& htmlFile, const std::vector<std::string>& pieces)
{
    // A page that is there already as it would be written is left alone:
    // writing it again waits for the disk, as a safe save does.
    QFile existing(htmlFile.GetFilePath().ToQString());
    std::size_t size = 0;
    for (const std::string& piece : pieces)
        size += piece.size();
    // The sizes are compared first, so a page of another length is not read at all. A missing file
    // has size 0, which the lines from Page never add up to.
    if (existing.size() == static_cast<qint64>(size) && existing.open(QIODevice::ReadOnly)) {
        const QByteArray there = existing.readAll();
        existing.close();
        std::size_t at = 0;
        bool same = there.size() == static_cast<qsizetype>(size);
        for (const std::string& piece : pieces) {
            // The test of same has to stand before memcmp: after a short read the comparison would
            // otherwise run past the end of the bytes read.
            same = same && std::memcmp(there.constData() + at, piece.data(), piece.size()) == 0;
            at += piece.size();
        }
        if (same)
            return true;
    }
    // QSaveFile collects the bytes in a temporary file, and commit renames it over the old page.
    // Neither open uses text mode, so a newline stays one byte on each platform and the size
    // comparison above holds.
    QSaveFile file(htmlFile.GetFilePath().ToQString());
    bool written = file.open(QIODevice::WriteOnly);
    for (const std::string& piece : pieces)
        written = written && file.write(piece.data(), static_cast<qint64>(piece.size())) ==
                                 static_cast<qint64>(piece.size());
    // commit is reached only when each piece was written whole; otherwise the temporary file is
    // dropped on return and the earlier page stays. The message is the same for a failed open,
    // write or commit.
    if (!written || !file.commit()) {
        std::printf("[HTMLExport] Error: Cannot open file for write: %s\n", htmlFile.GetUTF8Path().c_str());
        return false;
    }
    return true;
}
