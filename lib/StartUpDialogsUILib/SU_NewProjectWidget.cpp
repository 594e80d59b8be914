/*
 * Runs the new-project page: a preset list, a project name, and fields for frame rate and camera
 * size. LoadInto builds the page and FinishCreate wires it; InitializeContents must then fill the
 * presets and choose the first. From there m_current holds the values in force, written by a
 * preset choice or by typing, and read by CheckValidity, GetNewProjectParams and
 * SavePresetSettings. The custom preset stays last in m_presets, and combo box rows match
 * m_presets by index; the editing code relies on both.
 */
#include "SU_NewProjectWidget.h"

#include "GUT_LineEdit.h"
#include "PR_Preferences.h"
#include "RM_ResourcePath.h"
#include "SU_LoadForm.h"
#include "UI_DialogController.h"
#include "UT_FormatMessage.h"
#include "UT_LoadString.h"
#include "UT_MessageBox.h"

#include <QComboBox>
#include <QDomDocument>
#include <QFile>
#include <QFrame>
#include <QIntValidator>
#include <QKeyEvent>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

#include <stdexcept>

namespace {
// These fill the custom preset and replace last-used numbers that are out of range.
constexpr int kDefaultFrameRate = 12;
constexpr int kDefaultWidth = 500;
constexpr int kDefaultHeight = 375;

// A name neither starts nor ends with white space, and holds none of the
// characters file systems and the project's own names refuse.
const char* const kNamePattern = R"(^[^\s.*/\\<>:?"|][^.*/\\<>:?"|]*[^\s.*/\\<>:?"|]$)";

int Number(UT_String const& text)
{
    // Text that is empty, not a whole number or too large for an int gives 0, which CheckValidity
    // then rejects: "24" gives 24, "abc" gives 0.
    return text.ToQString().toInt(nullptr, 10);
}

UT_String InRangeOr(int value, int top, int fallback)
{
    // With a fallback of 12, a stored 0 gives "12" while 1 stays "1"; top itself is still
    // accepted.
    return UT_String(QString::number(value >= 1 && value <= top ? value : fallback));
}

QDomElement FirstDescendant(QDomElement const& element, const char* tag)
{
    // Searches at every depth below the element, not just its children. Without a match the result
    // is a null element, which callers test with isNull.
    return element.elementsByTagName(QString::fromUtf8(tag)).item(0).toElement();
}

template <class Edit> Edit* FindNamed(QWidget* root, const char* name)
{
    // Gives null when the form has no child of that name and type, which is why the widget
    // pointers are tested before use throughout.
    return root->findChild<Edit*>(QString::fromUtf8(name));
}
} // namespace

SU_NewProjectWidget::SU_NewProjectWidget(QWidget* parent) : QWidget(parent) {}

SU_NewProjectWidget* SU_NewProjectWidget::LoadInto(QFrame* frame, bool withCreateButton)
{
    if (!frame)
        return nullptr;
    QWidget* loaded = SU_LoadForm("forms/SU_NewProjectWidget.ui", frame);
    // The form's top widget must be of this class. Anything else is deleted here, since it would
    // otherwise stay behind as a child of the frame; deleting null is harmless.
    auto* widget = qobject_cast<SU_NewProjectWidget*>(loaded);
    if (!widget) {
        delete loaded;
        return nullptr;
    }
    // The fields exist only once the form is loaded, so they cannot be looked up in the
    // constructor.
    widget->FinishCreate(withCreateButton);
    auto* column = new QVBoxLayout(frame);
    column->setContentsMargins(0, 0, 0, 0);
    column->addWidget(widget, 0, Qt::AlignCenter);
    widget->show();
    return widget;
}

