// The program's entry: the message handler of the user interface, the
// application object, its style, the event loop. A failure of start-up ends
// the program with -1.
#include "GUT_MessageHandler.h"
#include "UI_QuorrelStyle.h"
#include "UT_MsgHandlerSetter.h"
#include "VS_GLContextSetup.h"
#include "XRVApplication.h"

#include <QCoreApplication>
#include <QDebug>

#include <exception>

namespace {
// Under Wayland the toolkit reports no live modifier state, which the tools'
// override keys need; the X11 platform through XWayland has it.
void PreferX11()
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
}
} // namespace

int main(int argc, char** argv)
{
    GUT_MessageHandler handler;
    UT_MsgHandlerSetter setter(&handler);
    PreferX11();
    VS_GLContextSetup::PrepareApplication(0);
    // Qt makes the shared OpenGL context with the application object, and
    // loading the driver for it took a third of the time to the main window;
    // only an OpenGL canvas uses it.
    if (!XRVApplication::StoredRendererUsesOpenGL())
        QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts, false);
    try {
        XRVApplication application(argc, argv);
        if (application.HandedOverToRunningCopy())
            return 0;
        QApplication::setStyle(new UI_QuorrelStyle);
        return application.exec();
    } catch (const std::exception& failure) {
        qDebug() << failure.what();
    } catch (...) {
    }
    return -1;
}
