/*
 * Edits pens through a working copy, m_pen. A control's slot writes its value there, and
 * DoEditWithCommand passes the copy on in a command. Notifications come back through
 * OnUpdatePenstyleEditor, which takes the shared current pen into m_pen and refreshes the controls
 * with their signals blocked. A newly selected row goes the other way: the list's pen is copied to
 * m_pen, then to the current pen, and announced. FinishCreate has to run before SetWorkingDoc, or
 * there is no list box to receive the project's pens.
 */
#include "CPenStyleEditorDlg.h"

#include "CAnimationSetObj.h"
#include "CPenSizeListBox.h"
#include "CPenStyleEditorView.h"
#include "CPenStyleList.h"
#include "DC_Command.h"
#include "EditPenListCommand.h"
#include "GR_PenStyleObservable.h"
#include "GTL_ShapeComboBox.h"
#include "GUT_Document.h"
#include "PenStyleCommand.h"
#include "RM_IconSet.h"
#include "SUI_PanelSupport.h"
#include "UI_DialogController.h"
#include "UT_LoadString.h"
#include "UT_MakeUnique.h"
#include "UT_UndoRedoManager.h"

#include <QAbstractButton>
#include <QIntValidator>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QSlider>

#include <algorithm>
#include <memory>

CPenStyleEditorDlg::CPenStyleEditorDlg(QWidget* parent, const char* name) : GUT_PropertyPanel(parent, name) {}

CPenStyleEditorDlg::~CPenStyleEditorDlg()
{
    // The observable holds a pointer to this editor, which would dangle after destruction if it
    // weren't taken out.
    if (m_registered)
        GR_GlobalPenStyleObservable.RemoveObserver(this);
}

// Looks the controls up by object name. Each may be missing from the form, so the later code tests
// each pointer before use.
void CPenStyleEditorDlg::FinishCreate()
{
    UI_DialogController::LoadToolTips(this);
    const QColor button = palette().color(QPalette::Current, QPalette::Button);
    const unsigned int colour = button.rgb() & 0xFFFFFF;
    auto* add = findChild<QAbstractButton*>(QStringLiteral("addButton"));
    m_removeButton = findChild<QAbstractButton*>(QStringLiteral("removeButton"));
    if (add) {
        add->setIcon(RM_LoadFadeWhiteIconSet(UT_String("icons/add.png"), colour));
        connect(add, &QAbstractButton::clicked, this, &CPenStyleEditorDlg::OnNewPen);
    }
    if (m_removeButton) {
        m_removeButton->setIcon(RM_LoadFadeWhiteIconSet(UT_String("icons/delete.png"), colour));
        connect(m_removeButton, &QAbstractButton::clicked, this, &CPenStyleEditorDlg::OnDeletePen);
    }
    m_listBox = findChild<CPenSizeListBox*>(QStringLiteral("penSizeListBox"));
    if (m_listBox)
        connect(m_listBox, &QListWidget::currentRowChanged, this, &CPenStyleEditorDlg::OnSelChange);
    m_preview = findChild<CPenStyleEditorView*>(QStringLiteral("penStylePreview"));
    m_shapeCombo = findChild<GTL_ShapeComboBox*>(QStringLiteral("shapeComboBox"));
    m_minSlider = findChild<QSlider*>(QStringLiteral("m_minSlider"));
    m_maxSlider = findChild<QSlider*>(QStringLiteral("m_maxSlider"));
    m_smoothSlider = findChild<QSlider*>(QStringLiteral("m_smoothSlider"));
    m_minLineEdit = findChild<QLineEdit*>(QStringLiteral("m_minLineEdit"));
    m_maxLineEdit = findChild<QLineEdit*>(QStringLiteral("m_maxLineEdit"));
    m_smoothLineEdit = findChild<QLineEdit*>(QStringLiteral("m_smoothLineEdit"));

    const int pressureMax = int(CPenStyle::PRESSURE_MAX);
    for (QLineEdit* field : {m_minLineEdit, m_maxLineEdit})
        if (field)
            field->setValidator(new QIntValidator(0, pressureMax, field));
    if (m_smoothLineEdit)
        m_smoothLineEdit->setValidator(new QIntValidator(0, int(CPenStyle::SMOOTH_MAX), m_smoothLineEdit));

    using D = CPenStyleEditorDlg;
    const struct
    {
        QSlider* slider;
        void (D::*end)();
        void (D::*change)(int);
    } sliders[] = {{m_minSlider, &D::EndMinSliderEdit, &D::OnMinSliderEdit},
                   {m_maxSlider, &D::EndMaxSliderEdit, &D::OnMaxSliderEdit},
                   {m_smoothSlider, &D::EndSmoothSliderEdit, &D::OnSmoothSliderEdit}};
    for (const auto& s : sliders) {
        if (!s.slider)
            continue;
        // valueChanged reports the steps of a drag and sliderReleased its end; DoEditWithCommand
        // needs both to join a drag into one undo step.
        connect(s.slider, &QSlider::sliderReleased, this, s.end);
        connect(s.slider, &QSlider::valueChanged, this, s.change);
    }
    const std::pair<QLineEdit*, void (D::*)(const QString&)> fields[] = {
        {m_minLineEdit, &D::OnMinEdit}, {m_maxLineEdit, &D::OnMaxEdit}, {m_smoothLineEdit, &D::OnSmoothEdit}};
    for (const auto& [field, slot] : fields)
        if (field)
            connect(field, &QLineEdit::textChanged, this, slot);
    if (m_shapeCombo)
        connect(m_shapeCombo, &QComboBox::currentIndexChanged, this, &D::OnBrushShapeChanged);

    UI_DialogController::CorrectCustomFont(this);
    // Registered last, when the controls are in place for the first notification. The flag
    // prevents a second registration and tells the destructor whether there is one to remove.
    if (!m_registered) {
        GR_GlobalPenStyleObservable.AddObserver(this);
        m_registered = true;
    }
}

