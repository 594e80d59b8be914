// A texture whose image cannot be read fills with the red and transparent
// checkerboard on a real display, with each canvas back end the preferences
// offer: the texture is added from the colour list's menu with a picture
// file that holds no picture, a rectangle is painted with it, and the
// project saved, closed and opened again shows the same. A project file
// whose texture value holds no image at all (its stored picture taken out of
// the file) opens with the same checkerboard, and is saved again without an
// image. Screenshots are kept in the build folder
// ("screenshots/missing-texture-*.png").
#include "XRV_ProgramUser.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>

#include <cstdint>

namespace {

struct MissingTextureBackEnd
{
    const char* name;
    int rendererType;
};

void SaveMissingTextureShot(const QImage& image, const char* backEnd, const char* what)
{
    XRV_SaveShot(image, QStringLiteral(CELVANE_SCREENSHOTS "/missing-texture-%1-%2.png")
                            .arg(QLatin1String(backEnd), QLatin1String(what)));
}

bool IsCheckerRed(QRgb p)
{
    return qRed(p) > 200 && qGreen(p) < 70 && qBlue(p) < 70;
}

class MissingTextureUser : public XRV_ProgramUser, public testing::WithParamInterface<MissingTextureBackEnd>
{
protected:
    void SetUp() override
    {
        XRV_ProgramUser::SetUp();
        const int type = GetParam().rendererType;
        XRV_ChangePreferences(m_home, [type](PR_Preferences& prefs) { prefs.SetRendererType(type); });
    }

    QRect Canvas() const { return QRect(m_main.x() + 150, m_main.y() + 140, 420, 280); }
    QPoint InCanvas(double fx, double fy) const
    {
        const QRect canvas = Canvas();
        return QPoint(canvas.x() + int(fx * canvas.width()), canvas.y() + int(fy * canvas.height()));
    }
    // Well inside the painted rectangle, in canvas coordinates.
    QRect Inside() const
    {
        const QRect canvas = Canvas();
        return QRect(int(0.3 * canvas.width()), int(0.3 * canvas.height()), int(0.4 * canvas.width()),
                     int(0.4 * canvas.height()));
    }
    // The share of the inside that shows the checkerboard's red.
    double RedShare(const QImage& canvas) const
    {
        const QRect inside = Inside();
        return double(XRV_DesktopUser::CountPixels(canvas, inside, IsCheckerRed)) /
               double(inside.width() * inside.height());
    }
    // What the canvas shows once it shows the checkerboard's red and has
    // settled, or after 20 s without it: on a busy machine the canvas may
    // first repaint for something else and settle before the fill shows.
    QImage ShownRed() const
    {
        QElapsedTimer clock;
        clock.start();
        while (RedShare(m_user.Look(Canvas())) < 0.2 && clock.elapsed() < 20000)
            XRV_DesktopUser::Pause(100);
        return m_user.Settled(Canvas());
    }
    // Red and see-through cells alternate along the inside's middle row.
    int CellChanges(const QImage& canvas) const
    {
        const QRect inside = Inside();
        const int y = inside.center().y();
        int changes = 0;
        for (int x = inside.left() + 1; x <= inside.right(); ++x)
            changes += IsCheckerRed(canvas.pixel(x, y)) != IsCheckerRed(canvas.pixel(x - 1, y)) ? 1 : 0;
        return changes;
    }

