#pragma once
// The pen window's preview of the current pen: its tip shape between its two
// sizes, in grey over black, in a 75-pixel square with a frame.

#include <QWidget>

class CPenStyleEditorView : public QWidget
{
    Q_OBJECT
public:
    CPenStyleEditorView(QWidget* parent, const char* name);

protected:
    void paintEvent(QPaintEvent* event) override;
};
