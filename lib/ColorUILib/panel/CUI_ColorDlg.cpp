/*
 * Keeps the palette and style drop-downs, the swatch list, the current pen and the colour picker
 * in step around two ids, m_curPaletteId and m_curColorId. SetWorkingDoc and scene changes lead to
 * InitNewPalettes, which moves the panel's observation to the new palette list. User choices, pen
 * changes and palette-list notifications set the ids first and then run the refresh steps,
 * generally UpdatePalette, UpdateType, SetCurSel, NotifyPicker and NotifyPenStyle. UpdatePalette
 * reloads the swatches only when m_loadedPaletteId differs from the current id, so handlers reset
 * it when a palette's contents have changed.
 */
#include "CUI_ColorDlg.h"

#include "AS_DopeSheetUpdateData.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "CM_Color.h"
#include "CM_CorrectedColor.h"
#include "CM_GlobalColorEditorObservable.h"
#include "CM_PaletteList.h"
#include "CM_SingleVersionColor.h"
#include "CPenStyle.h"
#include "CUI_ColorDlgShell.h"
#include "CUI_ColorListBox.h"
#include "CUI_ColorPickerCtrl.h"
#include "CUI_CurrentScene.h"
#include "CUI_TypeChangePaletteCommand.h"
#include "CUI_WidgetClasses.h"
#include "GR_PenStyleObservable.h"
#include "GUT_Action.h"
#include "GUT_ActionComboBox.h"
#include "GUT_ActionTargetList.h"
#include "GUT_CmdUI.h"
#include "GUT_Document.h"
#include "RM_IconSet.h"
#include "UI_Accelerators.h"
#include "UI_DialogController.h"
#include "UI_WidgetFactory.h"
#include "UT_LoadString.h"
#include "UT_UndoRedoManager.h"
#include "signalBlockerHelper.h"

#include <QContextMenuEvent>
#include <QCursor>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <string>

namespace {

// Stands for "no current colour": SetFirstPaletteColor starts from it and NotifyPicker stops on
// it.
const CM_ColorId_t kNoColor(-1);

// Null when there is no application table, so callers test the result before using it.
GUT_Action* ApplicationAction(const char* id)
{
    const UI_Accelerators* table = UI_Accelerators::GetApplicationTable();
    return table ? table->GetAction(QString::fromUtf8(id)) : nullptr;
}

// Ids without an action are skipped, so the result can be shorter than the list of ids.
std::list<GUT_Action*> ApplicationActions(std::initializer_list<const char*> ids)
{
    std::list<GUT_Action*> actions;
    for (const char* id : ids)
        if (GUT_Action* action = ApplicationAction(id))
            actions.push_back(action);
    return actions;
}

// An id of zero length adds a separator; an id without an action adds nothing.
void AddActions(QMenu* menu, std::initializer_list<const char*> ids)
{
    for (const char* id : ids) {
        if (!*id)
            menu->addSeparator();
        else if (GUT_Action* action = ApplicationAction(id))
            action->addTo(menu);
    }
}

} // namespace

CUI_ColorDlg::CUI_ColorDlg(QWidget* parent, const char* name)
    : GUT_PropertyPanel(parent, name), m_shell(std::make_unique<CUI_ColorDlgShell>())
{
    LoadForm();
    GUT_ActionTargetList::GetInstance().RegisterTarget(this);
}

// The child widgets still exist while this body runs, since QWidget deletes them in its own
// destructor, so Detach can still reach the swatch list.
CUI_ColorDlg::~CUI_ColorDlg()
{
    Detach();
    // The picker has one listener at a time. It is cleared only if it is still this panel, so that
    // a listener set since then keeps its place.
    if (CUI_ColorPickerCtrl::GetInstance().GetListener() == this)
        CUI_ColorPickerCtrl::GetInstance().SetListener(nullptr, false);
    GUT_ActionTargetList::GetInstance().UnregisterTarget(this);
}

// A null shell is ignored, which keeps the one made in the constructor and leaves m_shell set at
// all times.
void CUI_ColorDlg::SetShell(std::unique_ptr<CUI_ColorDlgShell> shell)
{
    if (shell)
        m_shell = std::move(shell);
}

// Loads the form as a child of the panel. If it can't be loaded the panel stays empty, and the
// lookups in FinishCreate then find nothing.
void CUI_ColorDlg::LoadForm()
{
    CUI_RegisterWidgetClasses();
    const std::string form = std::string("forms/") + kFormName + ".ui";
    QWidget* content = UI_WidgetFactory::LoadForm(form.c_str(), this);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (content)
        layout->addWidget(content);
}

