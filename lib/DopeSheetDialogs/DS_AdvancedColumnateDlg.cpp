/*
 * Lets the user pick a range of an element's drawings and how to expose and loop them, then has
 * DC_AdvancedColumnate carry it out. The names come in groups, and both sliders count through all
 * groups as one row of positions. Edits end in UpdateCounts, which derives the cycle length and
 * frame count from the fields and stores them in members. Accept reads those members, not the
 * fields, so a pending edit must be taken first.
 */
#include "DS_AdvancedColumnateDlg.h"

#include "AS_DrawingLevelObj.h"
#include "AS_NamedCellLevelInterface.h"
#include "CAnimationSetObj.h"
#include "CDopeSheetObj.h"
#include "DC_AdvancedColumnate.h"
#include "DS_DialogSupport.h"
#include "GUT_CommandContext.h"
#include "MMX_RenderUtil.h"
#include "SR_BitMapCanvasQImage.h"
#include "SR_BitMapRenderer.h"
#include "UI_OKCancelButtons.h"
#include "UT_Command.h"
#include "UT_MessageBox.h"
#include "UT_UndoRedoManager.h"

#include <QButtonGroup>
#include <QEvent>
#include <QGroupBox>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>

#include <cstdlib>

namespace {

void ShowNumber(QLineEdit* field, int value)
{
    if (field)
        field->setText(QString::asprintf("%d", value));
}

} // namespace

