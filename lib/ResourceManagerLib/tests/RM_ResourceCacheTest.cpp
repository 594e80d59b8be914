// What the resource cache keeps: a drawn icon is parsed once however often
// and through however many icons or copies of its file it is drawn, a raster
// image is decoded once, a file written again gives its new picture, and
// what differs by size, mode, state, ink or content is never taken for
// another.
#include "RM_ResourceCache.h"
#include "RM_IconSet.h"
#include "RM_Image.h"
#include "RM_SvgIcon.h"
#include "RM_TestResources.h"

#include <QGuiApplication>
#include <QIcon>
#include <QPalette>
#include <QPixmap>

namespace {

// Drawings filling one half of their square in the ink.
const char* const kLeftHalf = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" "
                              "viewBox=\"0 0 24 24\"><rect x=\"0\" y=\"0\" width=\"12\" height=\"24\" "
                              "fill=\"currentColor\"/></svg>";
const char* const kRightHalf = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"24\" height=\"24\" "
                               "viewBox=\"0 0 24 24\"><rect x=\"12\" y=\"0\" width=\"12\" height=\"24\" "
                               "fill=\"currentColor\"/></svg>";

const QRgb kInk = qRgb(0x20, 0x20, 0x20);
const QRgb kDisabledInk = qRgb(0x90, 0x90, 0x90);
const QRgb kSelectedInk = qRgb(0xff, 0xff, 0xff);

class RM_ResourceCache : public RM_TestResources
{
protected:
    void SetUp() override
    {
        RM_TestResources::SetUp();
        QPalette palette;
        palette.setColor(QPalette::ButtonText, QColor(kInk));
        palette.setColor(QPalette::WindowText, QColor(kInk));
        palette.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(kDisabledInk));
        palette.setColor(QPalette::Highlight, QColor(0x30, 0x8c, 0xc6));
        palette.setColor(QPalette::HighlightedText, QColor(kSelectedInk));
        QGuiApplication::setPalette(palette);
        m_before = RM_ResourceCacheWorkDone();
        static int s_runs = 0;
        m_run = ++s_runs;
    }
    void TearDown() override
    {
        QGuiApplication::setPalette(QPalette());
        RM_TestResources::TearDown();
    }
    // The drawing is marked with the case's name and run: the cache outlives
    // a case, and the counts of one must not depend on the drawings of
    // another, or of the same case run before.
    void WriteSvg(const QString& name, const char* text)
    {
        QFile file(Path(name));
        QDir().mkpath(QFileInfo(file).path());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text);
        file.write(QByteArray("<!-- ") + testing::UnitTest::GetInstance()->current_test_info()->name() + " " +
                   QByteArray::number(m_run) + " -->");
    }
    // A side for the case's raster images, so that no other case or run of
    // it wrote the same content.
    int Side() const { return 6 + m_run; }
    // The work done since the case started.
    RM_ResourceCacheWork Done() const
    {
        const RM_ResourceCacheWork now = RM_ResourceCacheWorkDone();
        return {now.imagesDecoded - m_before.imagesDecoded, now.svgParsed - m_before.svgParsed,
                now.svgImagesDrawn - m_before.svgImagesDrawn};
    }

    RM_ResourceCacheWork m_before;
    int m_run = 0;
};

TEST_F(RM_ResourceCache, an_icon_drawn_again_and_loaded_again_is_read_and_parsed_once)
{
    WriteSvg(QStringLiteral("icons/once.svg"), kLeftHalf);
    const QIcon icon = RM_LoadFadeWhiteIconSet(UT_String("icons/once.svg"));
    ASSERT_FALSE(icon.isNull());
    const QImage first = icon.pixmap(QSize(24, 24)).toImage();
    EXPECT_EQ(first.pixel(6, 12), kInk);
    // Another size draws again, from the drawing already parsed.
    EXPECT_EQ(icon.pixmap(QSize(32, 32)).toImage().pixel(8, 16), kInk);
    const QIcon again = RM_LoadFadeWhiteIconSet(UT_String("icons/once.png"));
    EXPECT_EQ(again.pixmap(QSize(24, 24)).toImage(), first);
    EXPECT_EQ(again.pixmap(QSize(48, 48)).toImage().pixel(12, 24), kInk);
    // A copy of the resources holds the same drawing.
    WriteSvg(QStringLiteral("copy/icons/once.svg"), kLeftHalf);
    const QIcon copy = RM_LoadFadeWhiteIconSet(UT_String("copy/icons/once.svg"));
    EXPECT_EQ(copy.pixmap(QSize(64, 64)).toImage().pixel(16, 32), kInk);
    EXPECT_EQ(Done().svgParsed, 1) << "one ink, one parse";
}