void SU_NewProjectWidget::FinishCreate(bool withCreateButton)
{
    m_withCreateButton = withCreateButton;
    m_cmbPreset = FindNamed<QComboBox>(this, "m_cmbPreset");
    m_projectName = FindNamed<QLineEdit>(this, "m_projectName");
    m_frameRate = FindNamed<QLineEdit>(this, "m_frameRate");
    m_width = FindNamed<QLineEdit>(this, "m_width");
    m_height = FindNamed<QLineEdit>(this, "m_height");
    m_btnCreate = FindNamed<QPushButton>(this, "m_btnCreate");

    // Return typed in a field is meant to reach keyPressEvent below, which reports it as
    // KeyEnterPress. Plain QLineEdit fields fail the cast and are left as they are.
    for (QLineEdit* field : {m_projectName, m_frameRate, m_width, m_height})
        if (auto* edit = qobject_cast<GUT_LineEdit*>(field))
            edit->SetLetReturnPass(true);

    // Each validator is a child of its field and is deleted with it.
    if (m_frameRate)
        m_frameRate->setValidator(new QIntValidator(1, kMaxFrameRate, m_frameRate));
    if (m_width)
        m_width->setValidator(new QIntValidator(1, kMaxCameraSize, m_width));
    if (m_height)
        m_height->setValidator(new QIntValidator(1, kMaxCameraSize, m_height));
    if (m_projectName)
        m_projectName->setValidator(new QRegularExpressionValidator(
            QRegularExpression(QString::fromUtf8(kNamePattern)), m_projectName));

    UI_DialogController::LoadToolTips(this);

    // The activated signal comes from the user's choice only, not from setCurrentIndex, so code
    // that changes the row must call OnPresetSelChanged itself.
    if (m_cmbPreset)
        connect(m_cmbPreset, &QComboBox::activated, this, &SU_NewProjectWidget::OnPresetSelChanged);
    // Unlike textChanged, textEdited is silent on setText. Otherwise filling the fields from a
    // preset would count as typing and switch the list to the custom preset.
    if (m_frameRate)
        connect(m_frameRate, &QLineEdit::textEdited, this, &SU_NewProjectWidget::OnEditFrameRate);
    if (m_width)
        connect(m_width, &QLineEdit::textEdited, this, &SU_NewProjectWidget::OnEditWidth);
    if (m_height)
        connect(m_height, &QLineEdit::textEdited, this, &SU_NewProjectWidget::OnEditHeight);
    if (m_projectName)
        connect(m_projectName, &QLineEdit::textEdited, this, &SU_NewProjectWidget::OnEditProjectName);
    if (m_btnCreate) {
        connect(m_btnCreate, &QPushButton::clicked, this, &SU_NewProjectWidget::OnCreateClicked);
        m_btnCreate->setVisible(withCreateButton);
    }
}

void SU_NewProjectWidget::InitializeContents()
{
    try {
        // An exception leaves CreatePresetList before it adds the custom preset, so the handler
        // adds it; either way it ends up last, exactly once.
        CreatePresetList();
    } catch (std::runtime_error const& fault) {
        // The page must still offer a new project: keep what was read and
        // the custom preset, and say once what went wrong.
        m_presets.push_back(CustomPreset());
        UT_ErrorMessage(UT_FormatMessage(UT_LoadString(UT_String("IDS_SU_PRESETS_UNREADABLE"), "SU_Strings"),
                                         UT_String(fault.what())));
    }
    FillCmdPreset();
    // Row 0 is the last-used preset if one is stored, else the first one read, else the custom
    // one. The call is needed to fill m_current and the fields.
    OnPresetSelChanged(0);
    if (m_projectName) {
        m_projectName->setText(UT_LoadString(UT_String("Untitled"), nullptr).ToQString());
        m_projectName->setFocus();
        m_projectName->selectAll();
    }
}

SAniPreset SU_NewProjectWidget::CustomPreset()
{
    const UT_String custom = UT_LoadString(UT_String("IDS_CUSTOM"), "Localizable");
    return SAniPreset{UT_String("custom"),
                      custom,
                      UT_String(QString::number(kDefaultFrameRate)),
                      UT_String(QString::number(kDefaultWidth)),
                      UT_String(QString::number(kDefaultHeight)),
                      custom};
}

void SU_NewProjectWidget::CreatePresetList()
{
    m_presets.clear();
    SAniPreset work;
    // The last-used preset goes first so that it is the one selected at start. Its values stay in
    // work, which ReadPresetFile then writes over.
    if (GetLastUsedProjectPreset(work))
        m_presets.push_back(work);
    ReadPresetFile(work);
    m_presets.push_back(CustomPreset());
}

