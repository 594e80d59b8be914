#include "RM_SvgIcon.h"

#include "RM_ResourceCache.h"
#include "RM_ResourcePath.h"

#include <QFileInfo>
#include <QGuiApplication>
#include <QIconEngine>
#include <QPainter>
#include <QPalette>
#include <QPixmapCache>

#include <algorithm>
#include <array>

namespace {

// The orange of the drawings' accents, as written in the files.
constexpr const char* kSvgAccent = "#e0701f";

// The SVG name that would stand for `name` (see RM_SvgResourceName), not yet
// looked up.
UT_String SvgCandidate(const UT_String& name)
{
    if (name.empty())
        return UT_String();
    const QString text = name.ToQString();
    if (text.endsWith(QLatin1String(".svg"), Qt::CaseInsensitive))
        return name;
    const int dot = text.lastIndexOf(QLatin1Char('.'));
    const int slash = text.lastIndexOf(QLatin1Char('/'));
    if (dot <= slash)
        return UT_String();
    return UT_String(text.left(dot).toStdString() + ".svg");
}

// The content of the SVG that stands for `name` (RM_ResourceContentId), its
// resource name in `drawn`, with one look-up of the file: the action
// definitions load hundreds of icons at every start. 0, and `drawn` empty,
// when it is missing or empty.
int SvgContentFor(const UT_String& name, UT_String& drawn)
{
    drawn = SvgCandidate(name);
    const UT_String path = drawn.empty() ? UT_String() : RM_GetResourcePath(drawn);
    const int id = path.empty() ? 0 : RM_ResourceContentId(path.ToQString());
    if (id == 0)
        drawn = UT_String();
    return id;
}

// Draws the icons of one SVG in the palette's colours of the moment.
class RM_SvgIconEngine : public QIconEngine
{
public:
    RM_SvgIconEngine(int off, int on, RM_SvgPlate plate) : m_off(off), m_on(on), m_plate(plate) {}

    void paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state) override
    {
        const QPalette palette = QGuiApplication::palette();
        QColor ink = palette.color(QPalette::Active, QPalette::ButtonText);
        QColor accent(QString::fromLatin1(kSvgAccent));
        if (mode == QIcon::Disabled) {
            ink = palette.color(QPalette::Disabled, QPalette::ButtonText);
            accent = ink;
        } else if (mode == QIcon::Selected) {
            ink = palette.color(QPalette::Active, QPalette::HighlightedText);
        }
        const bool plate =
            mode != QIcon::Disabled &&
            (m_plate == RM_SvgPlate::Always || (m_plate == RM_SvgPlate::WhenOn && state == QIcon::On));
        if (plate) {
            ink = palette.color(QPalette::Active, QPalette::HighlightedText);
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            painter->setPen(Qt::NoPen);
            painter->setBrush(palette.color(QPalette::Active, QPalette::Highlight));
            const double radius = rect.width() / 6.0;
            painter->drawRoundedRect(QRectF(rect), radius, radius);
            painter->restore();
        }
        const int source = state == QIcon::On && m_on != 0 ? m_on : m_off;
        // On a plate the drawing keeps a margin so the plate shows round it.
        const double inset = plate ? rect.width() / 8.0 : 0.0;
        RM_DrawCachedSvg(source, ink, accent, *painter, QRectF(rect).adjusted(inset, inset, -inset, -inset));
    }

    QPixmap pixmap(const QSize& size, QIcon::Mode mode, QIcon::State state) override
    {
        const QPalette palette = QGuiApplication::palette();
        // Keyed by the drawings' contents and every colour they are drawn in,
        // never by an address: every icon of the same drawings shares the
        // pictures (the address of an engine gone would be given to a new one,
        // which then drew the old icon).
        QStringList key{QStringLiteral("rm-svg")};
        for (qint64 number : {qint64(m_off), qint64(m_on), qint64(m_plate), qint64(size.width()),
                              qint64(size.height()), qint64(mode), qint64(state)})
            key << QString::number(number);
        for (const QColor& colour : {palette.color(QPalette::Active, QPalette::ButtonText),
                                     palette.color(QPalette::Disabled, QPalette::ButtonText),
                                     palette.color(QPalette::Active, QPalette::HighlightedText),
                                     palette.color(QPalette::Active, QPalette::Highlight)})
            key << QString::number(colour.rgba());
        QPixmap cached;
        if (QPixmapCache::find(key.join(u'|'), &cached))
            return cached;
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        {
            QPainter painter(&image);
            paint(&painter, QRect(QPoint(0, 0), size), mode, state);
        }
        cached = QPixmap::fromImage(image);
        QPixmapCache::insert(key.join(u'|'), cached);
        return cached;
    }

