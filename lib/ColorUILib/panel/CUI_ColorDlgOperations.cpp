// The user operations behind the colour panel's action slots. Each changes
// the model itself and pushes the command that reverts it: commands that
// must keep the state before a change are built first, those reverting an
// addition after it.

#include "CM_Color.h"
#include "CM_CorrectedColor.h"
#include "CM_PaletteFileReader.h"
#include "CM_PaletteFileWriter.h"
#include "CM_PaletteList.h"
#include "CM_SingleVersionColor.h"
#include "CM_Texture.h"
#include "CM_TintBlendFunc.h"
#include "CM_TintOffsetFunc.h"
#include "CPenStyle.h"
#include "CUI_AddColorCommand.h"
#include "CUI_AddCorrectionColorCommand.h"
#include "CUI_AddPaletteCommand.h"
#include "CUI_ClonePaletteCommand.h"
#include "CUI_ColorDlg.h"
#include "CUI_ColorDlgShell.h"
#include "CUI_ColorListBox.h"
#include "CUI_ColorPickerCtrl.h"
#include "CUI_CurrentScene.h"
#include "CUI_EditColorCommand.h"
#include "CUI_ImportPaletteCommand.h"
#include "CUI_RemoveColorCommand.h"
#include "CUI_RemovePaletteCommand.h"
#include "CUI_RenameFlavourCommand.h"
#include "CUI_RenamePaletteCommand.h"
#include "CUI_TintPaletteCommand.h"
#include "GR_PenStyleObservable.h"
#include "GUT_ActionComboBox.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"
#include "signalBlockerHelper.h"

#include <QListWidget>

#include <algorithm>
#include <memory>

namespace {

// Looks the id up in the table "CUI_Strings"; an id passed through here has to exist there.
UT_String CuiString(const char* id)
{
    return UT_LoadString(UT_String(id), "CUI_Strings");
}

// The string behind the id is a format that receives the number. Callers pass one of the panel's
// counters, so that successive new entries get different names.
UT_String Numbered(const char* id, int number)
{
    return UT_FormatMessage(CuiString(id), number);
}

// A palette entry seen through the palette list for the current scene.
CM_StylizedColor Shown(const CM_PaletteList* list, const CM_ColorId_t& id)
{
    // Without a list the result holds a null m_color and a default style id. Callers therefore
    // test m_color alone: once it is non-null, m_paletteList is known to be set as well.
    return list ? list->GetRealColor(CUI_CurrentScene(), id) : CM_StylizedColor(nullptr, CM_StyleId());
}

// Gives the value of the palette's first style to every style.
void SpreadFirstStyle(CM_BaseColorObj& entry, const CM_Palette& palette, const CM_StyleId& first)
{
    // A new entry is built with a value for one style, while a palette may hold several. With
    // styles A, B and C and a value for A, the loop copies A's value to B and C, so the entry has
    // a value whichever style a scene shows.
    for (const CM_StyleId& style : palette.GetStyleIds())
        entry.DuplicateStyle(first, style);
}

} // namespace

// ---- Colours ----

void CUI_ColorDlg::AddColorData(CM_BaseColorObj* colour)
{
    // Needs a current palette: the add operations check for one or have just created it. The entry
    // comes from new and is not deleted here or by the callers once the palette has it. The id is
    // stored before SetCurSel, so that the selection moves to the new entry.
    m_curColorId = colour->m_id;
    CurrentPalette()->AddColor(colour);
    if (colorListBox)
        colorListBox->Add(colour);
    SetCurSel(true);
}