    // The program started on a new project, a rectangle drawn, a texture
    // added from a file that holds no picture and the rectangle painted with
    // it: what the canvas shows then.
    void PaintWithUnreadableTexture(QImage& painted)
    {
        const char* backEnd = GetParam().name;
        const QString broken = m_home.filePath(QStringLiteral("broken.png"));
        {
            QFile file(broken);
            ASSERT_TRUE(file.open(QIODevice::WriteOnly));
            file.write("no picture in here");
        }
        ASSERT_NO_FATAL_FAILURE(Start(QStringList(), QString::fromLatin1(kUntitled)));
        ASSERT_FALSE(m_user.WaitForWindow(QStringLiteral("^Drawing Tools$")).isEmpty())
            << "no drawing tool palette";

        ASSERT_TRUE(m_user.Key(QStringLiteral("r")));
        ASSERT_TRUE(m_user.Drag(InCanvas(0.2, 0.2), InCanvas(0.8, 0.8)));
        const QImage outlined = m_user.Settled(Canvas());
        EXPECT_LT(RedShare(outlined), 0.01) << backEnd << ": red before any texture";

        // The colour list's menu: Color > New Texture (its last item).
        ASSERT_TRUE(m_user.MoveTo(m_main.topLeft() + QPoint(750, 189)));
        ASSERT_TRUE(m_user.Xdo({QStringLiteral("click"), QStringLiteral("3")}));
        ASSERT_FALSE(m_user.WaitForMenus(1).isEmpty()) << backEnd << ": the colour list showed no menu";
        ASSERT_TRUE(m_user.Keys({QStringLiteral("Down"), QStringLiteral("Down"), QStringLiteral("Down"),
                                 QStringLiteral("Right")}));
        ASSERT_FALSE(m_user.WaitForMenus(2).isEmpty()) << backEnd << ": the Color menu did not open";
        ASSERT_TRUE(m_user.Keys({QStringLiteral("Up"), QStringLiteral("Return")}));
        ASSERT_TRUE(m_user.OpenInFileDialog(broken)) << backEnd << ": New Texture showed no file dialog";
        // On a busy machine the main window takes the keyboard back a while
        // after the dialog has gone: the paint tool's key would be lost.
        ASSERT_TRUE(m_user.WaitForFocus(QString::fromLatin1(kUntitled)))
            << backEnd << ": the main window did not take the keyboard back";
        m_user.Settled(m_main);
        SaveMissingTextureShot(m_user.Look(m_main), backEnd, "added");

        ASSERT_TRUE(m_user.Key(QStringLiteral("k")));
        ASSERT_TRUE(m_user.Click(InCanvas(0.5, 0.5)));
        painted = ShownRed();
        SaveMissingTextureShot(painted, backEnd, "painted");
        EXPECT_GT(RedShare(painted), 0.2) << backEnd << ": no checkerboard red";
        EXPECT_LT(RedShare(painted), 0.8) << backEnd << ": no see-through cells";
        EXPECT_GE(CellChanges(painted), 4) << backEnd << ": red and see-through cells do not alternate";
    }

