#pragma once
// A resource folder of the test's own, made in a temporary folder, with the
// toggle shadows copied from the real resources. The real folder comes back
// when the fixture goes.

#include "UT_ResourceFolder.h"

#include <QColor>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

class RM_TestResources : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_dir.isValid());
        const QDir real(QString::fromStdString(UT_ResourceFolder::Path()));
        for (const char* shadow : {"shadow24x24.png", "shadow32x32.png"})
            ASSERT_TRUE(QFile::copy(real.filePath(shadow), Path(shadow))) << shadow;
        UT_ResourceFolder::SetPath(m_dir.path().toStdString());
    }
    void TearDown() override { UT_ResourceFolder::SetPath(""); }

    QString Path(const QString& name) const { return m_dir.filePath(name); }

    // A square image of one colour, saved under the relative name.
    void WriteImage(const QString& name, int size, QRgb colour, const char* format = "PNG")
    {
        const QString path = Path(name);
        QDir().mkpath(QFileInfo(path).path());
        QImage image(size, size, QImage::Format_ARGB32);
        image.fill(colour);
        ASSERT_TRUE(image.save(path, format)) << name.toStdString();
    }

    QTemporaryDir m_dir;
};