DS_AdvancedColumnateDlg::DS_AdvancedColumnateDlg(const AS_CellIterator& cells, CAnimationSetObj* project,
                                                 QWidget* parent)
    : UI_DialogController(parent, "Advanced Columnate Dialog"), m_cells(cells), m_project(project)
{
    // Made before the form is loaded, since UpdateCounts and Accept use both groups without
    // testing for null.
    m_loops = new QButtonGroup(this);
    m_where = new QButtonGroup(this);
    if (!LoadDialog(kFormPath, parent, true))
        return;
    QDialog* dialog = GetDialog();
    m_fromPreview = DS_FindControl<QLabel>(dialog, "m_fromPreviewLabel");
    m_fromMedia = DS_FindControl<QLabel>(dialog, "m_fromMediaLabel");
    m_toPreview = DS_FindControl<QLabel>(dialog, "m_toPreviewLabel");
    m_toMedia = DS_FindControl<QLabel>(dialog, "m_toMediaLabel");
    m_fromSlider = DS_FindControl<QSlider>(dialog, "m_fromSlider");
    m_toSlider = DS_FindControl<QSlider>(dialog, "m_toSlider");
    m_fromName = DS_FindControl<QLineEdit>(dialog, "m_fromNameEdit");
    m_toName = DS_FindControl<QLineEdit>(dialog, "m_toNameEdit");
    m_exposeEachEdit = DS_FindControl<QLineEdit>(dialog, "m_exposeEachEdit");
    m_exposeLastEdit = DS_FindControl<QLineEdit>(dialog, "m_exposeLastEdit");
    m_loopCountEdit = DS_FindControl<QLineEdit>(dialog, "m_loopCountEdit");
    m_frameCountEdit = DS_FindControl<QLineEdit>(dialog, "m_frameCountEdit");
    // Ids are given in the order of the names: 0 for no loop, 1 for continuous, 2 for forward and
    // backward. UpdateCounts and OnLoopModeChanged test these numbers, so the order must not
    // change.
    int id = 0;
    for (const char* name : {"m_noneRadioButton", "m_continuousRadioButton", "m_forwardBackwardRadioButton"})
        if (auto* button = DS_FindControl<QRadioButton>(dialog, name))
            m_loops->addButton(button, id++);
    // Here 1 stands for insert, which is what Accept tests.
    id = 0;
    for (const char* name : {"m_overwriteRadioButton", "m_insertRadioButton"})
        if (auto* button = DS_FindControl<QRadioButton>(dialog, name))
            m_where->addButton(button, id++);
    for (QButtonGroup* group : {m_loops, m_where}) {
        group->setExclusive(true);
        if (QAbstractButton* first = group->button(0))
            first->setChecked(true);
    }
    // Return in a field confirms that field through eventFilter, so OK is not made the default
    // button.
    if (UI_OKCancelButtons* pair = InstallOKCancelButtons(UT_String("m_OKCancelButtons")))
        pair->SetOKDefault(false);

    const std::pair<QLineEdit*, std::pair<int, int>> fields[] = {{m_exposeEachEdit, {1, 999}},
                                                                 {m_exposeLastEdit, {0, 999}},
                                                                 {m_loopCountEdit, {0, 999}},
                                                                 {m_frameCountEdit, {0, 99999}}};
    for (const auto& [field, range] : fields) {
        if (!field)
            continue;
        // The field owns its validator. It limits typing, but the event filter takes the text
        // whether or not it is acceptable, so the readers still check their values.
        field->setValidator(new QIntValidator(range.first, range.second, field));
        field->installEventFilter(this);
    }
    ShowNumber(m_exposeEachEdit, 1);
    ShowNumber(m_exposeLastEdit, 1);
    ShowNumber(m_loopCountEdit, 0);
    ShowNumber(m_frameCountEdit, 0);
    for (QLineEdit* field : {m_fromName, m_toName})
        if (field)
            field->installEventFilter(this);
    for (QLabel* preview : {m_fromPreview, m_toPreview}) {
        if (!preview)
            continue;
        // The label's window colour is set to the base colour, and DrawPreview later renders on
        // that same colour, so the drawing shows no box around it.
        QPalette colours = preview->palette();
        colours.setColor(QPalette::Window, colours.color(QPalette::Base));
        preview->setPalette(colours);
        preview->setAutoFillBackground(true);
    }

    m_element = m_cells.GetNamedCellLevel();
    if (m_element)
        m_element->GetNameCol(m_names);
    // Must come before LoopFieldEnable and SetupOneSlider: it switches the form's widgets on as a
    // whole, and would undo the disabled loop fields if it ran later.
    Enable();
    if (!m_names.empty() && CountNames() > 0) {
        LoopFieldEnable(false);
        m_canvas = std::make_unique<SR_BitMapCanvasQImage>();
        m_renderer = std::make_unique<SR_BitMapRenderer>(true, true, false, false, true, true, false);
        m_canvas->SetBackground(VS_RGBA(255, 255, 255, 255));
        // Both previews share this one canvas, sized after the "from" label, or 96 by 72 without
        // it. The size is kept to at least 1 each way.
        const int width = m_fromPreview ? std::max(1, m_fromPreview->width()) : 96;
        const int height = m_fromPreview ? std::max(1, m_fromPreview->height()) : 72;
        m_canvas->Create(static_cast<unsigned>(width), static_cast<unsigned>(height), 32);
        m_canvas->SetWindowPos(0, 0, static_cast<unsigned>(width), static_cast<unsigned>(height));
        SetupOneSlider(m_fromMedia, m_fromSlider, m_fromName, m_fromPreview);
        SetupOneSlider(m_toMedia, m_toSlider, m_toName, m_toPreview);
    } else {
        for (QLabel* label : {m_fromMedia, m_toMedia})
            if (label)
                label->clear();
    }

    // Connected last, so that filling in the sliders above does not set off the slots.
    if (m_fromSlider)
        connect(m_fromSlider, &QSlider::valueChanged, this,
                &DS_AdvancedColumnateDlg::OnFromSliderValueChanged);
    if (m_toSlider)
        connect(m_toSlider, &QSlider::valueChanged, this, &DS_AdvancedColumnateDlg::OnToSliderValueChanged);
    // idClicked comes from a user's click and not from setChecked, so the defaults set above would
    // not raise it.
    connect(m_loops, &QButtonGroup::idClicked, this, &DS_AdvancedColumnateDlg::OnLoopModeChanged);
}