void SU_NewProjectWidget::ReadPresetFile(SAniPreset& work)
{
    // Appends the presets of the XML file to m_presets in file order. It throws runtime_error when
    // the file cannot be opened, parsed or accepted; presets appended before a bad element remain
    // in the list.
    QDomDocument document(QStringLiteral("projects_presets"));
    QFile file(RM_GetResourcePath(UT_String("projects_presets.xml")).ToQString());
    if (file.fileName().isEmpty() || !file.open(QIODevice::ReadOnly))
        throw std::runtime_error("cannot open animation preset definition file");
    if (!document.setContent(&file))
        throw std::runtime_error("error while parsing animation preset definition file");
    const QDomElement root = document.documentElement();
    if (root.tagName() != QStringLiteral("preset-def"))
        throw std::runtime_error(
            "error while parsing animation preset definition file, invalid root element");

    const QString language = PR_Preferences::GetInstance().PreferredLanguage().ToQString();
    // Pairs each tag with the member it fills, so a new preset value needs one more row here.
    const struct
    {
        const char* tag;
        UT_String SAniPreset::*field;
    } fields[] = {{"id", &SAniPreset::id},
                  {"text", &SAniPreset::text},
                  {"frameRate", &SAniPreset::frameRate},
                  {"width", &SAniPreset::width},
                  {"height", &SAniPreset::height},
                  {"description", &SAniPreset::description}};
    for (QDomNode node = root.firstChild(); !node.isNull(); node = node.nextSibling()) {
        const QDomElement preset = node.toElement();
        // Comments and text between the elements convert to a null element and are passed over, as
        // are other tags.
        if (preset.isNull() || preset.tagName() != QStringLiteral("preset"))
            continue;
        const QString lang = preset.attribute(QStringLiteral("lang"));
        // A preset without a lang attribute suits every language; one marked "fr" is skipped when
        // the preferred language is "en". Skipping comes before reading, so work keeps the values
        // of the last preset accepted.
        if (!lang.isEmpty() && lang != language)
            continue;
        // A missing tag keeps the value of the preset before.
        for (const auto& f : fields) {
            const QDomElement value = FirstDescendant(preset, f.tag);
            if (!value.isNull())
                work.*f.field = UT_String(value.text());
        }
        // Frame rate and description may be empty. The test sees inherited values too: after a
        // preset of width 500, one without a width tag passes with 500.
        if (work.id.empty() || work.text.empty() || work.width.empty() || work.height.empty())
            throw std::runtime_error("error while parsing animation preset definition file, invalid element");
        m_presets.push_back(work);
    }
}

void SU_NewProjectWidget::FillCmdPreset()
{
    if (!m_cmbPreset)
        return;
    m_cmbPreset->clear();
    for (SAniPreset const& preset : m_presets)
        m_cmbPreset->addItem(preset.text.ToQString());
}

bool SU_NewProjectWidget::GetLastUsedProjectPreset(SAniPreset& preset) const
{
    const PR_Preferences& prefs = PR_Preferences::GetInstance();
    // An empty name means no preset was saved; the caller's preset is then left unchanged.
    if (prefs.m_lastUsedPresetName.empty())
        return false;
    preset.id = prefs.m_lastUsedPresetName;
    preset.text = UT_LoadString(UT_String("IDS_MOST_RECENT"), "Localizable");
    preset.frameRate = InRangeOr(prefs.m_lastUsedPresetFrameRate, kMaxFrameRate, kDefaultFrameRate);
    preset.width = InRangeOr(prefs.m_lastUsedPresetCamWidth, kMaxCameraSize, kDefaultWidth);
    preset.height = InRangeOr(prefs.m_lastUsedPresetCamHeight, kMaxCameraSize, kDefaultHeight);
    preset.description = prefs.m_lastUsedPresetDesc;
    return true;
}

bool SU_NewProjectWidget::CheckValidity() const
{
    // Checks the lower bounds only; the upper limits are kept by the field validators. The numbers
    // come from m_current, not from the fields, so the edit slots must update it before asking.
    return m_projectName && !m_projectName->text().isEmpty() && Number(m_current.frameRate) >= 1 &&
           Number(m_current.width) >= 1 && Number(m_current.height) >= 1;
}

