#pragma once
// A column of start-page lines, one per entry, with a line of its own when
// there is no entry and, for lists that have a browse text, a last line that
// picks a project file through a file dialog. The list opens nothing: it
// keeps the entry the user picked and announces it.

#include "PL_FileSpec.h"
#include "SU_Tutorial.h"
#include "UT_String.h"

#include <QWidget>

#include <list>
#include <memory>

class QVBoxLayout;
class SU_FileLabelWidget;

class SU_FileListWidget : public QWidget
{
    Q_OBJECT
public:
    explicit SU_FileListWidget(QWidget* parent);
    ~SU_FileListWidget() override;

    // Rebuilds the lines from the first maxCount entries.
    void InitializeContents(std::list<SU_Tutorial> const& entries, UT_String const& browseText,
                            PL_FileSpec const& browseFolder, int maxCount);
    // Hands over the picked entry; false when none is picked.
    bool GetSelectedFile(SU_Tutorial& entry);
    void ClearPresentationFileList();

    std::list<SU_FileLabelWidget*> const& GetLines() const { return m_lines; }
    SU_FileLabelWidget* GetBrowseLine() const { return m_browseLine; }

Q_SIGNALS:
    void FileSelected();

public Q_SLOTS:
    void OnFileSelected(int id);
    void OpenBrowseDlg();

private:
    SU_FileLabelWidget* m_browseLine = nullptr;
    std::list<SU_FileLabelWidget*> m_lines;
    std::list<SU_Tutorial> m_entries;
    PL_FileSpec m_browseFolder;
    std::unique_ptr<SU_Tutorial> m_picked;
};
