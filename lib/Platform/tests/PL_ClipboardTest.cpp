/*
 * Checks PL_Clipboard against the application's clipboard: a record is stored as one marker byte
 * followed by the payload, and reading it back removes the marker. PutForeignData fills the
 * clipboard directly, bypassing SetData, to present data without that marker.
 */
#include "PL_Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

namespace {

const UT_String kType("application/x-celvane-test");

void PutForeignData(const QByteArray& bytes)
{
    // No delete follows, because QClipboard::setMimeData takes ownership of the object.
    auto* data = new QMimeData;
    data->setData(kType.ToQString(), bytes);
    QGuiApplication::clipboard()->setMimeData(data);
}

} // namespace

TEST(PL_Clipboard, a_record_comes_back_as_its_payload_under_its_own_type_only)
{
    // The length is given because the payload starts with a zero byte, which would otherwise end
    // it at once.
    const QByteArray payload("\x00\x01payload\xff", 10);
    ASSERT_TRUE(PL_Clipboard::SetData(payload, kType));

    EXPECT_TRUE(PL_Clipboard::IsDataAvailable(kType));
    EXPECT_EQ(QGuiApplication::clipboard()->mimeData()->data(kType.ToQString()),
              QByteArray(1, '\x01') + payload);
    QByteArray back("stale");
    EXPECT_TRUE(PL_Clipboard::GetData(back, kType));
    EXPECT_EQ(back, payload);

    const UT_String other("text/x-celvane-other");
    EXPECT_FALSE(PL_Clipboard::IsDataAvailable(other));
    EXPECT_FALSE(PL_Clipboard::GetData(back, other));
    EXPECT_TRUE(back.isEmpty());
}

TEST(PL_Clipboard, a_new_record_replaces_everything_on_the_clipboard)
{
    QGuiApplication::clipboard()->setText("old text");
    ASSERT_TRUE(PL_Clipboard::SetData(QByteArray(), kType));
    EXPECT_FALSE(QGuiApplication::clipboard()->mimeData()->hasText());
    QByteArray back("x");
    EXPECT_TRUE(PL_Clipboard::GetData(back, kType));
    EXPECT_TRUE(back.isEmpty()) << "an empty record has an empty payload";
}

TEST(PL_Clipboard, data_of_the_type_without_the_marker_gives_nothing_but_succeeds)
{
    // Two shapes lack the marker: a different first byte, and no bytes at all.
    for (const QByteArray& foreign : {QByteArray("\x02record"), QByteArray()}) {
        PutForeignData(foreign);
        QByteArray back("stale");
        EXPECT_TRUE(PL_Clipboard::GetData(back, kType));
        EXPECT_TRUE(back.isEmpty());
    }
}
