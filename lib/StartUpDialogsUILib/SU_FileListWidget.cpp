/*
 * Turns a list of entries into clickable lines and remembers which entry was chosen. A click on a
 * line looks its id up in the stored entries; the browse line asks for a path instead. Both store
 * a copy in m_picked and emit FileSelected, after which the receiver collects the pick with
 * GetSelectedFile.
 */
#include "SU_FileListWidget.h"

#include "SU_FileLabelWidget.h"
#include "UI_FileIconProvider.h"
#include "UT_LoadString.h"

#include <QDir>
#include <QFileDialog>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace {
constexpr int kSpacing = 3;
constexpr int kFolderIconSize = 16;
} // namespace

SU_FileListWidget::SU_FileListWidget(QWidget* parent) : QWidget(parent) {}

SU_FileListWidget::~SU_FileListWidget() = default;

void SU_FileListWidget::InitializeContents(std::list<SU_Tutorial> const& entries, UT_String const& browseText,
                                           PL_FileSpec const& browseFolder, int maxCount)
{
    m_picked.reset();
    m_browseFolder = browseFolder;
    m_entries = entries;
    ClearPresentationFileList();

    // The old layout has to be deleted first, since a widget that still has one does not take
    // another.
    delete layout();
    auto* column = new QVBoxLayout(this);
    column->setSpacing(kSpacing);
    column->setContentsMargins(0, 0, 0, 0);

    int made = 0;
    for (SU_Tutorial const& entry : m_entries) {
        if (made >= maxCount)
            break;
        auto* line = new SU_FileLabelWidget(this);
        line->setMaximumWidth(maximumWidth());
        line->Initialize(entry);
        m_lines.push_back(line);
        column->addWidget(line, 0, Qt::AlignLeft);
        connect(line, &SU_FileLabelWidget::Clicked, this, &SU_FileListWidget::OnFileSelected);
        line->show();
        ++made;
    }
    // Also reached when maxCount is 0 although there are entries. The line is not connected to a
    // slot, so clicking it picks nothing.
    if (made == 0) {
        auto* empty = new SU_FileLabelWidget(this);
        empty->setMaximumWidth(maximumWidth());
        empty->Initialize(0, UT_LoadString(UT_String("IDS_NO_FILE_AVAILABLE"), "Localizable"), UT_String(),
                          UT_String(), nullptr);
        m_lines.push_back(empty);
        column->addWidget(empty, 0, Qt::AlignLeft);
    }

    // The browse line is not kept in m_lines, so ClearPresentationFileList does not delete it and
    // it is replaced here.
    delete m_browseLine;
    m_browseLine = nullptr;
    if (!browseText.empty() && !m_browseFolder.GetFilePath().empty()) {
        UI_FileIconProvider provider;
        const QPixmap folderIcon =
            provider.icon(QFileIconProvider::Folder).pixmap(kFolderIconSize, kFolderIconSize);
        m_browseLine = new SU_FileLabelWidget(this);
        m_browseLine->setMaximumWidth(maximumWidth());
        // After three entry lines the id is 4. It is not looked up among the entries, because this
        // line is connected to OpenBrowseDlg, which takes no id.
        m_browseLine->Initialize(made + 1, browseText, browseText, browseText, &folderIcon);
        connect(m_browseLine, &SU_FileLabelWidget::Clicked, this, &SU_FileListWidget::OpenBrowseDlg);
        column->addSpacing(kSpacing);
        column->addWidget(m_browseLine, 0, Qt::AlignLeft);
    }
    column->addStretch();
}

bool SU_FileListWidget::GetSelectedFile(SU_Tutorial& entry)
{
    // The pick is handed over once: a second call without a new choice returns false and leaves
    // entry untouched.
    if (!m_picked)
        return false;
    entry = *m_picked;
    m_picked.reset();
    return true;
}

void SU_FileListWidget::ClearPresentationFileList()
{
    for (SU_FileLabelWidget* line : m_lines) {
        disconnect(line, nullptr, this, nullptr);
        delete line;
    }
    m_lines.clear();
}

void SU_FileListWidget::OnFileSelected(int id)
{
    // With duplicate ids the first entry wins. The search covers the stored entries, including
    // those beyond maxCount that got no line.
    for (SU_Tutorial const& entry : m_entries) {
        if (entry.tutorialID() == id) {
            m_picked = std::make_unique<SU_Tutorial>(entry);
            break;
        }
    }
    Q_EMIT FileSelected();
}

void SU_FileListWidget::OpenBrowseDlg()
{
    // The user's documents folder is named at start-up but made only now,
    // when browsing first needs it.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (m_browseFolder.GetFilePath().ToQString() == documents)
        QDir().mkpath(documents);
    const QString path = QFileDialog::getOpenFileName(
        nullptr, QString(), m_browseFolder.GetFilePath().ToQString(),
        UT_LoadString(UT_String("IDS_XRV_DOCUMENT_FILTER"), "Localizable").ToQString());
    // Cancelling the dialog keeps an earlier pick and announces nothing.
    if (path.isEmpty())
        return;
    m_picked =
        std::make_unique<SU_Tutorial>(UT_String(), UT_String(path), UT_String(), UT_String(), QPixmap());
    Q_EMIT FileSelected();
}