// The new entry starts as a copy of the current colour if that is a plain colour. With nothing
// current, or with a texture, it starts as an opaque mid grey. Both branches pass a default
// CM_ColorId_t, so the copy does not take over the id of its source.
void CUI_ColorDlg::OnAddColor()
{
    CM_Palette* palette = CurrentPalette();
    if (!palette)
        return;
    const CM_StylizedColor current = Shown(m_paletteList, m_curColorId);
    // The counter moves on after use: at 3 this name gets 3 and the next one gets 4.
    const UT_String name = Numbered("IDS_CUI_NEW_COLOR", m_colorCounter++);
    CM_Color* colour = nullptr;
    // The kind has to be tested before the cast, because the current entry may be a texture behind
    // the same base pointer.
    if (current.m_color && current.m_color->GetKindOfColor() == CM_BaseColorObj::kColor) {
        const auto* source = static_cast<const CM_Color*>(current.m_color);
        colour =
            new CM_Color(palette->GetCurrentStyleId(), name, source->GetColorType(), CM_ColorId_t(), false);
        colour->CopyValues(*source);
    } else {
        // The colour is constructed for the first style only. Its single marker at 0.0 gives that
        // style a value, and SpreadFirstStyle then fills the others.
        const CM_StyleId first = palette->GetStyleFromNdx(0);
        colour = new CM_Color(first, name, CM_Color::kSolid, CM_ColorId_t(), false);
        colour->AddColorMarker(first, CM_GradientData(0.0, CM_Rgba(128, 128, 128, 255), 0));
        SpreadFirstStyle(*colour, *palette, first);
    }
    AddColorData(colour);
    PushUndo(
        new CUI_RemoveColorCommand(m_paletteList, m_curPaletteId, colour->m_id, CUI_CurrentScene(), true),
        "IDS_CUI_ADD_COLOR");
    NotifyPicker();
    NotifyPenStyle(true);
    OnUpdateButtonUI();
}

void CUI_ColorDlg::OnAddTexture()
{
    // The image system has to be running before the import filter is asked for and before textures
    // are built, so a failed start ends the operation before a dialog opens.
    CM_Palette* palette = CurrentPalette();
    if (!palette || !m_shell->InitializeImages())
        return;
    PL_FileSpec pictures;
    pictures.InitUserPicturesFolder();
    const std::vector<PL_FileSpec> files =
        m_shell->GetOpenFileNames(true, pictures, m_shell->GetImageFilter(), "TextureImport");
    if (files.empty())
        return;
    const CM_StyleId first = palette->GetStyleFromNdx(0);
    // Each file becomes an entry with its own undo command, so three files push three commands.
    // The last file stays current, and the picker and pen style are notified once, after the loop.
    for (const PL_FileSpec& file : files) {
        auto* texture = new CM_Texture(first, CuiString("IDS_CUI_TEXTURE"), file, true);
        SpreadFirstStyle(*texture, *palette, first);
        AddColorData(texture);
        PushUndo(new CUI_RemoveColorCommand(m_paletteList, m_curPaletteId, texture->m_id, CUI_CurrentScene(),
                                            true),
                 "IDS_CUI_ADD_TEXTURE");
    }
    NotifyPicker();
    NotifyPenStyle(true);
    OnUpdateButtonUI();
}

