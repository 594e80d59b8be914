/*
 * Fills a form with a texture's name, size, tiling flag and preview, and gathers the user's
 * changes. The constructor stores the starting name and flag, so the getters have valid answers
 * even before OK. Browsing replaces the file, size and preview together, and only after the image
 * has loaded, while name and flag are read from the form in Accept. The form's fields are looked
 * up by name at each use, and a missing one is skipped.
 */
#include "CUI_TexturePropertiesDlg.h"

#include "BM_PixelMap.h"
#include "BM_PixelTypes.h"
#include "BM_System.h"
#include "BM_Util.h"
#include "BM_ZQVBitmap.h"
#include "GUT_FileDialog.h"
#include "GUT_MainWindow.h"
#include "PL_Bitmap.h"

#include <QCheckBox>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>

CUI_TexturePropertiesDlg::CUI_TexturePropertiesDlg(QWidget* parent, const UT_String& name, int width,
                                                   int height, bool tile, const PL_Bitmap& preview)
    : UI_DialogController(parent, "CUI_TexturePropertiesDlg"), m_colorName(name), m_tile(tile)
{
    // Without the form nothing is connected, and the getters keep returning the values passed in.
    if (!LoadDialog(kFormPath, parent, true))
        return;
    if (auto* field = Child<QLineEdit>("name"))
        field->setText(name.ToQString());
    ShowSize(width, height);
    if (auto* check = Child<QCheckBox>("tile"))
        check->setChecked(tile);
    if (QPixmap* pixmap = preview.GetQPixmap()) {
        if (auto* label = Child<QLabel>("preview"))
            label->setPixmap(*pixmap);
    }
    if (auto* browse = Child<QPushButton>("browse"))
        connect(browse, &QPushButton::clicked, this, &CUI_TexturePropertiesDlg::OnDirBrowse);
    InstallOKCancelButtons(UT_String("m_OKCancelButtons"));
}

// Gives null both when no dialog was loaded and when it has no child of that name and type, so
// each caller tests the result. The template is defined here because only this source file uses
// it.
template <class T> T* CUI_TexturePropertiesDlg::Child(const char* name) const
{
    return GetDialog() ? GetDialog()->findChild<T*>(QString::fromUtf8(name)) : nullptr;
}

// For a texture 256 wide and 128 high, the field "height" shows 256 and "width" shows 128. Both
// are disabled because the size follows from the image and is not the user's to edit.
void CUI_TexturePropertiesDlg::ShowSize(int width, int height)
{
    // The field named "height" shows the width and "width" the height.
    for (const auto& [name, value] : {std::pair{"height", width}, std::pair{"width", height}}) {
        if (auto* field = Child<QLineEdit>(name)) {
            field->setText(QString::number(value));
            field->setEnabled(false);
        }
    }
}

void CUI_TexturePropertiesDlg::OnDirBrowse()
{
    UT_String extension;
    UT_String filter;
    BM_System::GetExtensionAndFilterForImport(extension, filter);
    PL_FileSpec pictures;
    pictures.InitUserPicturesFolder();
    const std::vector<PL_FileSpec> files = GUT_FileDialog::GetOpenFileName(
        false, pictures, filter, GUT_MainWindow::Get(), kDialogKey, UT_String());
    // A cancelled choice gives no file, and the dialog then stays as it was.
    if (files.size() != 1)
        return;
    BM_ZQVBitmap image;
    // An unreadable image leaves the dialog as if nothing had been chosen.
    if (!image.Load(files.front()) || !image.GetBitmap())
        return;
    // Set only after the load succeeded, so m_file never names an image that could not be read. It
    // is set before OK is pressed, so it counts only once the dialog was accepted.
    m_file = files.front();
    ShowSize(static_cast<int>(image.GetWidth()), static_cast<int>(image.GetHeight()));

    // The whole image squeezed to 64 x 64, shown opaque.
    BM_PixelMap<BM_PixelBgra32> map(kPreviewSize, kPreviewSize);
    BM_Util::Resize(*image.GetBitmap(), kPreviewSize, kPreviewSize, map);
    QImage preview(kPreviewSize, kPreviewSize, QImage::Format_RGB32);
    for (int y = 0; y < kPreviewSize; ++y) {
        const BM_PixelBgra32* row = map.GetRowPixels(static_cast<std::uint32_t>(y));
        for (int x = 0; x < kPreviewSize; ++x)
            preview.setPixel(x, y, qRgb(row[x].red, row[x].green, row[x].blue));
    }
    if (auto* label = Child<QLabel>("preview"))
        label->setPixmap(QPixmap::fromImage(preview));
}

// The fields are read before the base class closes the dialog; a field the form lacks leaves the
// constructor's value in place.
void CUI_TexturePropertiesDlg::Accept()
{
    if (auto* field = Child<QLineEdit>("name"))
        m_colorName = UT_String(field->text());
    if (auto* check = Child<QCheckBox>("tile"))
        m_tile = check->isChecked();
    UI_DialogController::Accept();
}