void CPenStyleEditorDlg::SetWorkingDoc(GUT_Document* document)
{
    m_project = SUI_Panel::ProjectOf(document);
    m_undo = m_project ? m_project->GetUndoRedoManager() : nullptr;
    m_list = m_project ? m_project->GetPenStyles() : nullptr;
    if (m_listBox) {
        m_listBox->SetProject(m_project);
        m_listBox->SetWorkingDoc(m_list, m_undo);
        if (m_list && m_list->Size() > 0) {
            // Blocked so that the explicit OnSelChange below does the work just once, and also for
            // an empty list, where no row gets selected.
            const QSignalBlocker blocker(m_listBox);
            m_listBox->setCurrentRow(0);
        }
        OnSelChange();
    }
    update();
}

void CPenStyleEditorDlg::OnSelChange()
{
    if (!m_listBox)
        return;
    m_currentPos = m_listBox->currentRow();
    ChangeAll();
    Notify();
}

// Without a pen at the position m_pen keeps its values, and a following Notify sends those.
void CPenStyleEditorDlg::ChangeAll()
{
    if (!m_list || m_currentPos < 0)
        return;
    if (const CPenStyle* pen = m_list->GetPen(static_cast<unsigned int>(m_currentPos)))
        m_pen = *pen;
}

// The whole working pen, name included, is written to the current pen before the announcement,
// because OnUpdatePenstyleEditor reads its values back from there.
void CPenStyleEditorDlg::Notify()
{
    if (CPenStyle* current = GR_GlobalPenStyleObservable.GetCurrentPenStyle()) {
        // The current pen keeps its own colour.
        const CM_ColorId_t colour = current->GetColor();
        *current = m_pen;
        current->SetColor(colour);
    }
    PenStyleCommand::Announce(OB_PenStyleUpdateData::kSettingsChanged, 0);
}

// The row is the distance of the found pen from the start of the list, so the third pen gives 2.
// With no match, or in line-style mode, it is -1, and RefreshUI then leaves the list without a
// current row outside that mode.
void CPenStyleEditorDlg::ChangeCurrentPos()
{
    m_currentPos = -1;
    const CPenStyle* current = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
    if (!m_list || m_lineStyleMode || !current)
        return;
    const auto found = m_list->Find(*current);
    if (found != m_list->End())
        m_currentPos = static_cast<int>(found - m_list->Begin());
}