void CUI_ColorDlg::FinishCreate()
{
    // The form loader finishes the panels it makes; a container finishing
    // them again must not connect every button twice.
    if (m_finished)
        return;
    // Set before the work starts, so that a nested call returns at once too.
    m_finished = true;
    UI_DialogController::LoadToolTips(this);
    // findChild gives null for a widget the form lacks or has under another type, which is why the
    // rest of the class tests these pointers before use.
    paletteNameList = findChild<GUT_ActionComboBox*>(QStringLiteral("paletteNameList"));
    paletteStyleList = findChild<GUT_ActionComboBox*>(QStringLiteral("paletteStyleList"));
    colorListBox = findChild<CUI_ColorListBox*>(QStringLiteral("colorListBox"));
    contextMenuButton = findChild<QToolButton*>(QStringLiteral("contextMenuButton"));
    showColorPickerButton = findChild<QPushButton*>(QStringLiteral("showColorPickerButton"));
    addColorButton = findChild<QPushButton*>(QStringLiteral("addColorButton"));
    removeColorButton = findChild<QPushButton*>(QStringLiteral("removeColorButton"));
    showHideColorText = findChild<QToolButton*>(QStringLiteral("showHideColorText"));
    if (paletteNameList) {
        paletteNameList->setModelColumn(0);
        // activated comes only from a choice by the user, not from setCurrentIndex, so refreshing
        // the drop-down does not run the handler.
        connect(paletteNameList, qOverload<int>(&QComboBox::activated), this,
                &CUI_ColorDlg::OnSelchangePaletteName);
    }
    if (paletteStyleList) {
        paletteStyleList->setModelColumn(0);
        connect(paletteStyleList, qOverload<int>(&QComboBox::activated), this,
                &CUI_ColorDlg::OnSelchangePaletteTypeName);
    }
    const unsigned int fade = palette().color(QPalette::Button).rgb();
    // Made before the button is set up, because the button and contextMenuEvent share this one
    // menu. contextMenuEvent uses it without a test, so FinishCreate must have run by then.
    m_contextMenu = new QMenu(this);
    BuildContextMenu();
    if (contextMenuButton) {
        contextMenuButton->setIcon(RM_LoadFadeWhiteIconSet(UT_String("icons/context.png"), fade));
        contextMenuButton->setPopupMode(QToolButton::InstantPopup);
        contextMenuButton->setMenu(m_contextMenu);
        connect(contextMenuButton, &QToolButton::clicked, this, &CUI_ColorDlg::OnShowContextMenu);
    }
    if (showColorPickerButton) {
        showColorPickerButton->setIcon(RM_LoadFadeWhiteIconSet(UT_String("icons/Show_Picker.png"), fade));
        connect(showColorPickerButton, &QPushButton::clicked, this, &CUI_ColorDlg::OnShowColorPicker);
    }
    if (addColorButton) {
        addColorButton->setIcon(RM_LoadFadeWhiteIconSet(UT_String("icons/add.png"), fade));
        connect(addColorButton, &QPushButton::clicked, this, &CUI_ColorDlg::OnAddColor);
    }
    if (removeColorButton) {
        removeColorButton->setIcon(RM_LoadFadeWhiteIconSet(UT_String("icons/delete.png"), fade));
        connect(removeColorButton, &QPushButton::clicked, this, &CUI_ColorDlg::OnRemoveColor);
    }
    if (showHideColorText) {
        showHideColorText->setIcon(RM_LoadFadeToggleWhiteIconSet(
            UT_String("icons/hide_color_text.png"), UT_String("icons/show_color_text.png"), fade));
        // Its two drawings tell whether the names show.
        showHideColorText->setCheckable(true);
        connect(showHideColorText, &QToolButton::clicked, this, &CUI_ColorDlg::OnShowHideColorName);
    }
    if (colorListBox) {
        connect(colorListBox, &CUI_ColorListBox::doubleClicked, this, &CUI_ColorDlg::OnShowColorPicker);
        // Selection by the user arrives here. SetCurSel blocks the list's signals while it selects
        // a row itself, which keeps the two from calling each other.
        connect(colorListBox, &CUI_ColorListBox::ColorSelectionChanged, this, &CUI_ColorDlg::OnSelChange);
    }
    UI_DialogController::CorrectCustomFont(this);
    // Without a document the panel starts disabled; SetWorkingDoc enables it later.
    setEnabled(GetWorkingDoc() != nullptr);
}