DS_AdvancedColumnateDlg::~DS_AdvancedColumnateDlg() = default;

bool DS_AdvancedColumnateDlg::eventFilter(QObject* watched, QEvent* event)
{
    // A field is taken when it is left or confirmed, whatever its validator
    // thinks of the text.
    bool taken = event->type() == QEvent::FocusOut;
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        taken = key == Qt::Key_Return || key == Qt::Key_Enter;
    }
    if (taken) {
        if (watched == m_fromName)
            OnFromNameChanged();
        else if (watched == m_toName)
            OnToNameChanged();
        else if (watched == m_exposeEachEdit)
            OnExposeEachChanged();
        else if (watched == m_exposeLastEdit)
            OnExposeLastChanged();
        else if (watched == m_loopCountEdit)
            OnLoopCountChanged();
        else if (watched == m_frameCountEdit)
            OnFrameCountChanged();
    }
    // The event is passed on after the field is taken, so normal focus and key handling goes on.
    // Confirming with Return and then leaving the field runs its handler twice.
    return UI_DialogController::eventFilter(watched, event);
}

// Without names the whole form is disabled except the OK and Cancel pair. OK further needs a cycle
// of at least one frame.
void DS_AdvancedColumnateDlg::Enable()
{
    const bool on = !m_names.empty();
    if (QDialog* dialog = GetDialog()) {
        for (QWidget* widget : dialog->findChildren<QWidget*>()) {
            // Skips the pair and its direct children, so that Cancel still works when there is
            // nothing to columnate.
            if (qobject_cast<UI_OKCancelButtons*>(widget) ||
                qobject_cast<UI_OKCancelButtons*>(widget->parent()))
                continue;
            widget->setEnabled(on);
        }
        if (auto* pair = DS_FindControl<UI_OKCancelButtons>(dialog, "m_OKCancelButtons"))
            pair->EnableBtnOK(on && m_cycleLength > 0);
    }
}

void DS_AdvancedColumnateDlg::LoopFieldEnable(bool enable)
{
    for (QLineEdit* field : {m_loopCountEdit, m_frameCountEdit})
        if (field)
            field->setEnabled(enable);
}

int DS_AdvancedColumnateDlg::CountNames() const
{
    int count = 0;
    for (const AS_MediaName& group : m_names)
        count += static_cast<int>(group.cellNames.size());
    return count;
}

// Finds the group holding a position in the joined row. With groups of 3, 0 and 4 names, position
// 2 is in group 0 and position 3 in group 2, as the empty group adds nothing. A position past the
// end gives the last group, and no groups give 0.
int DS_AdvancedColumnateDlg::GetMedia(int position) const
{
    int reached = 0;
    for (std::size_t g = 0; g < m_names.size(); ++g) {
        reached += static_cast<int>(m_names[g].cellNames.size());
        if (reached > position)
            return static_cast<int>(g);
    }
    return m_names.empty() ? 0 : static_cast<int>(m_names.size()) - 1;
}

// The position of a group's first name: with groups of 3, 0 and 4 names, group 2 starts at 3.
int DS_AdvancedColumnateDlg::GetMediaOffset(int group) const
{
    int before = 0;
    for (int g = 0; g < group && g < static_cast<int>(m_names.size()); ++g)
        before += static_cast<int>(m_names[static_cast<std::size_t>(g)].cellNames.size());
    return before;
}

// In that same example position 5 lies in group 2, which starts at 3, so its offset is 2.
int DS_AdvancedColumnateDlg::GetOffsetInMedia(int position) const
{
    return position - GetMediaOffset(GetMedia(position));
}