void SU_NewProjectWidget::GetNewProjectParams(UT_String& name, int& frameRate, int& width, int& height) const
{
    // Nothing is checked here: unreadable numbers come out as 0, so callers should ask
    // CheckValidity first.
    name = m_projectName ? UT_String(m_projectName->text()) : UT_String();
    frameRate = Number(m_current.frameRate);
    width = Number(m_current.width);
    height = Number(m_current.height);
}

void SU_NewProjectWidget::SavePresetSettings() const
{
    PR_Preferences& prefs = PR_Preferences::GetInstance();
    // The counterpart of GetLastUsedProjectPreset. The preset's text is not saved, because that
    // method supplies its own label.
    prefs.m_lastUsedPresetName = m_current.id;
    prefs.m_lastUsedPresetDesc = m_current.description;
    prefs.m_lastUsedPresetFrameRate = Number(m_current.frameRate);
    prefs.m_lastUsedPresetCamWidth = Number(m_current.width);
    prefs.m_lastUsedPresetCamHeight = Number(m_current.height);
}

void SU_NewProjectWidget::OnPresetSelChanged(int newSel)
{
    // The row must exist in both the combo box and m_presets, as it indexes the two alike; a
    // negative or too large row changes nothing.
    if (!m_cmbPreset || newSel < 0 || newSel >= m_cmbPreset->count() ||
        newSel >= static_cast<int>(m_presets.size()))
        return;
    SAniPreset const& preset = m_presets[static_cast<std::size_t>(newSel)];
    m_current.id = preset.id;
    m_current.frameRate = preset.frameRate;
    m_current.width = preset.width;
    m_current.height = preset.height;
    m_current.description = preset.description;
    if (m_frameRate)
        m_frameRate->setText(preset.frameRate.ToQString());
    if (m_width)
        m_width->setText(preset.width.ToQString());
    if (m_height)
        m_height->setText(preset.height.ToQString());
    m_cmbPreset->setToolTip(preset.description.ToQString());
}

void SU_NewProjectWidget::OnEditFrameRate(QString const& newFR)
{
    m_current.frameRate = UT_String(newFR);
    ValueEdited();
}

void SU_NewProjectWidget::OnEditWidth(QString const& newW)
{
    m_current.width = UT_String(newW);
    ValueEdited();
}

void SU_NewProjectWidget::OnEditHeight(QString const& newH)
{
    m_current.height = UT_String(newH);
    ValueEdited();
}

void SU_NewProjectWidget::OnEditProjectName(QString const&)
{
    // Also called by ValueEdited, so that name and number edits report validity in the same way;
    // the text argument is not used.
    const bool valid = CheckValidity();
    Q_EMIT ValidityOfParameters(valid);
    if (m_withCreateButton && m_btnCreate)
        m_btnCreate->setEnabled(valid);
}

void SU_NewProjectWidget::ValueEdited()
{
    // The calling slot has already stored the new text in m_current, so validity is judged on the
    // new value.
    OnEditProjectName(QString());
    if (m_presets.empty() || !m_cmbPreset)
        return;
    // Typing turns the selection into the custom preset. If a preset of 24 frames at 500 by 375 is
    // shown and the user types 25, the custom preset becomes 25 at 500 by 375 and the list moves
    // to its last row.
    SAniPreset& custom = m_presets.back();
    custom.frameRate = m_current.frameRate;
    custom.width = m_current.width;
    custom.height = m_current.height;
    const int last = m_cmbPreset->count() - 1;
    m_cmbPreset->setCurrentIndex(last);
    // Called directly because setCurrentIndex does not emit activated. It gives m_current the
    // custom id and description, so SavePresetSettings does not store edited numbers under the
    // former preset's id.
    OnPresetSelChanged(last);
}

void SU_NewProjectWidget::OnCreateClicked(bool)
{
    if (m_withCreateButton)
        Q_EMIT CreateClicked();
}

void SU_NewProjectWidget::keyPressEvent(QKeyEvent* event)
{
    // Key_Return is the main key and Key_Enter the one on the keypad. Accepting the event keeps it
    // from travelling on to the parent widget; other keys take the normal route.
    if (event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) {
        Q_EMIT KeyEnterPress();
        event->accept();
        return;
    }
    QWidget::keyPressEvent(event);
}