// Clearing first lets the menu be built again without doubled entries.
void CUI_ColorDlg::BuildContextMenu()
{
    m_contextMenu->clear();
    QMenu* palettes = m_contextMenu->addMenu(UT_LoadString(UT_String("Palette"), nullptr).ToQString());
    AddActions(palettes, {"addPalette", "copyPalette", "renamePalette", "deletePalette", "exportPalette",
                          "importPalette"});
    QMenu* styles = m_contextMenu->addMenu(UT_LoadString(UT_String("Style"), nullptr).ToQString());
    AddActions(styles, {"cloneStyle", "renameStyle", "deleteStyle", "", "tintPalette", "tintBlendPalette"});
    QMenu* colours = m_contextMenu->addMenu(UT_LoadString(UT_String("Color"), nullptr).ToQString());
    AddActions(colours, {"addColor", "editColor", "removeColor", "addTexture"});
    m_contextMenu->addSeparator();
    AddActions(m_contextMenu, {"colorShowHideNames"});
}

void CUI_ColorDlg::OnShowContextMenu()
{
    m_contextMenu->popup(QCursor::pos());
}

void CUI_ColorDlg::contextMenuEvent(QContextMenuEvent* event)
{
    m_contextMenu->popup(event->globalPos());
}

// ---- Document, scene and pen style ----

void CUI_ColorDlg::SetWorkingDoc(GUT_Document* document)
{
    // A null document and a document without an animation set are treated alike: both end in
    // Detach and a disabled panel.
    CAnimationSetObj* project = document ? document->GetAnimationSet() : nullptr;
    if (project) {
        // SetWorkingDoc can be called again with another document; the flag keeps the panel
        // registered once.
        if (!m_penObserver)
            GR_GlobalPenStyleObservable.AddObserver(this);
        m_penObserver = true;
        m_undoManager = project->GetUndoRedoManager();
        if (colorListBox)
            colorListBox->SetUndoManager(m_undoManager);
        setEnabled(true);
        // Comes after the undo manager is set, so the swatch list already has it when the palette
        // is loaded.
        InitNewPalettes(project->GetCurrentPaletteList());
        return;
    }
    Detach();
    setEnabled(false);
}

// Lets go of everything that belongs to the document: swatches, undo manager and both observer
// registrations. The flag and the null pointer left behind make a second call, such as the one
// from the destructor, skip the registrations.
void CUI_ColorDlg::Detach()
{
    if (colorListBox) {
        colorListBox->UnloadColor();
        colorListBox->SetPalette(nullptr, kNoColor);
        colorListBox->SetUndoManager(nullptr);
    }
    if (m_penObserver)
        GR_GlobalPenStyleObservable.RemoveObserver(this);
    m_penObserver = false;
    if (m_paletteList)
        m_paletteList->RemoveObserver(this);
    m_paletteList = nullptr;
    m_undoManager = nullptr;
}

// Switches the panel to another palette list and selects the first ordinary colour of its current
// palette. A null list is accepted and leaves the panel without palette or colour. The same list
// again returns at once and keeps the selection.
void CUI_ColorDlg::InitNewPalettes(CM_PaletteList* list)
{
    if (list == m_paletteList)
        return;
    if (m_paletteList) {
        // The panel stops observing the old list before writing to it. The drop-down row is stored
        // as that list's current palette, so coming back to the list opens the same palette.
        m_paletteList->RemoveObserver(this);
        if (paletteNameList)
            m_paletteList->SetCurrentPalette(paletteNameList->currentIndex());
    }
    m_paletteList = list;
    if (list) {
        list->AddObserver(this);
        // The stored index is -1 if the drop-down had no selection, and max turns that into 0. If
        // the index finds no palette, the first one is taken; an empty list gives id 0.
        const CM_Palette* current =
            list->GetPalette(static_cast<unsigned int>(std::max(0, list->GetCurrentPalette())));
        if (!current)
            current = list->GetPalette(0u);
        m_curPaletteId = current ? current->GetId() : CM_ColorId_t(0);
    } else {
        m_curPaletteId = CM_ColorId_t(0);
    }
    m_loadedPaletteId = CM_ColorId_t(0);
    if (colorListBox)
        colorListBox->SetPalette(list, m_curPaletteId);
    UpdatePalette();
    UpdateType();
    SetFirstPaletteColor();
    // False leaves the tab alone: a change of scene or document should not bring the panel to the
    // front by itself.
    SetCurSel(false);
    NotifyPenStyle(false);
    NotifyPicker();
    OnUpdateButtonUI();
}