// Stores both ends as group and offset, and returns how many drawings lie between them, ends
// included. "From" may lie after "to": positions 6 and 2 give 5 drawings, and the members keep the
// ends in that backward order.
unsigned DS_AdvancedColumnateDlg::GetDrawingRange()
{
    const int from = m_fromSlider ? m_fromSlider->value() : 0;
    const int to = m_toSlider ? m_toSlider->value() : 0;
    m_firstGroup = static_cast<unsigned>(GetMedia(from));
    m_firstOffset = static_cast<unsigned>(GetOffsetInMedia(from));
    m_lastGroup = static_cast<unsigned>(GetMedia(to));
    m_lastOffset = static_cast<unsigned>(GetOffsetInMedia(to));
    return static_cast<unsigned>(std::abs(to - from) + 1);
}

int DS_AdvancedColumnateDlg::NumberOf(const QLineEdit* field)
{
    // toInt gives 0 for an empty or unreadable text, so callers treat 0 as no usable number where
    // a count must be positive.
    return field ? field->text().toInt() : 0;
}

// Recomputes everything that depends on the range, exposures and loop settings, then writes the
// corrected numbers back to the fields. It is the one place where the cycle length is worked out,
// so a handler that changes one of its inputs should end here.
void DS_AdvancedColumnateDlg::UpdateCounts()
{
    const unsigned n = GetDrawingRange();
    int each = NumberOf(m_exposeEachEdit);
    if (each < 1) {
        each = 1;
        ShowNumber(m_exposeEachEdit, 1);
    }
    int last = NumberOf(m_exposeLastEdit);
    if (last < 0) {
        last = each;
        ShowNumber(m_exposeLastEdit, last);
    }
    m_exposeEach = static_cast<unsigned>(each);
    m_exposeLast = static_cast<unsigned>(last);

    const int mode = m_loops->checkedId();
    // One exposure takes m_exposeLast frames and each other step m_exposeEach. Four drawings
    // exposed 2 frames with 3 for the last make 3 + 2 * 3 = 9.
    unsigned steps = n - 1;
    const bool looping = mode == 1 || mode == 2;
    m_forwardBackward = mode == 2;
    // Going back repeats neither end: four drawings run 1 2 3 4 3 2, six exposures, of which 2 * 4
    // - 3 = 5 are ordinary steps. With 2 and 3 frames that makes 13. A single drawing is set apart
    // because 2 * 1 - 3 would wrap round in unsigned arithmetic.
    if (mode == 2)
        steps = n == 1 ? 0 : 2 * n - 3;
    const unsigned length = m_exposeLast + m_exposeEach * steps;
    m_cycleLength = length;

    // A loop count fixes the frames: 3 loops of 13 make 39. A frame count fixes the loops: 30
    // frames of 13 show 2 whole loops and stay 30, while 5 frames are raised to 13. Without
    // looping, both settings are ignored but kept for when a loop mode is chosen again.
    int loops = 1;
    int frames = static_cast<int>(length);
    if (looping && m_loopCountMode) {
        loops = m_loopCount;
        frames = static_cast<int>(length) * loops;
    } else if (looping && m_frameCountMode) {
        if (m_frameCount < static_cast<int>(length))
            m_frameCount = static_cast<int>(length);
        frames = m_frameCount;
        // One drawing exposed for no frame makes a cycle of no length.
        loops = length > 0 ? frames / static_cast<int>(length) : 0;
    }
    // Stored in all modes, as Accept passes this member on as the number of frames.
    m_frameCount = frames;
    ShowNumber(m_frameCountEdit, frames);
    ShowNumber(m_loopCountEdit, loops);
    if (auto* pair = DS_FindControl<UI_OKCancelButtons>(GetDialog(), "m_OKCancelButtons"))
        pair->EnableBtnOK(!m_names.empty() && length > 0);
}

// Puts one end of the range on the first name. The slots are not connected yet, so name, group
// label and preview are filled in here directly. Seven names give a slider from 0 to 6.
void DS_AdvancedColumnateDlg::SetupOneSlider(QLabel* groupLabel, QSlider* slider, QLineEdit* nameEdit,
                                             QLabel* preview)
{
    if (!slider || !nameEdit)
        return;
    slider->setRange(0, CountNames() - 1);
    slider->setValue(0);
    slider->setEnabled(true);
    nameEdit->setEnabled(true);
    nameEdit->setText(m_names.front().cellNames.front().ToQString());
    if (groupLabel)
        groupLabel->setText(m_names.front().name.ToQString());
    DrawPreview(preview, 0);
}

