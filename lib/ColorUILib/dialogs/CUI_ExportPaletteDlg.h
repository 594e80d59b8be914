#pragma once
// The modal dialog in which the user chooses which palettes of a palette
// list go into a palette exchange file, and where the file goes. At first
// only the current palette is checked and the file is named after it in the
// folder palettes were last exported to or imported from. OK refuses a path
// whose folder does not exist and asks before replacing a file; the
// extension is always the exchange file's. Writing the file is the caller's.

#include "CM_ColorId_t.h"
#include "PL_FileSpec.h"
#include "UI_DialogController.h"

#include <list>

class CM_PaletteList;
class CUI_ExportPaletteList;
class QLineEdit;
class QPushButton;

class CUI_ExportPaletteDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/CUI_ExportPaletteDlg.ui";
    // The folder is remembered under the key the palette import uses too.
    static constexpr const char* kDialogKey = "ExportImportPalette";

    CUI_ExportPaletteDlg(QWidget* parent, CM_PaletteList* list, CM_ColorId_t& current);

    void getPaletteIDLst(std::list<CM_ColorId_t>& ids) const;
    void getFileSpec(PL_FileSpec& file) const { file = m_fileSpec; }

    CUI_ExportPaletteList* GetExportPaletteList() const { return m_exportPaletteList; }

public Q_SLOTS:
    void OnPressSelectAll(bool);
    void OnPressClearAll(bool);
    void OnPressBrowse(bool);

protected Q_SLOTS:
    void Accept() override;

private:
    UI_OKCancelButtons* m_OKCancelButtons = nullptr;
    QPushButton* m_btnSelectAll = nullptr;
    QPushButton* m_btnClearAll = nullptr;
    QPushButton* m_browseButton = nullptr;
    QLineEdit* m_destinationFileName = nullptr;
    CUI_ExportPaletteList* m_exportPaletteList = nullptr;
    CM_ColorId_t& m_paletteId;
    PL_FileSpec m_fileSpec;
};