void CUI_ColorDlg::OnRemoveColor()
{
    // The early exits still refresh the buttons, so that they match the state that blocked the
    // removal.
    CM_Palette* palette = CurrentPalette();
    if (!palette || !CanRemoveColor()) {
        OnUpdateButtonUI();
        return;
    }
    const int index = colorListBox->currentRow();
    CM_BaseColorObj* entry = palette->GetColor(colorListBox->GetColorID(index));
    if (!entry) {
        OnUpdateButtonUI();
        return;
    }
    // The removals below work by m_curColorId, so it is first brought in line with the row taken
    // from the list box.
    m_curColorId = entry->m_id;
    const AS_DopeSheetId scene = CUI_CurrentScene();
    if (entry->GetKindOfColor() == CM_BaseColorObj::kColor) {
        // The colour goes with the corrected colours made from it, in one step.
        auto* colour = static_cast<CM_Color*>(entry);
        if (m_undoManager)
            m_undoManager->OpenUndoMark();
        // A copy of the map, so that removing the corrected colours cannot disturb the iteration.
        // Ids the palette no longer knows are skipped.
        const CM_Color::CorrectionMap corrections = colour->GetCorrections();
        for (const auto& [key, correctedId] : corrections) {
            if (const CM_BaseColorObj* corrected = palette->GetColor(correctedId)) {
                // The command takes the corrected colour by pointer, so it has to be built while
                // the palette still holds that colour.
                PushUndo(
                    new CUI_AddCorrectionColorCommand(m_paletteList, m_curPaletteId, corrected, scene, true),
                    "IDS_CUI_DELETE_COLOR");
                palette->RemoveColor(correctedId);
            }
        }
        // Emptied before the next command is built, so the entry handed to that command no longer
        // refers to corrected colours that have just been removed.
        colour->GetCorrections().clear();
        PushUndo(new CUI_AddColorCommand(m_paletteList, m_curPaletteId, entry, scene, true),
                 "IDS_CUI_DELETE_COLOR");
        palette->RemoveColor(m_curColorId);
        if (m_undoManager)
            m_undoManager->CloseUndoMark(CuiString("IDS_CUI_DELETE_COLOR"));
    } else {
        PushUndo(new CUI_AddColorCommand(m_paletteList, m_curPaletteId, entry, scene, true),
                 "IDS_CUI_DELETE_COLOR");
        palette->RemoveColor(m_curColorId);
    }
    {
        // Taking out the current row makes QListWidget report a new current row. The signals stay
        // blocked for this scope only, because m_curColorId still names the removed entry; the
        // selection is set explicitly below.
        const signalBlockerHelper<QListWidget> blocker(colorListBox);
        colorListBox->RemoveItem(index);
    }
    // The entry that moved up into the row becomes current, or the last one if the end was
    // removed. Removing row 4 of five leaves four items, so min(4, 3) selects row 3; removing row
    // 1 selects row 1 again.
    const int next = std::min(index, colorListBox->GetNumItems() - 1);
    m_curColorId = colorListBox->GetColorID(next);
    SetCurSel(true);
    NotifyPicker();
    NotifyColorEdit();
    NotifyPenStyle(false);
    OnUpdateButtonUI();
}

// ---- Editing a colour ----

void CUI_ColorDlg::OnShowColorPicker()
{
    // The colour of the current pen style takes precedence; the panel's own current colour is used
    // only when there is no pen style.
    const CPenStyle* pen = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
    const CM_StylizedColor current = Shown(m_paletteList, pen ? pen->GetColor() : m_curColorId);
    // Opening the picker starts a new run of edits: the next change that reaches BeginColorEdit
    // pushes an undo command again.
    m_editPending = true;
    if (!current.m_color)
        return;
    if (current.m_color->GetKindOfColor() == CM_BaseColorObj::kColor) {
        // The picker works on a version of the colour reduced to the style shown in the scene. Its
        // changes come back to this panel as listener and are written into the palette there.
        const CM_SingleVersionColor single(*static_cast<const CM_Color*>(current.m_color), current.m_style);
        CUI_ColorPickerCtrl::GetInstance().SetListener(this, single, true);
        CUI_ColorPickerCtrl::GetInstance().Show();
    } else {
        OnShowTextureEdit();
    }
}

// Must be called before a picker change touches the colour, since this is where its undo command
// is pushed. Returns the palette's own object and the style to write to, or null, with shownStyle
// untouched, when the current entry is not a plain colour.
CM_Color* CUI_ColorDlg::BeginColorEdit(CM_StyleId& shownStyle)
{
    const CM_StylizedColor current = Shown(m_paletteList, m_curColorId);
    if (!current.m_color || current.m_color->GetKindOfColor() != CM_BaseColorObj::kColor)
        return nullptr;
    // The first change of a run keeps the colour as it was.
    CM_Palette* holder = m_paletteList->GetPaletteForColor(m_curColorId);
    // Dragging through ten colours after opening the picker pushes one command, for the first of
    // them. The flag is cleared only when a command was really pushed, so it stays set if no
    // palette holds the colour.
    if (m_editPending && holder) {
        PushUndo(new CUI_EditColorCommand(m_paletteList, holder->GetId(), current, CUI_CurrentScene()),
                 "IDS_CUI_EDIT_COLOR");
        m_editPending = false;
    }
    shownStyle = current.m_style;
    return static_cast<CM_Color*>(current.m_color);
}

