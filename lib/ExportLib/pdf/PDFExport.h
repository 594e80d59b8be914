#pragma once
// One vector drawing as a one-page PDF file: the standard field of the
// size fills the page (12.0: 864 by 648 points, model units 0.1728 points
// each, y downward), the page growing to hold what lies beyond it. Fills
// first, then the lines of device-width and thick types.

#include "AS_DopeSheetId.h"

#include <QString>

#include <memory>

class CM_PaletteList;
class GR_VectorDrawingObj;
class PDFExportInternal;

class PDFExport
{
public:
    PDFExport();
    ~PDFExport();
    PDFExport(const PDFExport&) = delete;
    PDFExport& operator=(const PDFExport&) = delete;

    void setPaletteList(CM_PaletteList* palettes);
    void setSceneId(const AS_DopeSheetId& scene);
    // False when nothing could be written (no drawing, no writer, a file
    // that cannot be made); the earlier file is then kept.
    bool ExportKDX(GR_VectorDrawingObj* drawing, const QString& fileName, double size);

    // "[0 0 w h]" of the last export (tests).
    QString GetPageBox() const;

private:
    std::unique_ptr<PDFExportInternal> m_internal;
};
