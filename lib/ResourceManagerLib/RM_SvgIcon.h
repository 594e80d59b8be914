#pragma once
// The program's own icons are SVG drawings in one ink ("currentColor") with
// small orange accents. They are drawn at the size asked for, in the colours
// of the application's palette at that moment (so they read on light and dark
// palettes alike): the button text colour when normal, the disabled text
// colour when disabled (accents included), the highlighted text colour when
// selected. Standard actions carry freedesktop names and come from the
// desktop's icon theme when it has them, the drawing standing in otherwise.

#include "UT_String.h"

#include <QByteArray>
#include <QColor>
#include <QIcon>
#include <QImage>
#include <QSize>

// The resource name of the SVG that stands for `name`: the name itself when
// it is an SVG that exists, else the same name with ".svg" in place of its
// raster extension when that file exists ("icons/add.png" finds
// "icons/add.svg"), else empty.
UT_String RM_SvgResourceName(const UT_String& name);

// True for the freedesktop names of standard actions ("document-new",
// "edit-undo" ...), given as a file's base name.
bool RM_IsStandardIconName(const QString& baseName);

// The SVG resource that a loader asked for `name` draws: `name` itself when it
// is an SVG, the SVG of the same name when the raster image is missing
// (RM_SvgResourceName), else empty (the raster image serves).
UT_String RM_DrawnInstead(const UT_String& name);

// When the drawing sits on a highlight-coloured plate: the look of a chosen
// tool or of a checked toggle without a checked drawing of its own.
enum class RM_SvgPlate { Never, WhenOn, Always };

// An icon drawn from the SVG resource `name` (see RM_SvgResourceName).
// `nameOn`, when given, is drawn for the on state. A standard name without
// plate or on drawing defers to the desktop theme. Empty when the resource
// is missing.
QIcon RM_LoadSvgIcon(const UT_String& name, RM_SvgPlate plate = RM_SvgPlate::Never,
                     const UT_String& nameOn = UT_String());

// The SVG resource drawn at `size` with `ink` for the ink; a null image when
// it is missing or unreadable. Without a size, the drawing's own size.
QImage RM_RenderSvg(const UT_String& name, const QColor& ink, QSize size = QSize());
// The text of an SVG with its ink colour put in.
QByteArray RM_InkedSvg(QByteArray svg, const QColor& ink, const QColor& accent);
