// The motion-point clipboard on the X server's clipboard, as a second
// running copy of the program sees it: another program (xclip) reads a
// copied point under "Celvane Spline Point" as the marker byte and the 48
// bytes of the record, twelve little-endian floats in their order, and a
// record another program offers there pastes.

#include "clipboard/SP_PointClipboardFixture.h"

#include "PL_RunXclip.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QtEndian>

#include <cstring>

namespace {

using PointSystemClipboard = SP_PointClipboardFixture;

constexpr const char* kFormat = "Celvane Spline Point";

float FloatAt(const QByteArray& bytes, int offset)
{
    const std::uint32_t word = qFromLittleEndian<std::uint32_t>(bytes.constData() + offset);
    float value = 0.0f;
    std::memcpy(&value, &word, sizeof value);
    return value;
}

TEST_F(PointSystemClipboard, another_program_reads_a_copied_point_and_a_record_it_offers_pastes)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    // The peg's other values at the point's frame (10): a rotation and
    // scales keyed apart from the path, and a pivot.
    DC_SetKey(*from->GetPegRotationAngle(), 0, 0.0);
    DC_SetKey(*from->GetPegRotationAngle(), 10, 30.0);
    DC_SetKey(*from->GetPegScaleEW(), 10, 2.0);
    DC_SetKey(*from->GetPegScaleNS(), 10, 0.5);
    from->SetConstantPivot(C3DPoint(7.f, 8.f, 9.f));
    SelectPoint(*from, 1);
    manager->copy();

    const QByteArray offered = PL_RunXclip({"-selection", "clipboard", "-t", kFormat, "-o"});
    ASSERT_EQ(offered.size(), 49) << "the marker and a record of 48 bytes";
    EXPECT_EQ(offered.front(), '\1');
    const QByteArray record = offered.mid(1);
    struct Field
    {
        const char* name;
        int offset;
        float value;
    };
    const C3DFunctionPoint* key = Point(*from, 1);
    const auto* catmull = dynamic_cast<const CCatmullPoint*>(key);
    ASSERT_NE(catmull, nullptr);
    const Field fields[] = {
        {"motion x: the path value and the offset", 0, 110.f},
        {"motion y", 4, 50.f},
        {"motion z", 8, 5.f},
        {"tension", 12, float(catmull->GetTension())},
        {"continuity", 16, float(catmull->GetContinuity())},
        {"bias", 20, float(catmull->GetBias())},
        {"pivot x", 24, 7.f},
        {"pivot y", 28, 8.f},
        {"pivot z", 32, 9.f},
        {"rotation", 36, 30.f},
        {"scale east-west", 40, 2.f},
        {"scale north-south", 44, 0.5f},
    };
    for (const Field& field : fields)
        EXPECT_FLOAT_EQ(FloatAt(record, field.offset), field.value) << field.name;

    // The record, moved 20 units north, offered by xclip, pastes onto the
    // other peg's point at that world position.
    QByteArray moved = record;
    const float north = FloatAt(record, 4) + 20.f;
    std::uint32_t word = 0;
    std::memcpy(&word, &north, sizeof word);
    qToLittleEndian(word, moved.data() + 4);
    QGuiApplication::clipboard()->clear();
    QProcess server;
    server.start("xclip", {"-quiet", "-selection", "clipboard", "-t", kFormat, "-i"});
    ASSERT_TRUE(server.waitForStarted(5000));
    server.write(QByteArray(1, '\1') + moved);
    server.closeWriteChannel();
    QElapsedTimer timer;
    timer.start();
    while (!SP_SplinePointClipboard::IsAvailable() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(SP_SplinePointClipboard::IsAvailable()) << "the offered record is not on the clipboard";
    SelectPoint(*to, 1);
    manager->paste();
    EXPECT_FLOAT_EQ(Point(*to, 1)->GetX(), 106.f) << "offset 4 on the target";
    EXPECT_FLOAT_EQ(Point(*to, 1)->GetY(), 70.f);
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    QGuiApplication::clipboard()->clear();
    server.waitForFinished(5000);
    if (server.state() != QProcess::NotRunning)
        server.kill();
}

} // namespace
