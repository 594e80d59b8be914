#pragma once
// The system's 16 x 16 icons of files and of web pages. The pixmaps returned
// are references to one member, valid until the next call.

#include <QFileIconProvider>
#include <QPixmap>

#include <memory>

class QObject;

class UI_FileIconProvider : public QFileIconProvider
{
public:
    // Both arguments are ignored.
    UI_FileIconProvider(QObject* parent = nullptr, const char* name = nullptr);
    ~UI_FileIconProvider() override;

    virtual const QPixmap& webPagePixmap();
    // A symbolic link shows its target's icon.
    virtual const QPixmap& pixmap(const QFileInfo& info);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
