/*
 * Atoms are addressed by offset, and the tree is walked by adding up the sizes in the headers.
 * ChildSpan bounds a parent's children, EachChild steps through them, and the find and count
 * functions are visitors on top. Changes to a container go through Splice, which moves the bytes
 * behind the change and corrects the sizes of the enclosing atoms along the path PathTo found. An
 * insertion or a change of size therefore shifts later atoms: offsets and data pointers held from
 * before must be looked up again. The preferences are a separate process-wide store of whole
 * blobs.
 */
#include "QT_AtomContainer.h"

#include "QT_Exception.h"

#include <cstring>
#include <map>
#include <vector>

namespace {

constexpr long kHeader = 20;
constexpr long kMagicSize = 4;
constexpr long kParamErr = -50;

unsigned long Get32(const char* p)
{
    // Unsigned bytes keep a byte of 0x80 or more from being sign-extended into the upper bits.
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (static_cast<unsigned long>(u[0]) << 24) | (static_cast<unsigned long>(u[1]) << 16) |
           (static_cast<unsigned long>(u[2]) << 8) | u[3];
}
void Put32(char* p, unsigned long v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<char>((v >> (24 - 8 * i)) & 0xFF);
}
unsigned Get16(const char* p)
{
    const auto* u = reinterpret_cast<const unsigned char*>(p);
    return (static_cast<unsigned>(u[0]) << 8) | u[1];
}
void Put16(char* p, unsigned v)
{
    p[0] = static_cast<char>((v >> 8) & 0xFF);
    p[1] = static_cast<char>(v & 0xFF);
}

long BlobSize(QT_Handle c)
{
    return static_cast<long>(QT_GetHandleSize(c));
}
bool Valid(QT_Handle c)
{
    // The magic in bytes 0 to 3 also keeps offset 0 free to mean "none" or the container; the
    // first atom sits at 4.
    return c && BlobSize(c) >= kMagicSize && std::memcmp(*c, "QTAC", 4) == 0;
}

// The span of a parent's children; false for a damaged atom.
bool ChildSpan(QT_Handle c, QT_Atom parent, long& begin, long& end)
{
    if (parent == kParentAtomIsContainer) {
        begin = kMagicSize;
        end = BlobSize(c);
        return true;
    }
    if (parent < kMagicSize || parent + kHeader > BlobSize(c))
        return false;
    const long size = static_cast<long>(Get32(*c + parent));
    if (size < kHeader || parent + size > BlobSize(c))
        return false;
    begin = parent + kHeader;
    // Without children, what follows the header is data, so the span is left empty and data is not
    // walked as atoms.
    end = Get16(*c + parent + 14) == 0 ? begin : parent + size;
    return true;
}

// Calls visit(atom) for each well-formed child until it answers true.
template <class Visit> QT_Atom EachChild(QT_Handle c, QT_Atom parent, Visit visit)
{
    long at = 0;
    long end = 0;
    if (!Valid(c) || !ChildSpan(c, parent, at, end))
        return 0;
    while (at + kHeader <= end) {
        const long size = static_cast<long>(Get32(*c + at));
        // A size of 0 would hold the walk at one place, and one larger than the span would lead
        // out of it, so a damaged atom ends the walk.
        if (size < kHeader || at + size > end)
            return 0;
        if (visit(at))
            return at;
        at += size;
    }
    return 0;
}

// The atoms from the top level down to atom, atom last; empty when absent.
bool PathTo(QT_Handle c, QT_Atom parent, QT_Atom atom, std::vector<QT_Atom>& path)
{
    bool found = false;
    EachChild(c, parent, [&](QT_Atom child) {
        path.push_back(child);
        // An atom's descendants lie behind its header, so only a child that starts before the
        // target can contain it. A wrong branch is popped again on the way back. The search also
        // proves that the offset is a header in the tree and not a place inside some data.
        if (child == atom || (child < atom && Get16(*c + child + 14) != 0 && PathTo(c, child, atom, path)))
            found = true;
        else
            path.pop_back();
        return found;
    });
    return found;
}

// Grows or shrinks the blob at `at` by delta bytes and fixes the sizes of the
// given ancestors.
long Splice(QT_Handle c, long at, long removed, const void* inserted, long insertedSize,
            const std::vector<QT_Atom>& ancestors)
{
    const long old = BlobSize(c);
    const long delta = insertedSize - removed;
    // Growing resizes before the tail moves up; shrinking moves the tail down before the resize
    // cuts the end off. The other order would overrun the block or lose bytes. A failed growth
    // returns before any byte or size has been changed here.
    if (delta > 0) {
        QT_SetHandleSize(c, static_cast<unsigned long>(old + delta));
        if (const long error = QT_MemError())
            return error;
    }
    std::memmove(*c + at + insertedSize, *c + at + removed, static_cast<std::size_t>(old - at - removed));
    if (insertedSize)
        std::memcpy(*c + at, inserted, static_cast<std::size_t>(insertedSize));
    if (delta < 0)
        QT_SetHandleSize(c, static_cast<unsigned long>(old + delta));
    // The unsigned delta wraps for a negative change and Put32 keeps the low 32 bits: an atom of
    // size 28 whose 8 data bytes are replaced by 3 becomes 23.
    for (QT_Atom a : ancestors)
        Put32(*c + a, Get32(*c + a) + static_cast<unsigned long>(delta));
    return 0;
}

std::map<unsigned long, std::vector<char>>& Preferences()
{
    static std::map<unsigned long, std::vector<char>> preferences;
    return preferences;
}

QT_Atom FindParameter(QT_Handle c, unsigned long parentType, unsigned long childType)
{
    const QT_Atom parent = QTFindChildByID(c, kParentAtomIsContainer, parentType, 1, nullptr);
    // A parent of 0 would name the container itself, and the search would go on among the
    // top-level atoms.
    return parent ? QTFindChildByID(c, parent, childType, 1, nullptr) : 0;
}

} // namespace

