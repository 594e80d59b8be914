#pragma once
// The modal dialog that edits one texture of a palette: its name, its tiling
// flag and, optionally, a new image file. It only collects the values; the
// colour panel applies them after OK. The two size fields keep their form
// names ("height" shows the width, "width" the height); their labels say what
// each shows.

#include "PL_FileSpec.h"
#include "UI_DialogController.h"
#include "UT_String.h"

class PL_Bitmap;
class QLabel;
class QLineEdit;

class CUI_TexturePropertiesDlg : public UI_DialogController
{
    Q_OBJECT
public:
    static constexpr const char* kFormPath = "forms/CUI_TexturePropertiesDlg.ui";
    static constexpr const char* kDialogKey = "TextureImport";
    static constexpr int kPreviewSize = 64;

    CUI_TexturePropertiesDlg(QWidget* parent, const UT_String& name, int width, int height, bool tile,
                             const PL_Bitmap& preview);

    const UT_String& GetColorName() const { return m_colorName; }
    // Not a file until an image was chosen and read.
    const PL_FileSpec& GetFile() const { return m_file; }
    bool IsTile() const { return m_tile; }

public Q_SLOTS:
    void OnDirBrowse();

protected Q_SLOTS:
    void Accept() override;

private:
    void ShowSize(int width, int height);
    template <class T> T* Child(const char* name) const;

    UT_String m_colorName;
    PL_FileSpec m_file;
    bool m_tile;
};