void CUI_ColorDlg::OnColorPickerChange(const CM_SingleVersionColor& picked)
{
    CM_StyleId shown;
    CM_Color* colour = BeginColorEdit(shown);
    if (!colour)
        return;
    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    if (m_pickerGradient) {
        // The picked colour went to the selected marker; take the whole gradient.
        const CM_SingleVersionColor& gradient = picker.GetGradient();
        // The type is taken over along with the markers, because the user may have switched
        // between linear and circular since the last change.
        colour->ChangeColorType(picker.GetColorType());
        colour->ModifyColor(shown, gradient.GetStyle(), gradient.GetColor());
    } else {
        colour->ModifyColor(shown, picked.GetStyle(), picked.GetColor());
    }
    // Only the colour values belong to a style. The name is a single member of the entry, so this
    // renames it for every style.
    colour->m_name = picked.GetColor().m_name;
    Update1ColorSwatch(true);
}

void CUI_ColorDlg::OnColorTypeChange(bool gradient)
{
    // Stored even if no colour can be edited now, because OnColorPickerChange reads it to decide
    // between the whole gradient and the single picked colour.
    m_pickerGradient = gradient;
    CM_StyleId shown;
    CM_Color* colour = BeginColorEdit(shown);
    if (!colour)
        return;
    CUI_ColorPickerCtrl& picker = CUI_ColorPickerCtrl::GetInstance();
    colour->ChangeColorType(gradient ? picker.GetColorType() : CM_Color::kSolid);
    if (gradient) {
        const CM_SingleVersionColor& source = picker.GetGradient();
        colour->ModifyColor(shown, source.GetStyle(), source.GetColor());
    } else {
        // The colour of the marker the picker had selected.
        CM_GradientData marker;
        picker.GetSelectedGradientData(marker);
        CM_SingleVersionColor solid(colour->m_name, CM_Color::kSolid, CM_ColorId_t(), false);
        // A solid colour is built from one marker at 0.0, as in OnAddColor, so the position of the
        // selected marker is dropped: a red marker at 0.7 becomes solid red with its marker at
        // 0.0.
        solid.GetColor().AddColorMarker(solid.GetStyle(), CM_GradientData(0.0, marker.m_color, 0));
        colour->ModifyColor(shown, solid.GetStyle(), solid.GetColor());
    }
    Update1ColorSwatch(true);
}

void CUI_ColorDlg::OnShowTextureEdit()
{
    // The dialog works on a copy of the values, so cancelling leaves the texture alone. Each
    // accepted dialog pushes its own undo command, independent of m_editPending.
    const CM_StylizedColor current = Shown(m_paletteList, m_curColorId);
    if (!current.m_color || current.m_color->GetKindOfColor() != CM_BaseColorObj::kTexture)
        return;
    auto* texture = static_cast<CM_Texture*>(current.m_color);
    CUI_ColorDlgShell::TextureEdit edit;
    edit.name = texture->m_name;
    // A style without a bitmap is shown with the default size of 0 by 0.
    if (const BM_Bitmap* image = texture->GetBitmap(current.m_style)) {
        edit.width = static_cast<int>(image->GetWidth());
        edit.height = static_cast<int>(image->GetHeight());
    }
    edit.tile = texture->IsTile(current.m_style);
    edit.preview = texture->GetDisplayBmp64x64(current.m_style);
    if (!m_shell->EditTexture(this, edit))
        return;
    CM_Palette* holder = m_paletteList->GetPaletteForColor(m_curColorId);
    // Built before the name, image and tiling change, since the command is given the entry as it
    // stands now.
    if (holder)
        PushUndo(new CUI_EditColorCommand(m_paletteList, holder->GetId(), current, CUI_CurrentScene()),
                 "IDS_CUI_EDIT_TEXTURE");
    texture->m_name = edit.name;
    // The file is set only if the user chose another image; otherwise the present bitmap stays and
    // just the name and tiling are written.
    if (edit.file.IsFile())
        texture->ChangeTexture(current.m_style, edit.file);
    texture->SetTiling(current.m_style, edit.tile);
    Update1ColorSwatch(true);
}

// ---- Palettes ----

