#pragma once
// The exposure sheet's imports into cells from the current cell on: image
// files, image files vectorized, drawing files through the importer plug-ins, and scans
// (plain or vectorized) through the scanner connection it makes on first
// use; and drawings updated from their templates. What the user chooses is asked through the sheet's action
// shell.

#include <functional>
#include <vector>

class DS_ActionShell;
class PL_FileSpec;
class QWidget;
class UT_TWAIN;

class DS_ImportActions
{
public:
    // The shell is looked up at each import: the sheet may replace it.
    explicit DS_ImportActions(std::function<DS_ActionShell&()> shell);

    // Image files chosen by the user, one to a cell.
    void ImportImages();
    // Image files chosen in the import and vectorize dialog, into the cells
    // of the current vector element.
    void ImportVectorized();
    // One undo step; the program's position stays.
    void ImportFromPlugin();
    void SelectScanSource();
    // Scans into the current bitmap element's cells.
    void Scan();
    // Scans vectorized into the current vector element's cells.
    void ScanVectorized();
    // The selected columns' drawings updated from their templates, as the
    // user confirms them in a dialog over the parent.
    void UpdateDrawingsFromTemplate(QWidget* parent);

    // Image or sound files into cells at the program's position, one undo
    // step whenever any went in; the files that did not are reported after.
    static void ImportFiles(const std::vector<PL_FileSpec>& files, bool sounds);

private:
    UT_TWAIN* Scanner();

    std::function<DS_ActionShell&()> m_shell;
    UT_TWAIN* m_scanner = nullptr;
};