void CPenStyleEditorDlg::OnUpdatePenstyleEditor(const OB_PenStyleUpdateData& data)
{
    const CPenStyle* current = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
    switch (data.m_status) {
    case OB_PenStyleUpdateData::kSelectionSettingsFollow:
        // A value of 0 turns line-style mode on. On any other value the current pen gets back the
        // sizes and smoothing of the list's selected pen; after the fall-through m_pen takes them
        // from there, before the position is looked up.
        m_lineStyleMode = data.m_value == 0;
        if (!m_lineStyleMode && m_listBox) {
            m_currentPos = m_listBox->currentRow();
            CPenStyle* target = GR_GlobalPenStyleObservable.GetCurrentPenStyle();
            if (const CPenStyle* listed = m_listBox->GetPenStyle(m_currentPos); listed && target && m_list) {
                target->SetMinimumSize(listed->GetMinimumSize());
                target->SetMaximumSize(listed->GetMaximumSize());
                target->SetSmoothing(listed->GetSmoothing());
            }
        }
        [[fallthrough]];
    case OB_PenStyleUpdateData::kSettingsChanged:
    case OB_PenStyleUpdateData::kTookSelectionSettings:
    case OB_PenStyleUpdateData::kBrushEraserSwitched:
    case OB_PenStyleUpdateData::kRenamed:
        // The order matters: RefreshUI shows m_pen and m_currentPos, so both must be renewed
        // first. Other statuses only redraw what is already held.
        if (current)
            m_pen = *current;
        ChangeCurrentPos();
        RefreshUI();
        break;
    default:
        RefreshUI();
        break;
    }
}

// Setting a control emits the same signals as a user's change, so without the blockers each
// refresh would run new edit commands. In line-style mode only the maximum size is renewed; the
// other values keep their last display, with the minimum and smoothing controls disabled.
void CPenStyleEditorDlg::RefreshUI()
{
    auto setSlider = [](QSlider* slider, int value) {
        if (!slider)
            return;
        const QSignalBlocker blocker(slider);
        slider->setValue(value);
    };
    auto setField = [](QLineEdit* field, int value) {
        if (!field)
            return;
        const QSignalBlocker blocker(field);
        const QString text = QString::number(value);
        // Setting equal text would still move the cursor to the end and disturb typing. Typed "12"
        // is left alone, while "012" is replaced by "12".
        if (field->text() != text)
            field->setText(text);
    };
    setSlider(m_maxSlider, int(m_pen.GetMaximumSize()));
    setField(m_maxLineEdit, int(m_pen.GetMaximumSize()));
    if (m_shapeCombo)
        m_shapeCombo->setLinStyleMode(m_lineStyleMode);
    for (QWidget* control :
         std::initializer_list<QWidget*>{m_minLineEdit, m_minSlider, m_smoothSlider, m_smoothLineEdit})
        if (control)
            control->setEnabled(!m_lineStyleMode);
    if (!m_lineStyleMode) {
        if (m_listBox) {
            const QSignalBlocker blocker(m_listBox);
            m_listBox->setCurrentRow(m_currentPos);
        }
        setSlider(m_minSlider, int(m_pen.GetMinimumSize()));
        setField(m_minLineEdit, int(m_pen.GetMinimumSize()));
        setSlider(m_smoothSlider, int(m_pen.GetSmoothing()));
        setField(m_smoothLineEdit, int(m_pen.GetSmoothing()));
        if (m_shapeCombo) {
            const QSignalBlocker blocker(m_shapeCombo);
            m_shapeCombo->setCurrentIndex(int(m_pen.GetShape()));
        }
    }
    if (m_listBox)
        m_listBox->viewport()->update();
    // The last pen can't be deleted; OnDeletePen tests the same limit.
    if (m_removeButton)
        m_removeButton->setEnabled(m_list && m_list->Size() >= 2);
    if (m_preview)
        m_preview->update();
    if (m_shapeCombo)
        m_shapeCombo->update();
}