    QSize actualSize(const QSize& size, QIcon::Mode, QIcon::State) override { return size; }
    QIconEngine* clone() const override { return new RM_SvgIconEngine(m_off, m_on, m_plate); }
    QString key() const override { return QStringLiteral("RM_SvgIconEngine"); }
    bool isNull() override { return m_off == 0; }

private:
    int m_off;
    int m_on;
    RM_SvgPlate m_plate;
};

} // namespace

UT_String RM_SvgResourceName(const UT_String& name)
{
    const UT_String drawn = SvgCandidate(name);
    return drawn.empty() || RM_GetResourcePath(drawn).empty() ? UT_String() : drawn;
}

bool RM_IsStandardIconName(const QString& baseName)
{
    // The standard action icons of the freedesktop naming rules this program uses.
    static const std::array<const char*, 38> kStandard = {
        "application-exit",
        "document-close",
        "document-export",
        "document-import",
        "document-new",
        "document-open",
        "document-properties",
        "document-save",
        "document-save-as",
        "edit-clear",
        "edit-copy",
        "edit-cut",
        "edit-delete",
        "edit-paste",
        "edit-redo",
        "edit-select-all",
        "edit-undo",
        "format-text-bold",
        "go-down",
        "go-jump",
        "go-next",
        "go-previous",
        "go-up",
        "help-about",
        "help-contents",
        "media-playback-start",
        "media-playback-stop",
        "media-playlist-repeat",
        "media-seek-backward",
        "media-seek-forward",
        "media-skip-backward",
        "media-skip-forward",
        "object-flip-horizontal",
        "object-flip-vertical",
        "object-rotate-left",
        "object-rotate-right",
        "view-fullscreen",
        "window-close",
    };
    const QByteArray name = baseName.toLatin1();
    return std::any_of(kStandard.begin(), kStandard.end(),
                       [&](const char* standard) { return name == standard; });
}

QByteArray RM_InkedSvg(QByteArray svg, const QColor& ink, const QColor& accent)
{
    svg.replace("currentColor", ink.name(QColor::HexRgb).toLatin1());
    svg.replace(kSvgAccent, accent.name(QColor::HexRgb).toLatin1());
    return svg;
}

UT_String RM_DrawnInstead(const UT_String& name)
{
    const bool svg = name.ToQString().endsWith(QLatin1String(".svg"), Qt::CaseInsensitive);
    if (!svg && !RM_GetResourcePath(name).empty())
        return UT_String();
    return RM_SvgResourceName(name);
}

QIcon RM_LoadSvgIcon(const UT_String& name, RM_SvgPlate plate, const UT_String& nameOn)
{
    UT_String drawn;
    const int off = SvgContentFor(name, drawn);
    if (off == 0)
        return QIcon();
    UT_String drawnOn;
    const int on = SvgContentFor(nameOn, drawnOn);
    QIcon icon(new RM_SvgIconEngine(off, on, plate));
    const QString baseName = QFileInfo(drawn.ToQString()).completeBaseName();
    if (plate == RM_SvgPlate::Never && nameOn.empty() && RM_IsStandardIconName(baseName) &&
        QIcon::hasThemeIcon(baseName))
        return QIcon::fromTheme(baseName, icon);
    return icon;
}

QImage RM_RenderSvg(const UT_String& name, const QColor& ink, QSize size)
{
    UT_String drawn;
    const int id = SvgContentFor(name, drawn);
    if (id == 0)
        return QImage();
    return RM_CachedSvgImage(id, ink, QColor(QString::fromLatin1(kSvgAccent)), size);
}
