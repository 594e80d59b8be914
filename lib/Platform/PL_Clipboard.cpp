/*
 * Puts marked records on the system clipboard and takes them off again. Each call first asks
 * SystemClipboard, whose null answer becomes a false result; SetData prefixes the marker byte that
 * GetData checks and strips.
 */
#include "PL_Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>
#include <QThread>

#include <new>

namespace {

QClipboard* SystemClipboard()
{
    auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance());
    // Qt's clipboard needs a GUI application and its thread; the cast also fails for a plain core
    // application.
    if (!application || QThread::currentThread() != application->thread())
        return nullptr;
    return QGuiApplication::clipboard();
}

QString MimeType(const UT_String& mimeType)
{
    // MIME types are 8-bit names.
    return QString::fromStdString(UT_W2S(mimeType));
}

} // namespace

bool PL_Clipboard::IsDataAvailable(const UT_String& mimeType)
{
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    return data && data->hasFormat(MimeType(mimeType));
}

bool PL_Clipboard::SetData(const QByteArray& payload, const UT_String& mimeType)
{
    QClipboard* clipboard = SystemClipboard();
    if (!clipboard)
        return false;
    try {
        QByteArray record;
        record.reserve(payload.size() + 1);
        record.append(kRecordMarker);
        record.append(payload);
        auto* data = new QMimeData;
        data->setData(MimeType(mimeType), record);
        clipboard->setMimeData(data); // the clipboard owns it
        return true;
    } catch (const std::bad_alloc&) {
        return false;
    }
}

bool PL_Clipboard::GetData(QByteArray& payload, const UT_String& mimeType)
{
    // Cleared first, so that no old payload survives a failure.
    payload.clear();
    QClipboard* clipboard = SystemClipboard();
    const QMimeData* data = clipboard ? clipboard->mimeData() : nullptr;
    const QString type = MimeType(mimeType);
    if (!data || !data->hasFormat(type))
        return false;
    const QByteArray record = data->data(type);
    // The bytes 01 41 42 give the payload "AB". Foreign data and a record with nothing after the
    // marker both leave it empty, and the result is still true.
    if (!record.isEmpty() && record.front() == kRecordMarker)
        payload = record.sliced(1);
    return true;
}
