// main() of the application object's tests: no application object of its
// own, since every case makes an XRVApplication.
#include "test_home.h"

#include <QByteArray>

#include <gtest/gtest.h>

int main(int argc, char** argv)
{
    const TestHome home;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
