#pragma once
// The canvas carrier of the QPainter back end: a plain widget whose paint
// events go to its canvas view, which draws into the window's picture; the
// widget then shows its part of that picture.

#include "XRVCanvasImplementation.h"

#include <QWidget>

class XRVCanvasWidget : public QWidget, public XRVCanvasImplementation
{
    Q_OBJECT
public:
    explicit XRVCanvasWidget(QWidget* parent);

    QWidget* GetWidget() override { return this; }
    void Update() override { update(); }
    void MakeCurrent() override {}
    void Repaint() override { repaint(); }

public Q_SLOTS:
    void GetDelegate(QObject** delegate) { StoreDelegate(delegate); }

protected:
    void paintEvent(QPaintEvent* event) override;
};
