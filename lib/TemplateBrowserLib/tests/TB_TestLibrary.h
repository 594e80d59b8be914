#pragma once
// What the library tests share: a project's media manager that knows the
// nodes (with the library's link to the scene model installed), a temporary
// template folder, user messages recorded instead of shown, and template
// files of two elements.

#include "AS_MediaManager.h"
#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DD_DragDataStore.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragObject.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "PL_FileSpec.h"
#include "TB_CatalogRootNode.h"
#include "TB_QuorrelTemplateWriter.h"
#include "TB_TemplateLibrary.h"
#include "TB_Version.h"
#include "UT_MessageHandler.h"
#include "UT_MsgHandlerSetter.h"

#include <QDir>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>

#include <fstream>
#include <memory>
#include <string>
#include <vector>

// Records every message box; answers the first button unless told otherwise.
class TB_MessageLog : public UT_MessageHandler
{
public:
    int HandleMessage(MessageType, const UT_String&, const UT_String& text, const UT_String&,
                      const UT_String&, const UT_String&) override
    {
        texts.push_back(text);
        return answer;
    }
    std::vector<UT_String> texts;
    int answer = 1;

private:
    UT_MsgHandlerSetter m_setter{this};
};

// A vector element of four frames and a peg, as dragged.
inline DD_DragLevelDescriptorList* TwoElementDescriptors()
{
    auto* descriptors = new DD_DragLevelDescriptorList;
    auto* vector = new DD_DragVectorLevelDescriptor(1, true);
    vector->AddSequence(0, 4);
    descriptors->AddObjectDescriptor(vector, true);
    descriptors->AddObjectDescriptor(new DD_DragPegLevelDescriptor(2, false), true);
    return descriptors;
}

// Two empty element slots: the Python reader reads such a list whole.
inline DD_DragLevelList* TwoElementLevels(const char* name = "Walk")
{
    auto* levels = new DD_DragLevelList(UT_String(name), AS_DopeSheetId(3));
    levels->AddLevel(nullptr, false);
    levels->AddLevel(nullptr, false);
    return levels;
}

// The bytes of a template file of that version text, written under storeVersion.
inline std::vector<unsigned char> TemplateBytes(const std::string& version, int storeVersion,
                                                const char* copyright = "(c) Studio",
                                                const char* artist = "Ann")
{
    DB_MemFile memory;
    CPersistentStore store(&memory, false);
    store.SetFileVersion(storeVersion);
    std::unique_ptr<DD_DragLevelDescriptorList> descriptors(TwoElementDescriptors());
    std::unique_ptr<DD_DragLevelList> levels(TwoElementLevels());
    if (storeVersion >= 41) {
        TB_QuorrelTemplateWriter(store, TB_Version::kSignature(), UT_String(copyright), UT_String(artist),
                                 version, descriptors.get(), levels.get());
    } else {
        // Older files count their texts in bytes; the program writes none.
        store.WriteStringNull(TB_Version::kSignature().c_str());
        store.WriteStringNull(version.c_str());
        for (const std::string text : {copyright, artist}) {
            store << static_cast<unsigned int>(text.size());
            store.StoreBuffer(reinterpret_cast<const unsigned char*>(text.data()),
                              static_cast<unsigned int>(text.size()));
        }
        TB_QuorrelTemplateWriter::SaveBody(store, descriptors.get(), levels.get());
    }
    return std::vector<unsigned char>(memory.GetBuffer(), memory.GetBuffer() + memory.GetLength());
}

inline DD_DragDataStore* StoreOf(const std::vector<unsigned char>& bytes)
{
    auto* copy = new unsigned char[bytes.size() + 1];
    std::copy(bytes.begin(), bytes.end(), copy);
    return new DD_DragDataStore(copy, static_cast<unsigned long>(bytes.size()));
}

// Pixels of the picture that are mostly red.
inline int TB_RedPixels(const QPixmap& pixmap)
{
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            const QRgb p = image.pixel(x, y);
            red += qRed(p) > 200 && qGreen(p) < 80 && qBlue(p) < 80;
        }
    return red;
}

class TB_LibraryFixture
{
public:
    TB_LibraryFixture() : m_reading(&media) {}

    std::string Native(const char* name) const { return QDir(folder.path()).filePath(name).toStdString(); }
    PL_FileSpec Spec(const char* name) const
    {
        return PL_FileSpec(UT_String(QDir(folder.path()).filePath(name)));
    }
    PL_FileSpec Folder() const { return PL_FileSpec(UT_String(folder.path())); }
    void WriteFile(const char* name, const std::vector<unsigned char>& bytes) const
    {
        std::ofstream(Native(name), std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    }
    std::vector<unsigned char> ReadFile(const char* name) const
    {
        std::ifstream in(Native(name), std::ios::binary);
        return std::vector<unsigned char>((std::istreambuf_iterator<char>(in)),
                                          std::istreambuf_iterator<char>());
    }
    // A root over the temporary folder, registered as the manager registers libraries.
    std::unique_ptr<TB_CatalogRootNode> Root(const char* name = "Local", const PL_FileSpec* where = nullptr)
    {
        return RootIn(media, name, where);
    }
    // The same, known to another manager (a project's).
    std::unique_ptr<TB_CatalogRootNode> RootIn(AS_MediaManager& manager, const char* name = "Local",
                                               const PL_FileSpec* where = nullptr)
    {
        auto root = std::make_unique<TB_CatalogRootNode>(UT_String(name));
        root->SetTemplateFolder(where ? *where : Folder());
        root->SetGlobal(false);
        manager.InsertTemplateNode(root.get());
        return root;
    }

    TB_TemplateLibrary library;
    AS_MediaManager media;
    QTemporaryDir folder;
    TB_MessageLog messages;

private:
    AS_MediaManager::ReadingScope m_reading;
};