long QTNewAtomContainer(QT_Handle* container)
{
    *container = nullptr;
    return QT_PtrToHand("QTAC", container, kMagicSize);
}

// In a new 4-byte container an empty atom lands at offset 4. A child with 8 data bytes then goes
// to 24, and the parent's size grows from 20 to 48 with a child count of 1.
long QTInsertChild(QT_Handle c, QT_Atom parent, unsigned long type, long id, long dataSize, const void* data,
                   QT_Atom* child)
{
    if (child)
        *child = 0;
    long begin = 0;
    long end = 0;
    if (!Valid(c) || dataSize < 0 || (dataSize > 0 && !data) || !ChildSpan(c, parent, begin, end))
        return kParamErr;
    std::vector<QT_Atom> ancestors;
    if (parent != kParentAtomIsContainer) {
        if (!PathTo(c, kParentAtomIsContainer, parent, ancestors))
            return kParamErr;
        // A leaf with data stays a leaf.
        if (Get16(*c + parent + 14) == 0 && Get32(*c + parent) != static_cast<unsigned long>(kHeader))
            return kParamErr;
        end = parent + static_cast<long>(Get32(*c + parent));
    }
    std::vector<char> atom(static_cast<std::size_t>(kHeader + dataSize), 0);
    Put32(atom.data(), static_cast<unsigned long>(kHeader + dataSize));
    Put32(atom.data() + 4, type);
    Put32(atom.data() + 8, static_cast<unsigned long>(id));
    if (dataSize)
        std::memcpy(atom.data() + kHeader, data, static_cast<std::size_t>(dataSize));
    if (const long error = Splice(c, end, 0, atom.data(), static_cast<long>(atom.size()), ancestors))
        return error;
    // The parent starts before the insertion point, so its offset still holds after the splice.
    if (parent != kParentAtomIsContainer)
        Put16(*c + parent + 14, Get16(*c + parent + 14) + 1);
    if (child)
        *child = end;
    return 0;
}

// The index counts from 1 among siblings of the same type, not among all children; with a repeated
// id the first one wins.
QT_Atom QTFindChildByID(QT_Handle c, QT_Atom parent, unsigned long type, long id, short* index)
{
    short n = 0;
    const QT_Atom found = EachChild(c, parent, [&](QT_Atom a) {
        if (Get32(*c + a + 4) != type)
            return false;
        ++n;
        return static_cast<long>(Get32(*c + a + 8)) == id;
    });
    if (index)
        *index = found ? n : 0;
    return found;
}

QT_Atom QTFindChildByIndex(QT_Handle c, QT_Atom parent, unsigned long type, short index, long* id)
{
    // The count rises only on a matching type because && skips ++n otherwise, so index 1 is the
    // first of that type and index 0 finds nothing.
    short n = 0;
    const QT_Atom found =
        EachChild(c, parent, [&](QT_Atom a) { return Get32(*c + a + 4) == type && ++n == index; });
    if (id)
        *id = found ? static_cast<long>(Get32(*c + found + 8)) : 0;
    return found;
}

