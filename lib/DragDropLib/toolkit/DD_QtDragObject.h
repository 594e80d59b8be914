#pragma once
// A payload received from the toolkit: the data object is read from the
// drag data when the drop asks for it, under the version the payload gave.

#include "DD_NativeDragObject.h"

class QMimeData;

class DD_QtDragObject : public DD_NativeDragObject
{
public:
    // The drag data is not owned and must outlive the conversion.
    DD_QtDragObject(const QMimeData* data, int version) : m_data(data), m_version(version) {}

    // Null when the data is not the program's payload or cannot be read.
    CPersistentObjBase* ConvertNativeData() override;

private:
    const QMimeData* m_data;
    int m_version;
};
