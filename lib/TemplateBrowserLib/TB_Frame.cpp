#include "TB_Frame.h"

#include <QPalette>

TB_Frame::TB_Frame(QWidget* parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("TemplateBrowser"));
    setBackgroundRole(QPalette::Base);
    setAutoFillBackground(true);
}
