#pragma once
// The canvas carrier of the OpenGL back end. Every GL carrier shares the GL
// objects of the one shared context that CommonContextGLCreate makes at
// start-up (the application has set up one context group before its
// application object exists), so what one editor builds serves them all.
// The canvas back end decides when frames are shown; paints go to the
// canvas view.

#include "XRVCanvasImplementation.h"

#include <QOpenGLWidget>
#include <QSurfaceFormat>

class QOffscreenSurface;
class QOpenGLContext;

class XRVCanvasGL : public QOpenGLWidget, public XRVCanvasImplementation
{
    Q_OBJECT
public:
    // In the program's one context group, with the shared context.
    explicit XRVCanvasGL(QWidget* parent);
    // Makes the shared context current first, so that the carrier's GL
    // objects go with a valid context.
    ~XRVCanvasGL() override;

    QWidget* GetWidget() override { return this; }
    void Update() override { update(); }
    void MakeCurrent() override { makeCurrent(); }
    void Repaint() override { repaint(); }

    // The shared context: multisampled when the preference "OpenGLFSAA" is
    // on; whether it got sample buffers is kept in the preferences for the
    // run. False when no context could be made.
    static bool CommonContextGLCreate();
    static void CommonContextGLDestroy();
    static QOpenGLContext* GetSharedContext() { return s_sharedContext; }

    // The format of every carrier: stencil and alpha besides the defaults.
    static QSurfaceFormat& GLFormat();

public Q_SLOTS:
    void GetDelegate(QObject** delegate) { StoreDelegate(delegate); }

protected:
    void paintGL() override;

private:
    static QOpenGLContext* s_sharedContext;
    static QOffscreenSurface* s_sharedSurface;
};