void CUI_ColorDlg::OnUpdateDopeSheetObj(const AS_DopeSheetUpdateData& data)
{
    GUT_PropertyPanel::OnUpdateDopeSheetObj(data);
    if (data.subject == AS_DopeSheetUpdateData::eSceneSubject &&
        data.kind == AS_DopeSheetUpdateData::eBeforeCurrentDopeSheetChanged) {
        if (data.scene)
            InitNewPalettes(data.scene->GetPalList());
        // Needed even when both scenes share a list and InitNewPalettes returned early: the shown
        // style is looked up per scene, so the style drop-down and the swatches can still differ.
        SceneRefresh();
    } else if (data.kind == AS_DopeSheetUpdateData::eDopeSheetDeleted) {
        SceneRefresh();
    }
}

// Redraws for the current scene without changing the current colour. The swatches are laid out
// again because the scene decides which style is shown.
void CUI_ColorDlg::SceneRefresh()
{
    if (colorListBox) {
        colorListBox->doItemsLayout();
        colorListBox->viewport()->update();
    }
    UpdateType();
    SetCurSel(true);
    NotifyPicker();
    NotifyColorEdit();
    OnUpdateButtonUI();
}

// Follows a colour change made elsewhere through the pen. The pen already has the colour, so
// NotifyPenStyle is not called here and nothing is sent back.
void CUI_ColorDlg::OnUpdatePenstyleEditor(const OB_PenStyleUpdateData& data)
{
    if (data.m_status != OB_PenStyleUpdateData::kColorChanged &&
        data.m_status != OB_PenStyleUpdateData::kBrushEraserSwitched)
        return;
    const CPenStyle* pen = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
    if (!pen || !m_paletteList)
        return;
    m_curColorId = pen->GetColor();
    CM_Palette* palette = nullptr;
    int position = -1;
    // A colour that is not in this list leaves the current palette as it was; SetCurSel then finds
    // no row to select.
    if (m_paletteList->WhereIsColor(m_curColorId, palette, position))
        m_curPaletteId = palette->GetId();
    UpdatePalette();
    UpdateType();
    SetCurSel(true);
    NotifyPicker();
    m_editPending = true;
}

// ---- The current colour and its propagation ----

void CUI_ColorDlg::NotifyPenStyle(bool flag)
{
    // The pen is changed before the observers are told, because the message has no colour id and
    // they have to read it from the pen, as OnUpdatePenstyleEditor does. The message goes out even
    // when there is no pen.
    if (CPenStyle* pen = GR_GlobalPenStyleObservable.GetCurrentPenStyle())
        pen->SetColor(m_curColorId);
    OB_PenStyleUpdateData data;
    data.m_status = OB_PenStyleUpdateData::kColorChanged;
    // OnSelChange passes true, for a swatch the user picked; the refresh paths pass false.
    data.m_flag = flag;
    data.m_phase = 0;
    data.m_value = 1;
    GR_GlobalPenStyleObservable.UpdateAllObserver(this, data);
}

void CUI_ColorDlg::NotifyColorEdit()
{
    CM_ColorUpdateData data;
    const CPenStyle* pen = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
    // The pen's colour comes first and m_curColorId only stands in when there is no pen. To
    // announce a newly chosen colour, call NotifyPenStyle before this.
    data.m_colorId = pen ? pen->GetColor() : m_curColorId;
    CM_GlobalColorEditorObservable::Instance().UpdateAllObserver(nullptr, data);
}

// Shows the current colour in the picker and makes this panel its listener. With no list, no
// colour, an unknown id or a texture it returns early, and the picker keeps what it had.
void CUI_ColorDlg::NotifyPicker()
{
    if (!m_paletteList || m_curColorId == kNoColor)
        return;
    // The colour is resolved for the current scene, and the style that comes with it picks the
    // version to show.
    const CM_StylizedColor shown = m_paletteList->GetRealColor(CUI_CurrentScene(), m_curColorId);
    if (!shown.m_color || shown.m_color->GetKindOfColor() != CM_BaseColorObj::kColor)
        return;
    // The cast relies on the kind test above; an entry of another kind must not get this far.
    const auto* colour = static_cast<const CM_Color*>(shown.m_color);
    const CM_SingleVersionColor single(*colour, shown.m_style);
    CUI_ColorPickerCtrl::GetInstance().SetListener(this, single, true);
    // Any type other than solid counts as a gradient.
    m_pickerGradient = colour->GetColorType() != CM_Color::kSolid;
}