void CUI_ColorDlg::RefreshAfterPaletteChange(bool notifyColorEdit)
{
    // Common end of the palette and style operations. Adding or deleting a style passes true to
    // report a colour edit; the palette operations pass false and report to the pen style instead.
    UpdateType();
    SetCurSel(true);
    NotifyPicker();
    if (notifyColorEdit)
        NotifyColorEdit();
    else
        NotifyPenStyle(false);
    OnUpdateButtonUI();
}

void CUI_ColorDlg::OnAddPalette()
{
    if (!m_paletteList)
        return;
    const UT_String name = m_paletteList->GetUniqueName(Numbered("IDS_CUI_NEW_COLOR", m_paletteCounter));
    CM_Palette* palette = m_paletteList->CreateNewPalette(name, CuiString("IDS_CUI_DEFAULT"));
    // The new palette has to be current before AddColorData runs, because that adds to
    // CurrentPalette(); otherwise the black entry would land in the palette shown before.
    m_curPaletteId = palette->GetId();
    auto* black = new CM_Color(palette->GetCurrentStyleId(), CuiString("IDS_CUI_DEFAULT"), CM_Color::kSolid,
                               CM_ColorId_t(), false);
    black->AddColorMarker(palette->GetCurrentStyleId(), CM_GradientData(0.0, CM_Rgba(0, 0, 0, 255), 0));
    AddColorData(black);
    UpdatePalette();
    ++m_paletteCounter;
    // One command covers the palette together with its black entry, which gets no command of its
    // own. The flag is false for a whole palette, while OnDuplicateStyle passes true.
    PushUndo(new CUI_RemovePaletteCommand(m_paletteList, m_curPaletteId, false, CUI_CurrentScene()),
             "IDS_CUI_ADD_PALETTE");
    RefreshAfterPaletteChange(false);
}

void CUI_ColorDlg::OnDuplicatePalette()
{
    const CM_Palette* source = CurrentPalette();
    if (!source)
        return;
    CM_Palette* copy = m_paletteList->CreateCopy(*source);
    m_curPaletteId = copy->GetId();
    // m_curColorId was chosen while the source palette was current, so a colour of the copy is
    // selected instead.
    SetFirstPaletteColor();
    UpdatePalette();
    ++m_paletteCounter;
    PushUndo(new CUI_RemovePaletteCommand(m_paletteList, m_curPaletteId, false, CUI_CurrentScene()),
             "IDS_CUI_DUPLICATE_PALETTE");
    RefreshAfterPaletteChange(false);
}

template <class Exists>
bool CUI_ColorDlg::AskForNewName(const char* title, const char* prompt, UT_String& name, Exists exists)
{
    // Asks again until the name is neither empty nor taken, or the user cancels. A rejected text
    // stays in name and is offered again as the start text, so after false the caller must not use
    // name.
    for (;;) {
        if (!m_shell->AskForOneString(CuiString(title), CuiString(prompt), name))
            return false;
        if (name.empty())
            UT_MessageBox(UT_MessageHandler::Warning, UT_String(), CuiString("IDS_NAME_EMPTY"), UT_String(),
                          UT_String(), UT_String());
        else if (exists(name))
            UT_MessageBox(UT_MessageHandler::Warning, UT_String(), CuiString("IDS_NAME_EXIST"), UT_String(),
                          UT_String(), UT_String());
        else
            return true;
    }
}

void CUI_ColorDlg::OnRenamePalette()
{
    CM_Palette* palette = CurrentPalette();
    if (!palette)
        return;
    UT_String name = palette->GetName();
    if (!AskForNewName("IDS_CUI_RENAME_PALETTE", "IDS_CUI_PALETTE_NAME", name,
                       [this](const UT_String& text) { return m_paletteList->DoesNameExist(text); }))
        return;
    // The command receives ids but not the old name, so it has to be built before SetName replaces
    // that name.
    PushUndo(new CUI_RenamePaletteCommand(m_paletteList, m_curPaletteId, CUI_CurrentScene()),
             "IDS_CUI_RENAME_PALETTE");
    palette->SetName(name);
    UpdatePalette();
}