    // The checkerboard of a texture, as the canvas shows it.
    void ExpectCheckerboard(const QImage& canvas, const char* what) const
    {
        const char* backEnd = GetParam().name;
        EXPECT_GT(RedShare(canvas), 0.2) << backEnd << ": " << what << " shows no checkerboard red";
        EXPECT_LT(RedShare(canvas), 0.8) << backEnd << ": " << what << " shows no see-through cells";
        EXPECT_GE(CellChanges(canvas), 4) << backEnd << ": " << what << " shows no alternating cells";
    }
};

// The record of the stored stand-in picture: its byte count, width, height
// and depth (32 x 32 pixels of 32 bits), little-endian.
QByteArray StoredStandInHeader()
{
    QByteArray header;
    for (const std::uint32_t value : {32u * 32u * 4u, 32u, 32u, 32u})
        for (int shift = 0; shift < 32; shift += 8)
            header.append(char((value >> shift) & 0xFF));
    return header;
}

// Times the project file holds the stored stand-in picture.
int StoredStandIns(const QString& file)
{
    QFile project(file);
    if (!project.open(QIODevice::ReadOnly))
        return -1;
    return int(project.readAll().count(StoredStandInHeader()));
}

// Takes the stored stand-in picture out of the project file, leaving the
// empty picture record (a byte count of 0) of a texture value that holds no
// image; whether there was exactly one to take out.
bool TakeOutTheStoredImage(const QString& file)
{
    QFile project(file);
    if (!project.open(QIODevice::ReadOnly))
        return false;
    QByteArray bytes = project.readAll();
    project.close();
    const QByteArray header = StoredStandInHeader();
    const qsizetype at = bytes.indexOf(header);
    // The header, the pixels and the flag that ends the record.
    const qsizetype length = header.size() + 32 * 32 * 4 + 1;
    if (at < 0 || bytes.indexOf(header, at + 1) >= 0 || at + length > bytes.size())
        return false;
    bytes.replace(at, length, QByteArray(4, '\0'));
    return project.open(QIODevice::WriteOnly | QIODevice::Truncate) && project.write(bytes) == bytes.size();
}

TEST_P(MissingTextureUser,
       a_texture_without_a_readable_image_paints_the_checkerboard_and_keeps_it_when_reopened)
{
    const char* backEnd = GetParam().name;
    QImage painted;
    ASSERT_NO_FATAL_FAILURE(PaintWithUnreadableTexture(painted));

    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("Missing"), file));
    ASSERT_NO_FATAL_FAILURE(Reopen(QStringLiteral("Missing"), file));
    // On a busy machine the reopened drawing shows a while after the window.
    const QImage reopened = ShownRed();
    SaveMissingTextureShot(reopened, backEnd, "reopened");
    EXPECT_GT(RedShare(reopened), 0.2) << backEnd << ": the reopened texture shows no checkerboard";
    EXPECT_LT(RedShare(reopened), 0.8) << backEnd << ": the reopened texture shows no see-through cells";
    EXPECT_GE(CellChanges(reopened), 4) << backEnd << ": the reopened checkerboard lost its cells";
}

TEST_P(MissingTextureUser, a_texture_value_holding_no_image_paints_the_checkerboard_and_is_saved_without_one)
{
    const char* backEnd = GetParam().name;
    QImage painted;
    ASSERT_NO_FATAL_FAILURE(PaintWithUnreadableTexture(painted));
    QString file;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("Stored"), file));
    // The unreadable file's texture keeps the checkerboard as its picture;
    // taken out, the texture's value holds no image at all.
    ASSERT_TRUE(TakeOutTheStoredImage(file)) << backEnd << ": the project holds no stored stand-in picture";

    ASSERT_NO_FATAL_FAILURE(Reopen(QStringLiteral("Stored"), file));
    const QImage opened = ShownRed();
    SaveMissingTextureShot(m_user.Look(m_main), backEnd, "no-image-opened");
    ExpectCheckerboard(opened, "the texture without an image");

    // Saved again, the value is written back without an image, and shows the
    // same when opened.
    ASSERT_TRUE(m_user.WaitForFocus(QStringLiteral("^Celvane 4.0 - Stored$")))
        << backEnd << ": the opened project did not take the keyboard";
    QString resaved;
    ASSERT_NO_FATAL_FAILURE(SaveAsAndQuit(QStringLiteral("Resaved"), resaved));
    EXPECT_EQ(StoredStandIns(resaved), 0) << backEnd << ": the texture was saved with a picture";
    ASSERT_NO_FATAL_FAILURE(Reopen(QStringLiteral("Resaved"), resaved));
    const QImage reopened = ShownRed();
    SaveMissingTextureShot(m_user.Look(m_main), backEnd, "no-image-reopened");
    ExpectCheckerboard(reopened, "the texture saved again without an image");
}

INSTANTIATE_TEST_SUITE_P(BackEnds, MissingTextureUser,
                         testing::Values(MissingTextureBackEnd{"qpainter", 13},
                                         MissingTextureBackEnd{"opengl", 14}),
                         [](const testing::TestParamInfo<MissingTextureBackEnd>& info) {
                             return std::string(info.param.name);
                         });

} // namespace