void DS_AdvancedColumnateDlg::DrawPreview(QLabel* label, int position)
{
    if (!label || !m_canvas || !m_renderer || m_names.empty())
        return;
    const AS_MediaName& group = m_names[static_cast<std::size_t>(GetMedia(position))];
    const int offset = GetOffsetInMedia(position);
    // Cleared first, so that the early returns below leave an empty preview instead of the
    // previous drawing.
    label->clear();
    if (group.media) {
        // Frames of a media are rendered by the frame renderer, which this
        // build does not have: the preview stays empty.
        return;
    }
    auto* drawings = dynamic_cast<AS_DrawingLevelObj*>(m_element);
    AS_DopeSheetDrawingObj* drawing =
        drawings && offset >= 0 && offset < static_cast<int>(group.cellNames.size())
            ? drawings->GetDrawing(group.cellNames[static_cast<std::size_t>(offset)])
            : nullptr;
    if (!drawing)
        return;
    m_renderer->FreeTextureMemory();
    const QColor window = label->palette().color(QPalette::Window);
    const VS_RGBA background(static_cast<unsigned char>(window.red()),
                             static_cast<unsigned char>(window.green()),
                             static_cast<unsigned char>(window.blue()), 255);
    if (!MMX_RenderUtil::RenderDrawing(drawing, m_cells.GetDopeSheet(), m_canvas.get(), background,
                                       m_renderer.get()))
        return;
    if (QImage* image = m_canvas->GetImage())
        // A deep copy: the canvas's image wraps pixels the next preview redraws.
        label->setPixmap(QPixmap::fromImage(image->copy().convertToFormat(QImage::Format_RGB32)));
}

// Brings name, group label and preview in line with the slider. Setting the text raises no focus
// or key event, so it does not lead back into UpdateFromTextField.
void DS_AdvancedColumnateDlg::SliderMoved(int position, QLabel* groupLabel, QLineEdit* nameEdit,
                                          QLabel* preview)
{
    if (m_names.empty() || position < 0 || position >= CountNames())
        return;
    const AS_MediaName& group = m_names[static_cast<std::size_t>(GetMedia(position))];
    if (nameEdit)
        nameEdit->setText(group.cellNames[static_cast<std::size_t>(GetOffsetInMedia(position))].ToQString());
    if (groupLabel)
        groupLabel->setText(group.name.ToQString());
    DrawPreview(preview, position);
    UpdateCounts();
}

void DS_AdvancedColumnateDlg::OnFromSliderValueChanged(int i_value)
{
    SliderMoved(i_value, m_fromMedia, m_fromName, m_fromPreview);
}

void DS_AdvancedColumnateDlg::OnToSliderValueChanged(int i_value)
{
    SliderMoved(i_value, m_toMedia, m_toName, m_toPreview);
}

// Moves the slider to the typed name, searched without regard to case and only within the group
// the slider now stands in. An unknown name gives a warning and leaves the slider where it is.
void DS_AdvancedColumnateDlg::UpdateFromTextField(QSlider* slider, QLineEdit* nameEdit, QLabel* preview)
{
    // The guard keeps a nested call out: a warning box that takes the focus would send the field's
    // FocusOut here again while the first call is still running.
    if (m_textUpdateGuard > 0 || !slider || !nameEdit || m_names.empty())
        return;
    ++m_textUpdateGuard;
    const UT_String text(nameEdit->text());
    if (!text.empty()) {
        const int g = GetMedia(slider->value());
        const std::vector<UT_String>& names = m_names[static_cast<std::size_t>(g)].cellNames;
        int found = -1;
        for (std::size_t k = 0; k < names.size() && found < 0; ++k)
            if (names[k].compare_nocase(text) == 0)
                found = static_cast<int>(k);
        if (found >= 0) {
            // An index of 2 in a group starting at 3 puts the slider at 5. The slider signals only
            // a real change, so counts and preview are refreshed below for a name it already stood
            // on.
            slider->setValue(GetMediaOffset(g) + found);
            // Replaces the typed letter case with the name's own.
            nameEdit->setText(names[static_cast<std::size_t>(found)].ToQString());
            UpdateCounts();
            DrawPreview(preview, slider->value());
        } else {
            UT_WarningMessage(DS_LoadString("IDS_ELEMENT_INFO_NOT_FOUND"));
        }
    }
    --m_textUpdateGuard;
}