// Keeps the minimum no greater than the maximum by pushing the other value along: with sizes 5 and
// 20, a minimum of 30 gives 30 and 30. Negative values become 0 before the cast, which would
// otherwise turn them into huge unsigned numbers.
void CPenStyleEditorDlg::ChangeMin(int value)
{
    const auto v = static_cast<std::uint32_t>(std::max(0, value));
    m_pen.SetMinimumSize(v);
    if (m_pen.GetMaximumSize() < v)
        m_pen.SetMaximumSize(v);
}

// The mirror of ChangeMin: with sizes 5 and 20, a maximum of 3 gives 3 and 3.
void CPenStyleEditorDlg::ChangeMax(int value)
{
    const auto v = static_cast<std::uint32_t>(std::max(0, value));
    m_pen.SetMaximumSize(v);
    if (m_pen.GetMinimumSize() > v)
        m_pen.SetMinimumSize(v);
}

void CPenStyleEditorDlg::OnMinSliderEdit(int value)
{
    ChangeMin(value);
    DoEditWithCommand(true, false);
}

void CPenStyleEditorDlg::OnMaxSliderEdit(int value)
{
    ChangeMax(value);
    DoEditWithCommand(true, false);
}

void CPenStyleEditorDlg::OnSmoothSliderEdit(int value)
{
    m_pen.SetSmoothing(static_cast<std::uint32_t>(std::max(0, value)));
    DoEditWithCommand(true, false);
}

// The release signal carries no value, so it is read from the slider again before the drag is
// closed.
void CPenStyleEditorDlg::EndMinSliderEdit()
{
    if (m_minSlider)
        ChangeMin(m_minSlider->value());
    DoEditWithCommand(true, true);
}

void CPenStyleEditorDlg::EndMaxSliderEdit()
{
    if (m_maxSlider)
        ChangeMax(m_maxSlider->value());
    DoEditWithCommand(true, true);
}

void CPenStyleEditorDlg::EndSmoothSliderEdit()
{
    if (m_smoothSlider)
        m_pen.SetSmoothing(static_cast<std::uint32_t>(std::max(0, m_smoothSlider->value())));
    DoEditWithCommand(true, true);
}

namespace {
// Text that is no whole number, such as an emptied field, counts as 0, so clearing a field edits
// the pen too.
int TypedNumber(const QString& text)
{
    bool ok = false;
    const int value = text.trimmed().toInt(&ok, 10);
    return ok ? value : 0;
}
} // namespace

void CPenStyleEditorDlg::OnMinEdit(const QString& text)
{
    ChangeMin(TypedNumber(text));
    DoEditWithCommand(false, false);
}

void CPenStyleEditorDlg::OnMaxEdit(const QString& text)
{
    ChangeMax(TypedNumber(text));
    DoEditWithCommand(false, false);
}

void CPenStyleEditorDlg::OnSmoothEdit(const QString& text)
{
    // Unlike the sizes, typed smoothing is also capped at its upper limit here.
    m_pen.SetSmoothing(
        static_cast<std::uint32_t>(std::clamp(TypedNumber(text), 0, int(CPenStyle::SMOOTH_MAX))));
    DoEditWithCommand(false, false);
}

void CPenStyleEditorDlg::OnBrushShapeChanged(int index)
{
    if (index < 0)
        return;
    // The combo box index is used directly as the shape's enum value, here and in RefreshUI, so
    // its entries must keep the order of the enum.
    m_pen.SetShape(static_cast<CPenStyle::PenStyleEnum>(index));
    // With no drag open the status stays 0, which makes the choice of a shape an undo step of its
    // own.
    DoEditWithCommand(false, true);
}