short QTCountChildrenOfType(QT_Handle c, QT_Atom parent, unsigned long type)
{
    short n = 0;
    EachChild(c, parent, [&](QT_Atom a) {
        n += Get32(*c + a + 4) == type ? 1 : 0;
        return false;
    });
    return n;
}

long QTGetAtomDataPtr(QT_Handle c, QT_Atom atom, long* size, char** data)
{
    std::vector<QT_Atom> path;
    if (!Valid(c) || atom == kParentAtomIsContainer || !PathTo(c, kParentAtomIsContainer, atom, path) ||
        Get16(*c + atom + 14) != 0)
        return kParamErr;
    *size = static_cast<long>(Get32(*c + atom)) - kHeader;
    *data = *c + atom + kHeader;
    return 0;
}

long QTCopyAtomDataToHandle(QT_Handle c, QT_Atom atom, QT_Handle target)
{
    long size = 0;
    char* data = nullptr;
    if (const long error = QTGetAtomDataPtr(c, atom, &size, &data))
        return error;
    // Thanks to the copy, data need not stay valid while the target is resized.
    std::vector<char> copy(data, data + size);
    QT_SetHandleSize(target, static_cast<unsigned long>(size));
    if (const long error = QT_MemError())
        return error;
    if (size)
        std::memcpy(*target, copy.data(), copy.size());
    return 0;
}

long QTCopyAtomDataToPtr(QT_Handle c, QT_Atom atom, bool sizeOrLessOK, long size, void* out, long* actualSize)
{
    long have = 0;
    char* data = nullptr;
    if (const long error = QTGetAtomDataPtr(c, atom, &have, &data))
        return error;
    // 4 stored bytes are accepted for a size of 8 only when sizeOrLessOK is set; 12 stored bytes
    // are refused either way. On failure out is untouched.
    if (have > size || (have < size && !sizeOrLessOK))
        return kParamErr;
    if (have)
        std::memcpy(out, data, static_cast<std::size_t>(have));
    if (actualSize)
        *actualSize = have;
    return 0;
}

long QTSetAtomData(QT_Handle c, QT_Atom atom, long size, const void* data)
{
    std::vector<QT_Atom> path;
    if (!Valid(c) || size < 0 || (size > 0 && !data) || atom == kParentAtomIsContainer ||
        !PathTo(c, kParentAtomIsContainer, atom, path) || Get16(*c + atom + 14) != 0)
        return kParamErr;
    const long old = static_cast<long>(Get32(*c + atom)) - kHeader;
    // The copy lets data point into this container, whose bytes move in Splice. path ends with the
    // atom itself, so its own size is corrected along with those of its ancestors.
    const std::vector<char> copy(static_cast<const char*>(data), static_cast<const char*>(data) + size);
    return Splice(c, atom + kHeader, old, copy.data(), size, path);
}

long QT_GetQuickTimePreference(unsigned long type, QT_Handle* container)
{
    *container = nullptr;
    const auto found = Preferences().find(type);
    if (found == Preferences().end())
        return -43;
    return QT_PtrToHand(found->second.data(), container, static_cast<unsigned long>(found->second.size()));
}

void QT_SetQuickTimePreference(unsigned long type, QT_Handle container)
{
    if (!container) {
        Preferences().erase(type);
        return;
    }
    Preferences()[type].assign(*container, *container + QT_GetHandleSize(container));
}

bool QT_AtomContainerGetParameter(QT_Handle c, unsigned long parentType, unsigned long childType,
                                  QT_Handle out)
{
    const QT_Atom atom = FindParameter(c, parentType, childType);
    return atom && QTCopyAtomDataToHandle(c, atom, out) == 0;
}

bool QT_AtomContainerGetParameter(QT_Handle c, unsigned long parentType, unsigned long childType,
                                  unsigned long size, void* out)
{
    const QT_Atom atom = FindParameter(c, parentType, childType);
    // Passing false demands the exact size, so a setting of another width is refused instead of
    // filling out in part.
    return atom && QTCopyAtomDataToPtr(c, atom, false, static_cast<long>(size), out, nullptr) == 0;
}

void QT_AtomContainerSetParameter(QT_Handle c, unsigned long parentType, unsigned long childType,
                                  unsigned long size, const void* data)
{
    const QT_Atom atom = FindParameter(c, parentType, childType);
    if (!atom)
        throw QT_Exception(QT_Exception::kNullPointer);
    if (const long error = QTSetAtomData(c, atom, static_cast<long>(size), data))
        throw QT_Exception(error);
}