void DS_AdvancedColumnateDlg::OnFromNameChanged()
{
    UpdateFromTextField(m_fromSlider, m_fromName, m_fromPreview);
}

void DS_AdvancedColumnateDlg::OnToNameChanged()
{
    UpdateFromTextField(m_toSlider, m_toName, m_toPreview);
}

void DS_AdvancedColumnateDlg::OnExposeEachChanged()
{
    UpdateCounts();
}

void DS_AdvancedColumnateDlg::OnExposeLastChanged()
{
    UpdateCounts();
}

void DS_AdvancedColumnateDlg::OnLoopModeChanged(int i_newMode)
{
    // The two count fields make sense only while looping, so the no-loop mode greys them out.
    LoopFieldEnable(i_newMode == 1 || i_newMode == 2);
    UpdateCounts();
}

// Whichever of the two count fields was last given a positive number rules, and UpdateCounts
// derives the other from it.
void DS_AdvancedColumnateDlg::OnLoopCountChanged()
{
    const int count = NumberOf(m_loopCountEdit);
    if (count > 0) {
        m_loopCountMode = true;
        m_frameCountMode = false;
        m_loopCount = count;
        UpdateCounts();
    } else {
        // Zero or an empty text drops both modes, so the next UpdateCounts falls back to a single
        // loop.
        m_loopCountMode = m_frameCountMode = false;
        if (m_frameCountEdit)
            m_frameCountEdit->clear();
    }
}

// The mirror of OnLoopCountChanged: here the frames rule and the loops are derived. UpdateCounts
// may raise the typed count to one full cycle.
void DS_AdvancedColumnateDlg::OnFrameCountChanged()
{
    const int count = NumberOf(m_frameCountEdit);
    if (count > 0) {
        m_frameCountMode = true;
        m_loopCountMode = false;
        m_frameCount = count;
        UpdateCounts();
    } else {
        m_loopCountMode = m_frameCountMode = false;
        if (m_loopCountEdit)
            m_loopCountEdit->clear();
    }
}

void DS_AdvancedColumnateDlg::Accept()
{
    // Makes the field being edited lose the focus, so eventFilter takes its text and the members
    // read below are up to date.
    InsureFocusLoss();
    // Without names, a project or a cycle of at least one frame nothing is changed, yet the dialog
    // still closes.
    if (!m_names.empty() && m_project && m_cycleLength > 0) {
        CDopeSheetObj* scene = m_cells.GetDopeSheet();
        const GUT_CommandContext context(scene ? scene->GetDopeSheetId() : AS_DopeSheetId());
        UT_Command* reverse = DC_AdvancedColumnate(
            m_project, m_cells, m_names, m_firstGroup, m_firstOffset, m_lastGroup, m_lastOffset, m_exposeEach,
            m_exposeLast, static_cast<unsigned>(m_frameCount), m_forwardBackward ? 1u : 0u,
            m_where->checkedId() == 1, context);
        // The change is already made at this point; the reverse is what gets recorded, and null
        // means there is no undo step to add.
        if (reverse)
            m_project->GetUndoRedoManager()->AddUndo(reverse,
                                                     DS_LoadString("IDS_AC_ADVANCED_COLUMNATE_UNDO_LABEL"));
    }
    UI_DialogController::Accept();
}
