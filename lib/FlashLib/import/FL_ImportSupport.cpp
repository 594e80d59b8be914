/*
 * Guards and bookkeeping around a Flash import. The limit checks throw FL_ImportLimit before an
 * element or sound too many is made, the message handler gathers texts while the import runs and
 * shows them from its destructor, and FL_UndoImport wraps the commands that take the import's
 * results away again. Executing that record gives back another of its kind, so undo and redo can
 * alternate.
 */
#include "FL_ImportSupport.h"

#include "CDopeSheetObj.h"
#include "CM_Palette.h"
#include "CM_PaletteList.h"
#include "CUI_RemoveColorCommand.h"
#include "CUI_RemovePaletteCommand.h"
#include "DC_RemoveLevelCommand.h"
#include "UT_ComplexCommand.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <algorithm>

bool FL_FlashUtil::IsFormatSupported(const UT_String& extension)
{
    return extension == UT_String("swf");
}

bool FL_FlashUtil::GetFlashFilter(std::map<std::string, std::set<std::string>>& filter)
{
    filter.clear();
    filter["Flash"].insert("swf");
    return true;
}

void FL_FlashUtil::GetFlashFilter(UT_String& filter)
{
    filter = UT_String("Flash (*.swf);;") + UT_LoadString(UT_String("IDS_IM_ALL_FILES"), "IM_Strings") +
             UT_String(" (*)");
}

// A scene filled exactly to kMaxElements still passes. The sum is taken in long long so that a
// huge element count cannot overflow int and slip under the limit.
void FL_ImportLimit::EnsureRoom(const CDopeSheetObj& scene, int elements)
{
    if (static_cast<long long>(scene.GetLiveLevelCount()) + elements > CDopeSheetObj::kMaxElements)
        throw FL_ImportLimit(
            UT_FormatMessage(UT_LoadString(UT_String("IDS_FL_TOO_MANY_ELEMENTS"), "FL_ImportStrings"),
                             CDopeSheetObj::kMaxElements));
}

// Here the count is of sounds already present, so reaching the limit is enough to throw:
// kMaxSounds - 1 passes, kMaxSounds does not.
void FL_ImportLimit::EnsureSoundRoom(int sounds)
{
    if (sounds >= CDopeSheetObj::kMaxSounds)
        throw FL_ImportLimit(
            UT_FormatMessage(UT_LoadString(UT_String("IDS_FL_TOO_MANY_SOUNDS"), "FL_ImportStrings"),
                             CDopeSheetObj::kMaxSounds));
}

FLImport_MessageHandler::~FLImport_MessageHandler()
{
    UT_String all;
    if (GetMessages(all))
        UT_WarningMessage(all);
}

// A text for the first button marks a question; a plain note is stored and answered 1. Only the
// text decides what counts as a duplicate, not the title or type.
int FLImport_MessageHandler::HandleMessage(MessageType, const UT_String&, const UT_String& text,
                                           const UT_String& button1, const UT_String&, const UT_String&)
{
    if (!button1.empty())
        return 0;
    if (std::find(m_texts.begin(), m_texts.end(), text) == m_texts.end())
        m_texts.push_back(text);
    return 1;
}

bool FLImport_MessageHandler::GetMessages(UT_String& output) const
{
    for (const UT_String& text : m_texts)
        output += text + u'\n';
    return !output.empty();
}

FL_UndoImport::FL_UndoImport(CAnimationSetObj& project, const AS_DopeSheetId& scene,
                             const std::vector<DopeSheetLevelId>& levels, CM_PaletteList& palettes,
                             const std::vector<CM_ColorId_t>& createdPalettes,
                             const std::vector<CM_ColorId_t>& addedColours)
    : m_context(scene)
{
    auto* removeLevels = new DC_RemoveLevelCommand(&project, true, scene, levels);
    if (createdPalettes.empty() && addedColours.empty()) {
        m_inner.reset(removeLevels);
        return;
    }
    auto* all = new UT_ComplexCommand;
    m_inner.reset(all);
    for (const CM_ColorId_t& palette : createdPalettes)
        all->AddCommand(new CUI_RemovePaletteCommand(&palettes, palette, false, scene));
    // Each colour's palette is looked up now, not at undo time, so this must be built once the
    // colours are in place. A colour found in no palette gets no command.
    for (const CM_ColorId_t& colour : addedColours) {
        CM_Palette* holder = nullptr;
        int position = 0;
        if (palettes.WhereIsColor(colour, holder, position) && holder)
            all->AddCommand(new CUI_RemoveColorCommand(&palettes, holder->GetId(), colour, scene, true));
    }
    all->AddCommand(removeLevels);
}

FL_UndoImport::FL_UndoImport(UT_Command* inner, const GUT_CommandContext& context)
    : m_inner(inner), m_context(context)
{
}

UT_Command* FL_UndoImport::Execute()
{
    if (!m_inner)
        return nullptr;
    UT_Command* reverse = m_inner->Execute();
    return reverse ? new FL_UndoImport(reverse, m_context) : nullptr;
}

unsigned int FL_UndoImport::GetSize()
{
    return m_inner ? m_inner->GetSize() : 0;
}