// m_dragStatus is 0 outside a drag, 1 at its first change, 2 at later ones and 3 at its end. A
// drag over 10, 11 and 12 with a release runs with 1, 2, 2 and 3, then goes back to 0. Only the
// command with status 1 goes to the undo manager, so one undo covers the whole drag. Typed edits
// run with 0 and are recorded one by one: typing 25 into an emptied field records 2 and then 25.
void CPenStyleEditorDlg::DoEditWithCommand(bool fromSlider, bool endOfChange)
{
    if (endOfChange && (m_dragStatus == 1 || m_dragStatus == 2))
        m_dragStatus = 3;
    else if (fromSlider && m_dragStatus == 0)
        m_dragStatus = 1;
    else if (fromSlider && m_dragStatus == 1)
        m_dragStatus = 2;
    PenStyleCommand command(m_pen, m_list, PenStyleCommand::eEditPen, m_currentPos,
                            SUI_Panel::CurrentScene(m_project), m_dragStatus);
    // In line-style mode, or without an undo manager, the command is still executed; the command
    // it returns is owned here and freed at once.
    if (m_undo && !m_lineStyleMode && (m_dragStatus == 0 || m_dragStatus == 1))
        DC_ExecuteAndAddUndo(command, *m_undo, UT_LoadString("IDS_ZQV_EDIT_PEN_COMMAND"));
    else
        std::unique_ptr<UT_Command>(command.Execute());
    if (m_dragStatus == 3)
        m_dragStatus = 0;
}

// The change is made with or without an undo manager; without one the returned command is simply
// freed.
void CPenStyleEditorDlg::Execute(UT_Command& command, const char* label)
{
    if (m_undo)
        DC_ExecuteAndAddUndo(command, *m_undo, UT_LoadString(UT_String(label), nullptr));
    else
        std::unique_ptr<UT_Command>(command.Execute());
}

void CPenStyleEditorDlg::OnNewPen()
{
    if (!m_list)
        return;
    // The new pen starts with the sizes, smoothing and shape of the current pen, but gets its own
    // name.
    CPenStyle pen;
    if (const CPenStyle* current = GR_GlobalPenStyleObservable.GetCurrentPenStyle()) {
        pen.SetMinimumSize(current->GetMinimumSize());
        pen.SetMaximumSize(current->GetMaximumSize());
        pen.SetSmoothing(current->GetSmoothing());
        pen.SetShape(current->GetShape());
    }
    // The list's own name check decides what counts as taken, so the default name is altered until
    // no pen in the list has it.
    const UT_MakeUnique<CPenStyleList> names(*m_list, &CPenStyleList::CheckNameExist);
    pen.SetName(names.MakeUnique(UT_LoadString("IDS_XRV_DEFAULT_PEN_NAME")));
    EditPenListCommand command(pen, m_list, this, EditPenListCommand::eAddPen, -1,
                               SUI_Panel::CurrentScene(m_project));
    Execute(command, "IDS_ZQV_NEW_PEN_COMMAND");
}

void CPenStyleEditorDlg::OnDeletePen()
{
    if (!m_list || !m_listBox || m_listBox->currentRow() < 0 || m_list->Size() < 2)
        return;
    const CPenStyle* pen = m_list->GetPen(static_cast<unsigned int>(m_listBox->currentRow()));
    if (!pen)
        return;
    EditPenListCommand command(*pen, m_list, this, EditPenListCommand::eDeletePen, -1,
                               SUI_Panel::CurrentScene(m_project));
    Execute(command, "IDS_ZQV_DELETE_PEN_COMMAND");
}

// The row must exist before it can be made current. Its signal is blocked because ChangeAll and
// Notify follow, and OnSelChange would announce the pen a second time.
void CPenStyleEditorDlg::OnAddCommandExecute(const CPenStyle& pen, int index)
{
    m_currentPos = index;
    if (m_listBox) {
        m_listBox->OnAdd(pen, index);
        const QSignalBlocker blocker(m_listBox);
        m_listBox->setCurrentRow(index);
    }
    ChangeAll();
    Notify();
}

void CPenStyleEditorDlg::OnDeleteCommandExecute(int index)
{
    m_currentPos = index;
    if (m_listBox)
        m_listBox->OnRemove(index);
    const int size = m_list ? static_cast<int>(m_list->Size()) : 0;
    // The position stays on the pen that moved up, or goes to the last one: with three pens left,
    // deleting index 1 stays at 1 and index 3 becomes 2. The inner max keeps the upper bound from
    // falling below 0 for an empty list, which std::clamp doesn't allow.
    m_currentPos = std::clamp(m_currentPos, 0, std::max(0, size - 1));
    ChangeAll();
    Notify();
}
