#pragma once
// What the colour panel asks of the application around it: the main window
// as parent, the modal questions and file dialogs, and the dialogs that edit
// a texture, tint a palette and choose palettes to export. The panel owns one;
// tests replace it to answer the dialogs.

#include "CM_ColorId_t.h"
#include "PL_Bitmap.h"
#include "PL_FileSpec.h"
#include "UT_String.h"

#include <vector>

class CM_Palette;
class CM_PaletteList;
class CUI_TintBlendDlgInterface;
class CUI_TintOffsetDlgInterface;
class QWidget;

class CUI_ColorDlgShell
{
public:
    // The values of the texture dialog: shown on entry, chosen on return.
    struct TextureEdit
    {
        UT_String name;
        int width = 0;
        int height = 0;
        bool tile = true;
        PL_Bitmap preview;
        // Chosen image; empty keeps the image.
        PL_FileSpec file;
    };

    virtual ~CUI_ColorDlgShell() = default;

    virtual QWidget* GetMainWindow();
    // False on cancel; text holds the start text and receives the answer.
    virtual bool AskForOneString(const UT_String& title, const UT_String& prompt, UT_String& text);
    // Empty on cancel.
    virtual std::vector<PL_FileSpec> GetOpenFileNames(bool multiple, const PL_FileSpec& folder,
                                                      const UT_String& filter, const char* key);
    // The image system can start (textures need it).
    virtual bool InitializeImages();
    // Filter of the image files textures are made from.
    virtual UT_String GetImageFilter();

    virtual bool EditTexture(QWidget* parent, TextureEdit& edit);
    virtual void RunTintOffsetDialog(QWidget* parent, CUI_TintOffsetDlgInterface& listener,
                                     CM_Palette& palette);
    virtual void RunTintBlendDialog(QWidget* parent, CUI_TintBlendDlgInterface& listener,
                                    CM_Palette& palette);
    // True when the user chose a destination; ids are the palettes checked.
    virtual bool ChoosePalettesToExport(QWidget* parent, CM_PaletteList& list, const CM_ColorId_t& current,
                                        std::vector<CM_ColorId_t>& ids, PL_FileSpec& file);
};