void CUI_ColorDlg::OnDeletePalette()
{
    // The last palette cannot be deleted, which guarantees that there is a palette to move to
    // below.
    if (PaletteCount() < 2 || !CurrentPalette())
        return;
    const int answer =
        UT_MessageBox(UT_MessageHandler::Information, UT_String(), CuiString("IDS_CUI_DELETE_PALETTE_WARN"),
                      UT_String("Yes"), UT_String("No"), UT_String());
    if (answer != 0) {
        PushUndo(new CUI_AddPaletteCommand(m_paletteList, m_curPaletteId, CUI_CurrentScene()),
                 "IDS_CUI_DELETE_PALETTE");
        if (colorListBox)
            colorListBox->UnloadColor();
        const auto& palettes = m_paletteList->GetPalettes();
        // The position has to be found before the removal, while the id is still in the list.
        const auto position =
            std::find_if(palettes.begin(), palettes.end(), CM_PalEqual{m_curPaletteId}) - palettes.begin();
        m_paletteList->RemovePalette(m_curPaletteId);
        // Relies on palettes following the live list, so that size() is already the reduced count.
        // Deleting index 2 of three leaves two palettes, and min(2, 1) selects index 1; deleting
        // index 0 selects the palette that moved up to 0.
        const std::size_t next = std::min(static_cast<std::size_t>(position), palettes.size() - 1);
        m_curPaletteId = palettes[next]->GetId();
        SetFirstPaletteColor();
        UpdatePalette();
        NotifyColorEdit();
    }
    RefreshAfterPaletteChange(false);
}

void CUI_ColorDlg::OnImportPalette()
{
    if (!m_paletteList)
        return;
    PL_FileSpec documents;
    documents.InitUserDocumentsFolder();
    const std::vector<PL_FileSpec> files = m_shell->GetOpenFileNames(
        false, documents, CM_PaletteFileReader::kFileFilter(), "ExportImportPalette");
    // The empty test has to come first, because front() on an empty vector is undefined. The
    // extension is checked here as well, so a file of another type never reaches the import.
    if (files.empty() || !files.front().HasExtension(UT_String(CM_PaletteFileReader::kFileExtension())))
        return;
    // The import command itself lives only for this call. What goes on the undo stack is the
    // reverse command that Execute returns.
    CUI_ImportPaletteCommand import(m_paletteList, m_curPaletteId, CUI_CurrentScene(), files.front());
    UT_Command* reverse = import.Execute();
    if (!reverse) {
        // A file that cannot be read or is damaged imports nothing; say so.
        UT_WarningMessage(
            UT_FormatMessage(CuiString("IDS_CUI_UNABLE_TO_READ_FILE"), files.front().GetName(true)));
        return;
    }
    PushUndo(reverse, "IDS_CUI_IMPORT_PALETTE");
    RefreshAfterPaletteChange(false);
}

void CUI_ColorDlg::OnExportPalette()
{
    if (!m_paletteList)
        return;
    std::vector<CM_ColorId_t> ids;
    PL_FileSpec file;
    if (!m_shell->ChoosePalettesToExport(m_shell->GetMainWindow(), *m_paletteList, m_curPaletteId, ids, file))
        return;
    // The extension is set whatever the user typed, so that OnImportPalette accepts the file
    // later.
    file.SetExtension(UT_String(CM_PaletteFileReader::kFileExtension()));
    if (ids.empty())
        return;
    CM_PaletteFileWriter writer(m_paletteList, ids, file);
    // A result of 0 means that the export failed.
    if (writer.ExportInFile() == 0)
        UT_WarningMessage(UT_FormatMessage(CuiString("IDS_CUI_UNABLE_TO_SAVE_FILE"), file.GetName(true)));
}

// ---- Styles ----