// ---- Selection ----

void CUI_ColorDlg::OnSelChange()
{
    // There is no current row while the list is being emptied; returning here keeps the current
    // colour through a reload.
    if (!colorListBox || colorListBox->currentRow() < 0)
        return;
    m_curColorId = colorListBox->GetCurrentColorID();
    SetCurSel(true);
    NotifyPicker();
    NotifyPenStyle(true);
    m_editPending = true;
}

// Selects the row of m_curColorId and sets m_curPaletteId to the palette holding it; with showPage
// it also brings the panel's tab to the front. It does not load swatches, so UpdatePalette has to
// run first when the palette changes.
void CUI_ColorDlg::SetCurSel(bool showPage)
{
    if (showPage && parentWidget()) {
        // A tab widget keeps its pages in a stack of its own.
        QWidget* holder = parentWidget();
        if (qobject_cast<QStackedWidget*>(holder) && holder->parentWidget())
            holder = holder->parentWidget();
        if (auto* tabs = qobject_cast<QTabWidget*>(holder))
            tabs->setCurrentWidget(this);
    }
    if (!m_paletteList)
        return;
    CM_Palette* palette = nullptr;
    int position = -1;
    // An unknown colour, kNoColor included, leaves palette and selection unchanged.
    if (!m_paletteList->WhereIsColor(m_curColorId, palette, position))
        return;
    m_curPaletteId = palette->GetId();
    if (!colorListBox)
        return;
    const int index = colorListBox->GetIndex(m_curColorId);
    if (index < 0)
        return;
    // Without the blocker, selecting the row would run OnSelChange, which calls this method again
    // and tells the pen observers that the user picked a colour.
    const signalBlockerHelper<QListWidget> blocker(colorListBox);
    colorListBox->setCurrentRow(index);
    colorListBox->item(index)->setSelected(true);
}

// Corrected colours are passed over: with a corrected entry first and an ordinary one second, the
// second becomes current. An empty palette, or one with corrections only, leaves kNoColor.
void CUI_ColorDlg::SetFirstPaletteColor()
{
    m_curColorId = kNoColor;
    const CM_Palette* palette = CurrentPalette();
    if (!palette)
        return;
    for (const CM_BaseColorObj* entry : palette->GetEntries()) {
        if (!entry->IsCorrection()) {
            m_curColorId = entry->m_id;
            return;
        }
    }
}

void CUI_ColorDlg::OnSelchangePaletteName(int i_sel)
{
    m_editPending = true;
    const CM_Palette* palette =
        m_paletteList ? m_paletteList->GetPalette(static_cast<unsigned int>(i_sel)) : nullptr;
    if (palette)
        m_curPaletteId = palette->GetId();
    // Choosing the palette that is already loaded keeps the current colour; only another palette
    // moves the selection to its first colour.
    if (m_curPaletteId != m_loadedPaletteId) {
        UpdatePalette();
        SetFirstPaletteColor();
    }
    UpdateType();
    SetCurSel(true);
    NotifyPicker();
    NotifyPenStyle(false);
    OnUpdateButtonUI();
}

void CUI_ColorDlg::OnSelchangePaletteTypeName(int i_sel)
{
    CM_Palette* palette = CurrentPalette();
    // Rows match style indexes, so with three styles 0 to 2 pass, while -1 and 3 are turned away.
    if (!palette || i_sel < 0 || static_cast<std::size_t>(i_sel) >= palette->GetStyles().size())
        return;
    const AS_DopeSheetId scene = CUI_CurrentScene();
    // The command is not told the new style, so it has to be made while the old one is still in
    // force.
    PushUndo(new CUI_TypeChangePaletteCommand(m_paletteList, m_curPaletteId, scene), "IDS_CUI_STYLE_CHANGE");
    palette->SetCurrentType(static_cast<unsigned int>(i_sel));
    // The choice is stored in two places: as the palette's current style and as this scene's style
    // for the palette. UpdateType reads the scene's. The id is taken after SetCurrentType, so it
    // is that of the new style.
    m_paletteList->SetPaletteStyleFor(scene, m_curPaletteId, palette->GetCurrentStyleId());
    Update1ColorSwatch(false);
    NotifyPicker();
    NotifyColorEdit();
    OnUpdateButtonUI();
}

