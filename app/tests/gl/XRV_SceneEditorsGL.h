#pragma once
// The scene editors on a display (a virtual X server), on the back end the
// test's parameter names: OpenGL when true, QPainter when false. Without an
// X server the test is skipped; the derived fixture sets its editors up in
// SetUpEditors, once the shared OpenGL context and the editors exist.

#include "XRVCanvasGL.h"
#include "XRV_SceneEditors.h"

#include <QGuiApplication>

#include <gtest/gtest.h>

class XRV_SceneEditorsGL : public XRV_SceneEditors, public testing::WithParamInterface<bool>
{
protected:
    bool OpenGL() const override { return GetParam(); }
    void SetUp() override
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            GTEST_SKIP() << "needs an X server";
        ASSERT_TRUE(XRVCanvasGL::CommonContextGLCreate());
        XRV_SceneEditors::SetUp();
        SetUpEditors();
    }
    virtual void SetUpEditors() {}
};
