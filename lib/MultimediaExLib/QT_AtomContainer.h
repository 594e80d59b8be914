#pragma once
// Atom containers: the settings blobs in which the export components keep
// their settings, a tree of typed, numbered atoms in one memory block. Every
// atom has a 20-byte header (size with the header, type, id, 2 reserved
// bytes, child count, 4 reserved bytes; big-endian) followed by its children
// or, in a leaf, its data. The block starts with "QTAC"; the atoms at its top
// level are the container's children. An atom is named by the offset of its
// header; 0 names the container itself.

#include "QT_Handle.h"

using QT_Atom = long;
inline constexpr QT_Atom kParentAtomIsContainer = 0;

long QTNewAtomContainer(QT_Handle* container);
// Appends a child; a leaf that already holds data cannot take children (-50).
long QTInsertChild(QT_Handle container, QT_Atom parent, unsigned long type, long id, long dataSize,
                   const void* data, QT_Atom* child);
// 0 when there is none.
QT_Atom QTFindChildByID(QT_Handle container, QT_Atom parent, unsigned long type, long id, short* index);
QT_Atom QTFindChildByIndex(QT_Handle container, QT_Atom parent, unsigned long type, short index, long* id);
short QTCountChildrenOfType(QT_Handle container, QT_Atom parent, unsigned long type);
// The data in place; valid while the container is locked and unchanged.
long QTGetAtomDataPtr(QT_Handle container, QT_Atom atom, long* size, char** data);
long QTCopyAtomDataToHandle(QT_Handle container, QT_Atom atom, QT_Handle target);
// -50 when the data is larger than size, or smaller and that is not allowed.
long QTCopyAtomDataToPtr(QT_Handle container, QT_Atom atom, bool sizeOrLessOK, long size, void* out,
                         long* actualSize);
// Replaces a leaf's data; the sizes of its ancestors follow.
long QTSetAtomData(QT_Handle container, QT_Atom atom, long size, const void* data);

// The media preferences of the process by type: a copy the caller disposes
// of; -43 when none is set.
long QT_GetQuickTimePreference(unsigned long type, QT_Handle* container);
// Keeps a copy; a null container forgets the preference.
void QT_SetQuickTimePreference(unsigned long type, QT_Handle container);

// The data of the child of the given type and id 1 of the top-level atom of
// the parent type and id 1.
bool QT_AtomContainerGetParameter(QT_Handle container, unsigned long parentType, unsigned long childType,
                                  QT_Handle out);
bool QT_AtomContainerGetParameter(QT_Handle container, unsigned long parentType, unsigned long childType,
                                  unsigned long size, void* out);
// Changes a setting the component wrote: a missing atom throws
// QT_Exception('nilp'), a failing write its code. Never creates atoms.
void QT_AtomContainerSetParameter(QT_Handle container, unsigned long parentType, unsigned long childType,
                                  unsigned long size, const void* data);