// ---- Refresh ----

void CUI_ColorDlg::UpdatePalette()
{
    if (!paletteNameList)
        return;
    // The drop-down is emptied and filled below; blocking its signals keeps listeners from seeing
    // the rows in between.
    const signalBlockerHelper<GUT_ActionComboBox> blocker(paletteNameList);
    paletteNameList->clear();
    if (CurrentPalette()) {
        std::list<QString> names;
        for (const CM_Palette* palette : m_paletteList->GetPalettes())
            names.push_back(palette->GetName().ToQString());
        paletteNameList->SetItemsList(names);
        // Reloading is skipped for the palette already shown. Handlers that know its contents
        // changed set m_loadedPaletteId to 0 to force it.
        if (m_curPaletteId != m_loadedPaletteId && colorListBox)
            colorListBox->SetPalette(m_paletteList, m_curPaletteId);
    } else if (colorListBox) {
        colorListBox->UnloadColor();
    }
    m_loadedPaletteId = m_curPaletteId;
    paletteNameList->SetActionsList(
        ApplicationActions({"addPalette", "copyPalette", "renamePalette", "deletePalette"}));
    // Rows follow the order of the palettes: with ids 4, 8 and 15 and 8 current, row 1 is
    // selected. A current id that is not in the list gives -1, which selects nothing.
    int index = -1;
    if (m_paletteList) {
        const auto& palettes = m_paletteList->GetPalettes();
        const auto it = std::find_if(palettes.begin(), palettes.end(), CM_PalEqual{m_curPaletteId});
        if (it != palettes.end())
            index = static_cast<int>(it - palettes.begin());
    }
    paletteNameList->setCurrentIndex(index);
}

void CUI_ColorDlg::UpdateType()
{
    if (!paletteStyleList)
        return;
    const signalBlockerHelper<GUT_ActionComboBox> blocker(paletteStyleList);
    paletteStyleList->clear();
    const CM_Palette* palette = CurrentPalette();
    // The drop-down has been cleared by now, so without a palette it stays empty.
    if (PaletteCount() == 0 || !palette)
        return;
    std::list<QString> names;
    for (const CM_PaletteType& style : palette->GetStyles())
        names.push_back(palette->GetStyleName(style.m_id).ToQString());
    paletteStyleList->SetItemsList(names);
    paletteStyleList->SetActionsList(
        ApplicationActions({"cloneStyle", "renameStyle", "deleteStyle", "tintPalette", "tintBlendPalette"}));
    // The style comes from the current scene, not from the palette's own current style, so each
    // scene shows the one chosen for it.
    const CM_StyleId shown = m_paletteList->GetPaletteStyleFor(CUI_CurrentScene(), m_curPaletteId);
    paletteStyleList->setCurrentIndex(static_cast<int>(palette->GetStyleNdx(shown)));
}

// Lays out and redraws the whole list, not one swatch. Callers that send NotifyColorEdit
// themselves, or need no such message, pass false.
void CUI_ColorDlg::Update1ColorSwatch(bool notify)
{
    if (colorListBox) {
        colorListBox->doItemsLayout();
        colorListBox->viewport()->update();
    }
    if (notify)
        NotifyColorEdit();
}

void CUI_ColorDlg::OnShowHideColorName()
{
    if (colorListBox)
        colorListBox->ShowText(!colorListBox->IsTextShown());
    // The list box holds the state and the button copies it. A click has already toggled the
    // checkable button, so this sets it to what the list really shows.
    OnUpdateButtonUI();
}

void CUI_ColorDlg::OnUpdateButtonUI()
{
    if (addColorButton && m_paletteList)
        addColorButton->setEnabled(PaletteCount() > 0);
    if (removeColorButton)
        removeColorButton->setEnabled(CanRemoveColor());
    // setChecked does not emit clicked, so OnShowHideColorName is not run again.
    if (showHideColorText && colorListBox)
        showHideColorText->setChecked(colorListBox->IsTextShown());
}

// Needs a selected row and at least two swatches: with one the answer is no, with two and a
// selection it is yes. The button and the menu command both ask here.
bool CUI_ColorDlg::CanRemoveColor() const
{
    // A palette keeps at least one colour.
    return colorListBox && colorListBox->currentRow() >= 0 && colorListBox->GetNumItems() >= 2;
}

