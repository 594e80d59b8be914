// The drawing clipboard on the X server's clipboard, read and written by
// another program (xclip) as a second running copy of the program would: a
// copy is offered under "Celvane Vector 3.5", and bytes another program
// offers under that name paste.

#include "DT_DrawingFixture.h"
#include "DT_PredefinedTools.h"
#include "DT_SelectTool.h"
#include "GR_Layer.h"
#include "GR_LayerNode.h"
#include "GUT_CmdUI.h"
#include "PL_RunXclip.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>
#include <QStandardPaths>

namespace {

char const* const kFormat = "Celvane Vector 3.5";

class SystemClipboardTest : public DT_DrawingFixture
{
protected:
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        if (QStandardPaths::findExecutable("xclip").isEmpty())
            GTEST_SKIP() << "needs xclip";
        DT_DrawingFixture::SetUp();
        m_manager = std::make_unique<DT_DrawingToolManager>(&m_project, &m_tools);
        m_application.manager = m_manager.get();
        ASSERT_NE(Context().LoadDrawingObj(nullptr), nullptr);
        m_manager->SelectTool(DT_ToolEnum::kSelect);
        FilledLayer({vectortest::Square(0, 0, 10)}, true);
        m_manager->FlushSelection();
    }
    void TearDown() override
    {
        if (m_manager)
            DT_DrawingFixture::TearDown();
    }
    DT_SelectTool& Select() const { return dynamic_cast<DT_SelectTool&>(*m_manager->GetDrawingTool()); }
    int TopLevelCount() const
    {
        int count = 0;
        for (UT_Node* node = Drawing().GetRootnode()->GetFirstChild(); node; node = node->GetNext())
            ++count;
        return count;
    }
    DT_PredefinedTools m_tools;
};

TEST_F(SystemClipboardTest, ACopyIsReadByAnotherProgramAndItsBytesPasteBack)
{
    Select().SelectAll();
    m_manager->copy();
    QByteArray const offered = PL_RunXclip({"-selection", "clipboard", "-t", kFormat, "-o"});
    ASSERT_GT(offered.size(), 1);
    // The program's record marker, then the payload.
    EXPECT_EQ(offered.front(), '\1');

    QGuiApplication::clipboard()->clear();
    // In the foreground, xclip serves the clipboard until someone else owns it.
    QProcess server;
    server.start("xclip", {"-quiet", "-selection", "clipboard", "-t", kFormat, "-i"});
    ASSERT_TRUE(server.waitForStarted(5000));
    server.write(offered);
    server.closeWriteChannel();
    QElapsedTimer timer;
    timer.start();
    auto offeredNow = [] {
        QMimeData const* data = QGuiApplication::clipboard()->mimeData();
        return data && data->hasFormat(kFormat);
    };
    while (!offeredNow() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    GUT_CmdUI cmd;
    m_manager->updatePaste(&cmd);
    EXPECT_TRUE(cmd.IsEnabled());
    m_manager->paste();
    EXPECT_EQ(TopLevelCount(), 2);
    QGuiApplication::clipboard()->clear();
    server.waitForFinished(5000);
    if (server.state() != QProcess::NotRunning)
        server.kill();
}

} // namespace
