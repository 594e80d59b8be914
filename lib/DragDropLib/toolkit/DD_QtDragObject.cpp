/*
 * Reads the drag bytes again from their start, past the options and the descriptor, to build the
 * data object that follows them; damaged or foreign data ends in null.
 */
#include "DD_QtDragObject.h"

#include "CPersistentStore.h"
#include "DB_BufferFile.h"
#include "DD_DragObjectDescriptor.h"
#include "DD_DropModeStream.h"
#include "DD_PresenceFlag.h"
#include "DD_QtUtility.h"

#include <QByteArray>
#include <QMimeData>

#include <exception>
#include <memory>

CPersistentObjBase* DD_QtDragObject::ConvertNativeData()
{
    if (!m_data || !m_data->hasFormat(DD_QtUtility::MimeType))
        return nullptr;
    const QByteArray bytes = m_data->data(DD_QtUtility::MimeType);
    if (bytes.isEmpty())
        return nullptr;
    try {
        DB_BufferFile buffer;
        // Read only: the buffer is not written through.
        buffer.SetBuffer(reinterpret_cast<unsigned char*>(const_cast<char*>(bytes.constData())),
                         static_cast<unsigned int>(bytes.size()), false);
        CPersistentStore store(&buffer, true);
        DD_DropMode options;
        int version = 0;
        store >> options >> version;
        // The version just read only moves the store forward. m_version is used instead, because
        // the receiver has already replaced a 0 by the store's own version.
        store.SetFileVersion(m_version);
        // Loaded to reach the item behind it, and deleted on return.
        std::unique_ptr<CPersistentObjBase> descriptor(DD_LoadPayloadItem(store));
        if (!dynamic_cast<DD_DragObjectDescriptor*>(descriptor.get()))
            return nullptr;
        return DD_LoadPayloadItem(store);
    } catch (const std::exception&) {
        // A damaged payload gives no data: the drop takes nothing.
        return nullptr;
    }
}
