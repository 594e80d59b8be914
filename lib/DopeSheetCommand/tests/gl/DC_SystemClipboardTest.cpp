// The dope-sheet clipboard on the X server's clipboard: another program
// (xclip) reads a copy under the private flavour, and bytes another program
// offers under it paste, as between two running copies of the program.

#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DC_ClipBoardInfo.h"
#include "DC_CopyCommand.h"
#include "DC_TestScene.h"
#include "DD_DragLevelList.h"
#include "DD_DragObject.h"
#include "DD_DragUtil.h"
#include "DD_DropModeStream.h"
#include "PL_RunXclip.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QMimeData>
#include <QProcess>

#include <memory>

namespace {

using Strings = std::vector<std::string>;

using SystemClipboard = DC_TestScene;

TEST_F(SystemClipboard, another_program_reads_a_copy_and_its_bytes_paste_back)
{
    ASSERT_EQ(QGuiApplication::platformName(), QLatin1String("xcb"));
    SetCells(A(), {"1", "2", "3"});
    DC_CopyCommand copy(&project, true, Cells(A(), 0, 2), DD_DropMode::GetClipBoardDefault(), SceneId());
    EXPECT_EQ(copy.Execute(), nullptr);
    const QByteArray offered =
        PL_RunXclip({"-selection", "clipboard", "-t", DC_ClipBoardInfo::kFlavour, "-o"});
    ASSERT_GT(offered.size(), 1 + 46);
    // The program's record marker, then one payload: the clipboard options
    // (copy, overwrite, drawing mode 2) and the copied cells.
    EXPECT_EQ(offered.front(), '\1');
    DB_MemFile payload;
    payload.Write(offered.constData() + 1, static_cast<unsigned long>(offered.size() - 1));
    CPersistentStore store(&payload, true);
    DD_DropMode options;
    store >> options;
    EXPECT_TRUE(options.m_copy);
    EXPECT_EQ(options.m_pasteMode, DD_DropMode::kOverwrite);
    EXPECT_EQ(options.m_drawingMode, DD_DropMode::kDecidePerElement);
    payload.Reset();
    CPersistentStore again(&payload, true);
    DD_DropMode read;
    const std::unique_ptr<DD_DragObject> object = DD_DragUtil::GetDragObjectFromStore(again, read, false);
    ASSERT_TRUE(object);
    const auto* levels = dynamic_cast<DD_DragLevelList*>(object->GetDragDataObject());
    ASSERT_TRUE(levels);
    EXPECT_EQ(levels->CountLevel(), 1u);
    EXPECT_EQ(levels->GetName(), UT_String("A"));

    // The same bytes, offered by xclip, paste into the dope sheet.
    QGuiApplication::clipboard()->clear();
    QProcess server;
    server.start("xclip", {"-quiet", "-selection", "clipboard", "-t", DC_ClipBoardInfo::kFlavour, "-i"});
    ASSERT_TRUE(server.waitForStarted(5000));
    server.write(offered);
    server.closeWriteChannel();
    QElapsedTimer timer;
    timer.start();
    while (!DC_ClipBoardInfo::IsClipboardDataAvailable() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    ASSERT_TRUE(DC_ClipBoardInfo::IsClipboardDataAvailable());
    AS_CellIterator at = Cells(B(), 0, 0);
    unsigned int frames = 0;
    unsigned int others = 0;
    EXPECT_TRUE(DC_ClipBoardInfo::PasteFromClipboard(&project, at, DD_DropMode::GetClipBoardDefault(), false,
                                                     frames, others));
    EXPECT_EQ(frames, 3u);
    EXPECT_EQ(Shown(B()), (Strings{"1", "2", "3"}));
    EXPECT_EQ(Undo().GetUndoCount(), 1u);
    QGuiApplication::clipboard()->clear();
    server.waitForFinished(5000);
    if (server.state() != QProcess::NotRunning)
        server.kill();
}

} // namespace
