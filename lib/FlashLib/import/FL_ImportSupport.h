#pragma once
// The pieces around a Flash import: the file filter, the message sink that
// gathers what an import says and shows it once, and the import's undo
// record.

#include "AS_DopeSheetId.h"
#include "AS_LevelIds.h"
#include "CM_ColorId_t.h"
#include "GUT_CommandContext.h"
#include "UT_Command.h"
#include "UT_MessageHandler.h"
#include "UT_String.h"

#include <map>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

class CAnimationSetObj;
class CDopeSheetObj;
class CM_PaletteList;

class FL_FlashUtil
{
public:
    // "swf" exactly.
    static bool IsFormatSupported(const UT_String& extension);
    // "Flash" to {"swf"}; the map is emptied first.
    static bool GetFlashFilter(std::map<std::string, std::set<std::string>>& filter);
    // A file dialog's filter: the movies, then all files.
    static void GetFlashFilter(UT_String& filter);
};

// Collects each distinct text once; a question is answered 0 at once. What
// was collected is shown as one warning when the sink goes.
class FLImport_MessageHandler : public UT_MessageHandler
{
public:
    FLImport_MessageHandler() = default;
    ~FLImport_MessageHandler() override;
    FLImport_MessageHandler(const FLImport_MessageHandler&) = delete;
    FLImport_MessageHandler& operator=(const FLImport_MessageHandler&) = delete;

    int HandleMessage(MessageType type, const UT_String& title, const UT_String& text,
                      const UT_String& button1, const UT_String& button2, const UT_String& button3) override;
    // Appends every text and a line feed; whether the output is not empty.
    bool GetMessages(UT_String& output) const;

private:
    std::vector<UT_String> m_texts;
};

// A movie that asks for more elements than a scene may hold: a scene past
// its limits could not be read again, so the import stops before it makes
// one element too many, with a text saying why.
class FL_ImportLimit : public std::runtime_error
{
public:
    explicit FL_ImportLimit(const UT_String& text) : std::runtime_error(text.utf8()), m_text(text) {}
    const UT_String& GetText() const { return m_text; }

    // Throws unless the scene has room for that many more elements.
    static void EnsureRoom(const CDopeSheetObj& scene, int elements);
    // Throws unless a scene already holding that many sound elements may hold one more.
    static void EnsureSoundRoom(int sounds);

private:
    UT_String m_text;
};

class FL_UndoImport : public UT_Command
{
public:
    // Removes the elements, the colours added to palettes that were there
    // before, and the palettes the import made.
    FL_UndoImport(CAnimationSetObj& project, const AS_DopeSheetId& scene,
                  const std::vector<DopeSheetLevelId>& levels, CM_PaletteList& palettes,
                  const std::vector<CM_ColorId_t>& createdPalettes,
                  const std::vector<CM_ColorId_t>& addedColours);
    // Takes the command over.
    FL_UndoImport(UT_Command* inner, const GUT_CommandContext& context);

    UT_Command* Execute() override;
    unsigned int GetSize() override;
    void RestoreContext() override { m_context.Restore(); }

private:
    std::unique_ptr<UT_Command> m_inner;
    GUT_CommandContext m_context;
};