// Rebuilds everything from m_curPaletteId and moves to the palette's first ordinary colour, so the
// earlier selection is lost. NotifyPenStyle comes before NotifyColorEdit, which reads the colour
// from the pen.
void CUI_ColorDlg::FullRefresh()
{
    UpdatePalette();
    UpdateType();
    SetFirstPaletteColor();
    SetCurSel(true);
    NotifyPicker();
    NotifyPenStyle(false);
    NotifyColorEdit();
    OnUpdateButtonUI();
}

// ---- Notifications from the palette list ----

void CUI_ColorDlg::OnUpdatePaletteList(const CM_PaletteListData& data)
{
    using D = CM_PaletteListData;
    // The palette may keep its id while its contents change; resetting the loaded id makes the
    // next UpdatePalette reload the swatches.
    m_loadedPaletteId = CM_ColorId_t(0);
    // Colour changes have handlers that keep or choose a selection and return. The cases that
    // break, unknown kinds included, end in FullRefresh.
    switch (data.m_kind) {
    case D::kColorMoved:
        DroppedFromUndo(data.m_index, data.m_paletteId);
        return;
    case D::kColorRenamed:
        RenameColorFromUndo(data.m_paletteId, data.m_colorId);
        return;
    case D::kColorRestored:
        EditColorFromUndo(data.m_paletteId, data.m_colorId);
        return;
    case D::kRemoveColor:
        RemoveColorFromUndo(data.m_paletteId, data.m_colorId);
        return;
    case D::kRemoveCorrection:
        RemoveCorrectionColorFromUndo(data.m_paletteId, data.m_colorId);
        return;
    case D::kPaletteRenamed:
    case D::kPaletteChanged:
    case D::kPaletteAdded:
    case D::kStyleRenamed:
    case D::kStyleRemoved:
    case D::kCurrentStyleChanged:
    case D::kTintRestored:
        m_curPaletteId = data.m_paletteId;
        break;
    // The swatches are dropped while the palette still exists. Returning matters: FullRefresh
    // would load the same palette again.
    case D::kPaletteAboutToGo:
        if (colorListBox)
            colorListBox->UnloadColor();
        return;
    case D::kPaletteRemoved:
        if (colorListBox)
            colorListBox->UnloadColor();
        // Only the loss of the current palette moves the panel, to the first one left; removing
        // another keeps the current one.
        if (data.m_paletteId == m_curPaletteId && m_paletteList && m_paletteList->GetPalette(0u))
            m_curPaletteId = m_paletteList->GetPalette(0u)->GetId();
        break;
    default:
        break;
    }
    FullRefresh();
}

void CUI_ColorDlg::DroppedFromUndo(int index, const CM_ColorId_t& palette)
{
    m_curPaletteId = palette;
    m_loadedPaletteId = CM_ColorId_t(0);
    UpdatePalette();
    // The index counts in the palette, where corrected colours hold places too.
    const CM_Palette* current = CurrentPalette();
    // An index outside the palette keeps the current colour. For example, with an ordinary, a
    // corrected and an ordinary entry, index 2 selects the last, though it is only the second
    // ordinary one.
    if (current && index >= 0 && static_cast<std::size_t>(index) < current->GetCount())
        m_curColorId = current->GetEntries()[static_cast<std::size_t>(index)]->m_id;
    SetCurSel(true);
    NotifyPicker();
    NotifyPenStyle(false);
}

void CUI_ColorDlg::RenameColorFromUndo(const CM_ColorId_t& palette, const CM_ColorId_t& colour)
{
    m_curColorId = colour;
    CM_Palette* holder = nullptr;
    int position = -1;
    // Serves only as a test that the colour still exists; holder and position are not used
    // further.
    if (!m_paletteList || !m_paletteList->WhereIsColor(colour, holder, position))
        return;
    m_curPaletteId = palette;
    UpdatePalette();
    UpdateType();
    SetCurSel(true);
    NotifyPicker();
    NotifyPenStyle(false);
    // The last step redraws the swatches with the new name. The colour value is the same, so no
    // colour edit is announced.
    Update1ColorSwatch(false);
}

void CUI_ColorDlg::EditColorFromUndo(const CM_ColorId_t& palette, const CM_ColorId_t& colour)
{
    m_curPaletteId = palette;
    m_curColorId = colour;
    m_loadedPaletteId = CM_ColorId_t(0);
    UpdatePalette();
    SetCurSel(true);
    NotifyPicker();
    // The pen gets the colour first, so that NotifyColorEdit reports the restored one.
    NotifyPenStyle(false);
    NotifyColorEdit();
    m_editPending = true;
}

