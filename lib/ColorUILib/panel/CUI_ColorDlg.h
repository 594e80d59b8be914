#pragma once
// The docked colour and palette panel: the palettes of the current scene in
// a drop-down, the styles of the current palette in another, and the
// current palette's swatches. Selecting a swatch makes its colour the colour
// of the current pen, which the drawing tools paint with. Every change made
// here is applied at once and the command reverting it goes to the project's
// undo manager; commands run by undo and redo come back as palette-list
// notifications, on which the panel only refreshes and reselects.

#include "CM_ColorId_t.h"
#include "CM_PaletteListData.h"
#include "CM_StyleId.h"
#include "CUI_ColorPickerListener.h"
#include "CUI_TintBlendDlgInterface.h"
#include "CUI_TintOffsetDlgInterface.h"
#include "GR_PenStyleObserverInterface.h"
#include "GUT_PropertyPanel.h"

#include <cstdint>
#include <memory>

class CM_BaseColorObj;
class CM_Color;
class CM_Palette;
class CM_PaletteList;
class CUI_ColorDlgShell;
class CUI_ColorListBox;
class GUT_ActionComboBox;
class GUT_CmdUI;
class QMenu;
class QPushButton;
class QToolButton;
class UT_Command;
class UT_UndoRedoManager;

class CUI_ColorDlg : public GUT_PropertyPanel,
                     public GR_PenStyleObserverInterface,
                     public CUI_TintOffsetDlgInterface,
                     public CUI_TintBlendDlgInterface,
                     public CM_PaletteListObserverInterface,
                     public CUI_ColorPickerListener
{
    Q_OBJECT
public:
    static constexpr const char* kFormName = "CUI_ColorDlgForm";

    CUI_ColorDlg(QWidget* parent, const char* name);
    ~CUI_ColorDlg() override;

    // Replaces what the panel asks of the application (tests answer the dialogs).
    void SetShell(std::unique_ptr<CUI_ColorDlgShell> shell);

    void FinishCreate() override;
    void Refresh() override {}
    void SetWorkingDoc(GUT_Document* document) override;
    void OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data) override;

    void OnColorPickerChange(const CM_SingleVersionColor& colour) override;
    void OnColorTypeChange(bool gradient) override;
    void OnUpdatePenstyleEditor(const OB_PenStyleUpdateData& data) override;
    bool SupportGradient() const { return true; }
    void OnTintOffset(CM_Palette* source, CM_TintOffsetParam& param, bool final) override;
    void OnTintBlend(CM_Palette* source, const CM_Rgba& colour, int percent, bool final) override;
    void OnUpdatePaletteList(const CM_PaletteListData& data) override;

    CM_ColorId_t GetCurrentColorId() const { return m_curColorId; }
    CM_ColorId_t GetCurrentPaletteId() const { return m_curPaletteId; }
    CM_PaletteList* GetPaletteList() const { return m_paletteList; }
    CUI_ColorListBox* GetColorListBox() const { return colorListBox; }
    QMenu* GetContextMenu() const { return m_contextMenu; }

public Q_SLOTS:
    void OnAddColor();
    void OnRemoveColor();
    void OnUpdateRemoveColor(GUT_CmdUI* cmdUI);
    void OnAddTexture();
    void OnShowColorPicker();
    void OnShowHideColorName();
    void OnUpdateShowHideColorName(GUT_CmdUI* cmdUI);
    void OnRenameStyle();
    void OnRenamePalette();
    void OnUpdateRenameStyle(GUT_CmdUI* cmdUI);
    void OnUpdateRenamePalette(GUT_CmdUI* cmdUI);
    void OnTintOffsetDlg();
    void OnUpdateTintOffsetDlg(GUT_CmdUI* cmdUI);
    void OnTintBlendDlg();
    void OnUpdateTintBlendDlg(GUT_CmdUI* cmdUI);
    void OnSelchangePaletteName(int i_sel);
    void OnSelchangePaletteTypeName(int i_sel);
    void OnSelChange();
    void OnAddPalette();
    void OnDuplicateStyle();
    void OnDuplicatePalette();
    void OnDeleteStyle();
    void OnDeletePalette();
    void OnExportPalette();
    void OnImportPalette();
    void OnUpdateDeleteStyle(GUT_CmdUI* cmdUI);
    void OnUpdateDuplicateStyle(GUT_CmdUI* cmdUI);
    void OnUpdateDeletePalette(GUT_CmdUI* cmdUI);
    void OnUpdateDuplicatePalette(GUT_CmdUI* cmdUI);
    void OnUpdateExportPalette(GUT_CmdUI* cmdUI);
    void OnUpdateImportPalette(GUT_CmdUI* cmdUI);
    void OnShowContextMenu();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void LoadForm();
    void BuildContextMenu();
    void Detach();

    // Refresh.
    void UpdatePalette();
    void UpdateType();
    void SetCurSel(bool showPage);
    void SetFirstPaletteColor();
    void AddColorData(CM_BaseColorObj* colour);
    void NotifyPicker();
    void NotifyPenStyle(bool flag);
    void NotifyColorEdit();
    void Update1ColorSwatch(bool notify);
    void OnUpdateButtonUI();
    bool CanRemoveColor() const;
    void InitNewPalettes(CM_PaletteList* list);
    void OnShowTextureEdit();
    void FullRefresh();
    void SceneRefresh();

    // Notifications from the palette list.
    void DroppedFromUndo(int index, const CM_ColorId_t& palette);
    void RenameColorFromUndo(const CM_ColorId_t& palette, const CM_ColorId_t& colour);
    void EditColorFromUndo(const CM_ColorId_t& palette, const CM_ColorId_t& colour);
    void RemoveColorFromUndo(const CM_ColorId_t& palette, const CM_ColorId_t& colour);
    void RemoveCorrectionColorFromUndo(const CM_ColorId_t& palette, const CM_ColorId_t& colour);

    CM_Palette* CurrentPalette() const;
    int PaletteCount() const;
    // Pushes the command that reverts a change under a "CUI_Strings" label.
    void PushUndo(UT_Command* command, const char* label);
    // Asks for a new name until it is accepted or the user cancels.
    template <class Exists>
    bool AskForNewName(const char* title, const char* prompt, UT_String& name, Exists exists);
    void RefreshAfterPaletteChange(bool notifyColorEdit);
    // The current colour for a colour-panel change, after pushing the edit
    // command that starts a run; null for a texture or no colour.
    CM_Color* BeginColorEdit(CM_StyleId& shownStyle);

    QToolButton* contextMenuButton = nullptr;
    GUT_ActionComboBox* paletteStyleList = nullptr;
    GUT_ActionComboBox* paletteNameList = nullptr;
    CUI_ColorListBox* colorListBox = nullptr;
    QPushButton* addColorButton = nullptr;
    QPushButton* removeColorButton = nullptr;
    std::int32_t m_paletteCounter = 1;
    std::int32_t m_styleCounter = 1;
    CM_ColorId_t m_curPaletteId{0};
    CM_ColorId_t m_loadedPaletteId{-1};
    CM_ColorId_t m_curColorId{0};
    CM_PaletteList* m_paletteList = nullptr;
    UT_UndoRedoManager* m_undoManager = nullptr;
    bool m_editPending = true;
    std::int32_t m_colorCounter = 1;
    bool m_pickerGradient = false;
    QToolButton* showHideColorText = nullptr;
    QPushButton* showColorPickerButton = nullptr;

    QMenu* m_contextMenu = nullptr;
    bool m_penObserver = false;
    bool m_finished = false;
    std::unique_ptr<CUI_ColorDlgShell> m_shell;
};
