// The permissions of a file made for the user follow the process's file
// mode mask, as a file the system makes does.

#include "PL_NewFilePermissions.h"

#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace {

// The mask set for the case, the one before put back after it.
class MaskScope
{
public:
    explicit MaskScope(mode_t mask) : m_previous(::umask(mask)) {}
    ~MaskScope() { ::umask(m_previous); }
    MaskScope(const MaskScope&) = delete;
    MaskScope& operator=(const MaskScope&) = delete;

private:
    mode_t m_previous;
};

TEST(PL_NewFilePermissions, follow_the_mask_as_the_systems_new_files_do)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    for (const mode_t mask : {mode_t(022), mode_t(077), mode_t(002), mode_t(027), mode_t(0)}) {
        SCOPED_TRACE(mask);
        const MaskScope scope(mask);
        // A file the system makes, as the reference.
        const QString made = folder.filePath(QStringLiteral("made-%1").arg(mask));
        QFile file(made);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.close();
        QFileDevice::Permissions expected = QFileInfo(made).permissions();
        EXPECT_EQ(PL_NewFilePermissions(), expected);
    }
}

} // namespace