void CUI_ColorDlg::RemoveColorFromUndo(const CM_ColorId_t& palette, const CM_ColorId_t& colour)
{
    // The command removed the entry itself; the panel only follows.
    m_curPaletteId = palette;
    m_curColorId = colour;
    // The row is looked up before UnloadColor, after which the list could no longer tell where the
    // colour was.
    int index = colorListBox ? colorListBox->GetIndex(colour) : -1;
    if (colorListBox)
        colorListBox->UnloadColor();
    m_loadedPaletteId = CM_ColorId_t(0);
    UpdatePalette();
    const int count = colorListBox ? colorListBox->GetNumItems() : 0;
    // Selects the colour that moved into the freed row, or the last one: removing row 3 of rows 0
    // to 3 leaves three, so the index becomes 2. A colour that was not listed gives row 0.
    index = std::min(std::max(index, 0), count - 1);
    m_curColorId = colorListBox ? colorListBox->GetColorID(index) : kNoColor;
    SetCurSel(true);
    NotifyPicker();
    NotifyColorEdit();
    NotifyPenStyle(false);
    OnUpdateButtonUI();
}

void CUI_ColorDlg::RemoveCorrectionColorFromUndo(const CM_ColorId_t&, const CM_ColorId_t&)
{
    // The command removed the corrected colour and its registration itself.
    NotifyPenStyle(false);
}

// The panel keeps the palette's id and looks it up on each call rather than holding a pointer.
// Callers have to test for null.
CM_Palette* CUI_ColorDlg::CurrentPalette() const
{
    return m_paletteList ? m_paletteList->GetPalette(m_curPaletteId) : nullptr;
}

// Gives 0 without a list, so commands that need a palette are disabled without a document too.
int CUI_ColorDlg::PaletteCount() const
{
    return m_paletteList ? static_cast<int>(m_paletteList->GetPaletteCount()) : 0;
}

// Takes over the command: it goes to the undo manager, or is deleted when there is none. Callers
// must not use it afterwards.
void CUI_ColorDlg::PushUndo(UT_Command* command, const char* label)
{
    if (!m_undoManager) {
        delete command;
        return;
    }
    m_undoManager->AddUndo(command, UT_LoadString(UT_String(label), "CUI_Strings"));
}

// ---- Update slots ----

void CUI_ColorDlg::OnUpdateRemoveColor(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(CanRemoveColor());
}

void CUI_ColorDlg::OnUpdateShowHideColorName(GUT_CmdUI* cmdUI)
{
    cmdUI->SetCheck(colorListBox && colorListBox->IsTextShown(), true);
}

void CUI_ColorDlg::OnUpdateDuplicatePalette(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(PaletteCount() >= 1);
}

void CUI_ColorDlg::OnUpdateRenamePalette(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(PaletteCount() >= 1);
}

void CUI_ColorDlg::OnUpdateDeletePalette(GUT_CmdUI* cmdUI)
{
    // Two are needed so that one remains after deleting.
    cmdUI->SetEnabled(PaletteCount() >= 2);
}

void CUI_ColorDlg::OnUpdateExportPalette(GUT_CmdUI* cmdUI)
{
    // Needs only a list, not a count of palettes, unlike the commands around it.
    cmdUI->SetEnabled(m_paletteList != nullptr);
}

void CUI_ColorDlg::OnUpdateImportPalette(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(PaletteCount() >= 1);
}

void CUI_ColorDlg::OnUpdateDuplicateStyle(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(PaletteCount() >= 1);
}

void CUI_ColorDlg::OnUpdateRenameStyle(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(PaletteCount() >= 1);
}

void CUI_ColorDlg::OnUpdateDeleteStyle(GUT_CmdUI* cmdUI)
{
    const CM_Palette* palette = CurrentPalette();
    // The last style of a palette can't be deleted, so this asks for two. Without a current
    // palette the command is disabled.
    cmdUI->SetEnabled(palette && palette->GetStyles().size() >= 2);
}

void CUI_ColorDlg::OnUpdateTintOffsetDlg(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(PaletteCount() >= 1);
}

void CUI_ColorDlg::OnUpdateTintBlendDlg(GUT_CmdUI* cmdUI)
{
    cmdUI->SetEnabled(PaletteCount() >= 1);
}