TEST_F(RM_ResourceCache, sizes_modes_states_and_inks_are_drawn_each_as_their_own)
{
    WriteSvg(QStringLiteral("icons/half.svg"), kLeftHalf);
    WriteSvg(QStringLiteral("icons/half_on.svg"), kRightHalf);
    const QIcon icon = RM_LoadIconSet(UT_String("icons/half.svg"));
    ASSERT_FALSE(icon.isNull());
    struct Case
    {
        int side;
        QIcon::Mode mode;
        QIcon::State state;
        QRgb ink;
    };
    const Case cases[] = {
        {16, QIcon::Normal, QIcon::Off, kInk},           {16, QIcon::Normal, QIcon::On, kInk},
        {24, QIcon::Normal, QIcon::Off, kInk},           {24, QIcon::Disabled, QIcon::Off, kDisabledInk},
        {24, QIcon::Selected, QIcon::Off, kSelectedInk}, {24, QIcon::Disabled, QIcon::On, kDisabledInk},
        {48, QIcon::Selected, QIcon::On, kSelectedInk},  {48, QIcon::Normal, QIcon::Off, kInk},
    };
    // Twice, the second time in the other order, from what the first drew.
    for (int round = 0; round < 2; ++round) {
        for (int i = 0; i < int(std::size(cases)); ++i) {
            const Case& c = cases[round == 0 ? i : int(std::size(cases)) - 1 - i];
            SCOPED_TRACE(testing::Message() << "side " << c.side << " mode " << int(c.mode) << " state "
                                            << int(c.state) << " round " << round);
            const QImage image = icon.pixmap(QSize(c.side, c.side), c.mode, c.state).toImage();
            ASSERT_EQ(image.size(), QSize(c.side, c.side));
            const int inked = c.state == QIcon::On ? c.side * 3 / 4 : c.side / 4;
            const int bare = c.side - 1 - inked;
            EXPECT_EQ(image.pixel(inked, c.side / 2), c.ink);
            EXPECT_EQ(qAlpha(image.pixel(bare, c.side / 2)), 0);
        }
    }
    EXPECT_EQ(Done().svgParsed, 6) << "two drawings, each in three inks";
}

TEST_F(RM_ResourceCache, raster_images_and_svg_pictures_are_made_once_and_kept_apart)
{
    WriteImage(QStringLiteral("red.png"), Side(), qRgb(255, 0, 0));
    WriteImage(QStringLiteral("more/red.png"), Side(), qRgb(0, 0, 255));
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(RM_LoadImage(UT_String("red.png")).pixel(3, 3), qRgb(255, 0, 0));
        EXPECT_EQ(RM_LoadImage(UT_String("more/red.png")).pixel(3, 3), qRgb(0, 0, 255));
    }
    // A caller changing its copy changes nothing for the next one.
    QImage faded = RM_LoadImage(UT_String("red.png"));
    RM_FadeWhiteImage(faded, RM_FadeNormal);
    EXPECT_EQ(RM_LoadImage(UT_String("red.png")).pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_TRUE(RM_LoadImage(UT_String("none.png")).isNull());
    EXPECT_EQ(Done().imagesDecoded, 2);
    // Written again under its name, a file gives its new picture; the old
    // content elsewhere is still the old one.
    WriteImage(QStringLiteral("red.png"), Side(), qRgb(0, 255, 0));
    EXPECT_EQ(RM_LoadImage(UT_String("red.png")).pixel(3, 3), qRgb(0, 255, 0));
    WriteImage(QStringLiteral("copy/red.png"), Side(), qRgb(255, 0, 0));
    EXPECT_EQ(RM_LoadImage(UT_String("copy/red.png")).pixel(3, 3), qRgb(255, 0, 0));
    EXPECT_EQ(Done().imagesDecoded, 3) << "the copy was decoded before";

    WriteSvg(QStringLiteral("pictures/half.svg"), kLeftHalf);
    for (int i = 0; i < 2; ++i) {
        const QImage own = RM_LoadImage(UT_String("pictures/half.png"));
        ASSERT_EQ(own.size(), QSize(24, 24));
        EXPECT_EQ(own.pixel(6, 12), kInk);
        const QImage large = RM_RenderSvg(UT_String("pictures/half.svg"), QColor(Qt::red), QSize(40, 40));
        ASSERT_EQ(large.size(), QSize(40, 40));
        EXPECT_EQ(large.pixel(10, 20), QColor(Qt::red).rgb());
        EXPECT_EQ(qAlpha(large.pixel(30, 20)), 0);
    }
    EXPECT_EQ(Done().svgImagesDrawn, 2);
    EXPECT_EQ(Done().svgParsed, 2) << "two inks";
}

// The suffix names the format; a file without one is read as its contents
// say.
TEST_F(RM_ResourceCache, a_raster_image_is_read_in_the_format_its_suffix_names_or_its_contents_show)
{
    struct Case
    {
        const char* name;
        const char* format;
        QRgb colour;
    };
    const Case cases[] = {
        {"named.png", "PNG", qRgb(255, 0, 0)},
        {"named.bmp", "BMP", qRgb(0, 255, 0)},
        {"png-without-suffix", "PNG", qRgb(0, 0, 255)},
        {"bmp-without-suffix", "BMP", qRgb(255, 255, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        WriteImage(QString::fromLatin1(c.name), Side(), c.colour, c.format);
        const QImage image = RM_LoadImage(UT_String(c.name));
        ASSERT_EQ(image.size(), QSize(Side(), Side()));
        EXPECT_EQ(image.pixel(3, 3), c.colour);
    }
    EXPECT_EQ(Done().imagesDecoded, int(std::size(cases)));
}

} // namespace