void CUI_ColorDlg::OnDuplicateStyle()
{
    CM_Palette* palette = CurrentPalette();
    if (!palette)
        return;
    palette->Clone(Numbered("IDS_CUI_NEW_STYLE", m_styleCounter++));
    const AS_DopeSheetId scene = CUI_CurrentScene();
    // Points the current scene at the style that is current after the clone, so that the refresh
    // below shows the new style.
    m_paletteList->SetPaletteStyleFor(scene, m_curPaletteId, palette->GetCurrentStyleId());
    PushUndo(new CUI_RemovePaletteCommand(m_paletteList, m_curPaletteId, true, scene),
             "IDS_CUI_DUPLICATE_STYLE");
    RefreshAfterPaletteChange(true);
}

void CUI_ColorDlg::OnDeleteStyle()
{
    CM_Palette* palette = CurrentPalette();
    // A palette keeps at least one style, so the request is ignored when only one is left.
    if (!palette || palette->GetStyles().size() < 2)
        return;
    PushUndo(new CUI_ClonePaletteCommand(m_paletteList, m_curPaletteId, CUI_CurrentScene()),
             "IDS_CUI_DELETE_STYLE");
    const int selected = paletteStyleList ? paletteStyleList->currentIndex() : -1;
    // Without a list, or with nothing selected in it, the index is -1. It is raised to 0 before
    // the cast, as -1 would turn into a huge unsigned index.
    const CM_StyleId style = palette->GetStyleFromNdx(static_cast<unsigned int>(std::max(selected, 0)));
    m_paletteList->RemovePaletteClone(*palette, style);
    Update1ColorSwatch(false);
    RefreshAfterPaletteChange(true);
}

void CUI_ColorDlg::OnRenameStyle()
{
    CM_Palette* palette = CurrentPalette();
    if (!palette)
        return;
    UT_String name = palette->GetStyleName(palette->GetCurrentStyleId());
    if (!AskForNewName("IDS_CUI_RENAME_STYLE", "IDS_CUI_STYLE_NAME", name,
                       [palette](const UT_String& text) { return palette->DoesStyleExist(text); }))
        return;
    // As with palettes, the command is given no old name and has to be built before SetStyleName.
    PushUndo(new CUI_RenameFlavourCommand(m_paletteList, m_curPaletteId, CUI_CurrentScene()),
             "IDS_CUI_RENAME_STYLE");
    palette->SetStyleName(name);
    UpdateType();
}

void CUI_ColorDlg::OnTintOffsetDlg()
{
    // The panel is passed twice, as parent widget and as the listener whose OnTintOffset applies
    // the values.
    if (CM_Palette* palette = CurrentPalette())
        m_shell->RunTintOffsetDialog(this, *this, *palette);
}

void CUI_ColorDlg::OnTintBlendDlg()
{
    if (CM_Palette* palette = CurrentPalette())
        m_shell->RunTintBlendDialog(this, *this, *palette);
}

void CUI_ColorDlg::OnTintOffset(CM_Palette* source, CM_TintOffsetParam& param, bool final)
{
    CM_Palette* palette = CurrentPalette();
    if (!palette || !source)
        return;
    // The live previews changed the palette already; undo goes back to the
    // colours the dialog started from.
    if (final)
        PushUndo(new CUI_TintPaletteCommand(m_paletteList, m_curPaletteId, source, CUI_CurrentScene()),
                 "IDS_CUI_OFFSET_STYLE");
    // Each call computes from source and not from the palette's present colours, so previews do
    // not add up: an offset of 10 followed by one of 20 gives source plus 20, not plus 30.
    palette->Tint(*source, CM_TintOffsetFunc(param, final));
    Update1ColorSwatch(true);
    NotifyPicker();
}

void CUI_ColorDlg::OnTintBlend(CM_Palette* source, const CM_Rgba& colour, int percent, bool final)
{
    CM_Palette* palette = CurrentPalette();
    if (!palette || !source)
        return;
    // Previews arrive with final false and leave the undo stack alone. The closing call pushes one
    // command holding source, so a single undo reverts the whole session.
    if (final)
        PushUndo(new CUI_TintPaletteCommand(m_paletteList, m_curPaletteId, source, CUI_CurrentScene()),
                 "IDS_CUI_BLEND_STYLE");
    palette->Tint(*source, CM_TintBlendFunc(colour, percent, final));
    Update1ColorSwatch(true);
}
