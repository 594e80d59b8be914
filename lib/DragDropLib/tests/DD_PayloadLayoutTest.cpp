// The payload's bytes as an outside reader sees them: every descriptor class
// and the data objects written at each version gate, read back by a Python
// struct reader that shares nothing with ours; file descriptors by extension;
// what a drag object gives away.

#include "CPersistentStore.h"
#include "DB_MemFile.h"
#include "DD_DragBitmapLevelDescriptor.h"
#include "DD_DragCameraLevelDescriptor.h"
#include "DD_DragCatalogFileDescriptor.h"
#include "DD_DragEffectLevelDescriptor.h"
#include "DD_DragFile.h"
#include "DD_DragImageFileDescriptor.h"
#include "DD_DragLevelDescriptorList.h"
#include "DD_DragLevelList.h"
#include "DD_DragMediaLinkLevelDescriptor.h"
#include "DD_DragMovieFileDescriptor.h"
#include "DD_DragObject.h"
#include "DD_DragParamGroupLevelDescriptor.h"
#include "DD_DragPegLevelDescriptor.h"
#include "DD_DragSoundFileDescriptor.h"
#include "DD_DragSoundLevelDescriptor.h"
#include "DD_DragTemplateFileDescriptor.h"
#include "DD_DragUtil.h"
#include "DD_DragVectorLevelDescriptor.h"
#include "DD_DropModeStream.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <string>

namespace {

// The reader's one line for the payload in bytes; empty when it refused it.
std::string ReadOutside(const DB_MemFile& payload)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("payload.dd").toStdString();
    {
        std::ofstream out(path, std::ios::binary);
        out.write(reinterpret_cast<const char*>(payload.GetBuffer()), payload.GetLength());
    }
    const std::string command = std::string("python3 '") + DD_PAYLOAD_READER + "' '" + path + "'";
    FILE* pipe = popen(command.c_str(), "r");
    EXPECT_NE(pipe, nullptr);
    if (!pipe)
        return {};
    std::string line;
    char buffer[512];
    while (std::fgets(buffer, sizeof buffer, pipe))
        line += buffer;
    const int status = pclose(pipe);
    if (status != 0)
        return {};
    if (!line.empty() && line.back() == '\n')
        line.pop_back();
    return line;
}

template <class T> DD_DragObjectDescriptor* Level(int depth, bool visible, long offset, long length)
{
    auto* level = new T(depth, visible);
    level->AddSequence(offset, length);
    return level;
}

struct LayoutCase
{
    const char* name;
    int version;
    std::function<DD_DragObjectDescriptor*()> descriptor;
    std::function<CPersistentObjBase*()> data;
    const char* expected; // after "opts=... "
};

CPersistentObjBase* File()
{
    return new DD_DragFile(UT_Id::FromInt64(77), UT_String("Tree.zqv"));
}

CPersistentObjBase* EmptyLevels()
{
    auto* levels = new DD_DragLevelList(UT_String("Walk"), AS_DopeSheetId(9));
    levels->AddLevel(nullptr, false);
    return levels;
}

TEST(PayloadLayout, every_descriptor_class_reads_outside_as_written_at_each_gate)
{
    const LayoutCase cases[] = {
        {"object", 57, [] { return new DD_DragObjectDescriptor; }, File,
         "ver=57 desc=67 data=71{77,Tree.zqv}"},
        {"file", 57, [] { return new DD_DragFileDescriptor; }, File, "ver=57 desc=69 data=71{77,Tree.zqv}"},
        {"template", 57, [] { return new DD_DragTemplateFileDescriptor; }, File,
         "ver=57 desc=57 data=71{77,Tree.zqv}"},
        {"image", 57, [] { return new DD_DragImageFileDescriptor; }, File,
         "ver=57 desc=59 data=71{77,Tree.zqv}"},
        {"sound file", 57, [] { return new DD_DragSoundFileDescriptor; }, File,
         "ver=57 desc=58 data=71{77,Tree.zqv}"},
        {"movie", 57, [] { return new DD_DragMovieFileDescriptor; }, File,
         "ver=57 desc=60 data=71{77,Tree.zqv}"},
        {"catalog", 57, [] { return new DD_DragCatalogFileDescriptor; }, File,
         "ver=57 desc=74 data=71{77,Tree.zqv}"},
        {"level", 57, [] { return Level<DD_DragLevelDescriptor>(1, false, 4, 2); }, EmptyLevels,
         "ver=57 desc=61(1;4,2;0) data=66{-;Walk;9}"},
        {"vector", 57, [] { return Level<DD_DragVectorLevelDescriptor>(2, true, 0, 5); }, EmptyLevels,
         "ver=57 desc=53(2;0,5;1) data=66{-;Walk;9}"},
        {"bitmap", 56, [] { return Level<DD_DragBitmapLevelDescriptor>(1, false, 3, 1); }, EmptyLevels,
         "ver=56 desc=54(1;3,1;1) data=66{-;Walk;9}"},
        {"sound", 51, [] { return Level<DD_DragSoundLevelDescriptor>(1, true, 1, 1); }, EmptyLevels,
         "ver=51 desc=55(1;1,1;1) data=66{-;Walk;9}"},
        {"peg", 50, [] { return Level<DD_DragPegLevelDescriptor>(3, true, 2, 8); }, EmptyLevels,
         "ver=50 desc=63(3;2,8;1) data=66{-;Walk}"},
        {"camera", 44, [] { return Level<DD_DragCameraLevelDescriptor>(1, true, 0, 1); }, EmptyLevels,
         "ver=44 desc=64(1;0,1;1) data=66{-}"},
        {"media link", 57, [] { return Level<DD_DragMediaLinkLevelDescriptor>(1, false, 0, 2); }, EmptyLevels,
         "ver=57 desc=65(1;0,2;0) data=66{-;Walk;9}"},
        {"effect", 57, [] { return Level<DD_DragEffectLevelDescriptor>(1, true, 6, 6); }, EmptyLevels,
         "ver=57 desc=72(1;6,6;1) data=66{-;Walk;9}"},
        {"parameters", 57, [] { return Level<DD_DragParamGroupLevelDescriptor>(1, true, 0, 3); }, EmptyLevels,
         "ver=57 desc=73(1;0,3;1) data=66{-;Walk;9}"},
        {"object list", 57,
         [] {
             auto* list = new DD_DragObjectDescriptorList;
             list->AddObjectDescriptor(new DD_DragFileDescriptor, true);
             list->AddObjectDescriptor(new DD_DragSoundFileDescriptor, true);
             return list;
         },
         File, "ver=57 desc=68[69,58] data=71{77,Tree.zqv}"},
        {"level list", 57,
         [] {
             auto* list = new DD_DragLevelDescriptorList;
             list->AddObjectDescriptor(Level<DD_DragVectorLevelDescriptor>(1, true, 2, 3), true);
             list->AddObjectDescriptor(Level<DD_DragSoundLevelDescriptor>(2, false, 2, 1), true);
             list->AddSequence(0, 2);
             return list;
         },
         EmptyLevels, "ver=57 desc=56[53(1;2,3;1),55(2;2,1;0)]runs(0,2) data=66{-;Walk;9}"},
    };
    DD_DropMode options;
    options.m_copy = true;
    options.m_drawingMode = 1;
    options.SetTemplateSource(UT_Id::FromInt64(5), UT_Id::FromInt64(-6));
    options.m_skew = false;
    const std::string written = "opts=1,0,0,1,1,1,1,5,-6,1,1,1,1,0,1,0,0,1,0,0 ";
    for (const LayoutCase& c : cases) {
        SCOPED_TRACE(c.name);
        const DD_DragObject object(c.data(), c.descriptor(), c.version);
        DB_MemFile memory;
        CPersistentStore store(&memory, true);
        ASSERT_TRUE(DD_DragUtil::StoreDragObjectToStore(store, object, options));
        EXPECT_EQ(ReadOutside(memory), written + c.expected);

        // And our reader takes back what the outside one read.
        memory.Reset();
        CPersistentStore reader(&memory, true);
        DD_DropMode read;
        std::unique_ptr<DD_DragObject> back = DD_DragUtil::GetDragObjectFromStore(reader, read, false);
        ASSERT_TRUE(back && back->GetDragObjectDescriptor() && back->GetDragDataObject());
        EXPECT_EQ(back->GetDataVersion(), c.version);
        EXPECT_EQ(back->GetDragObjectDescriptor()->GetClassName(),
                  object.GetDragObjectDescriptor()->GetClassName());
        // Readers of versions before the scene id (51) stop short of it.
        if (c.version > 50)
            EXPECT_EQ(reader.GetBytesLeft(), 0u);
    }
}

TEST(PayloadLayout, a_toolkit_drag_labels_the_oldest_template_data_as_current)
{
    for (const auto& [version, label] : {std::pair{31, 57}, std::pair{30, 57}, std::pair{53, 53}}) {
        SCOPED_TRACE(version);
        const DD_DragObject object(File(), new DD_DragTemplateFileDescriptor, version);
        std::unique_ptr<DB_MemFile> drag = DD_DragUtil::StoreDragObjectForDrag(object, DD_DropMode());
        ASSERT_TRUE(drag);
        EXPECT_EQ(ReadOutside(*drag), "opts=0,0,0,1,1,2,0,0,0,1,1,1,1,1,1,0,0,1,0,0 ver=" +
                                          std::to_string(label) + " desc=57 data=71{77,Tree.zqv}");
        // The clipboard keeps the version of data it can write as that
        // version reads it (41 and later); older data goes as current.
        DB_MemFile clip;
        CPersistentStore store(&clip, true);
        DD_DragUtil::StoreDragObjectToStore(store, object, DD_DropMode());
        EXPECT_EQ(clip.GetBuffer()[46], label);
    }
}

TEST(PayloadLayout, the_outside_reader_refuses_a_cut_payload)
{
    const DD_DragObject object(EmptyLevels(), Level<DD_DragPegLevelDescriptor>(1, true, 0, 1), 57);
    DB_MemFile memory;
    CPersistentStore store(&memory, true);
    DD_DragUtil::StoreDragObjectToStore(store, object, DD_DropMode());
    ASSERT_FALSE(ReadOutside(memory).empty());
    DB_MemFile cut;
    cut.Write(memory.GetBuffer(), memory.GetLength() - 1);
    EXPECT_EQ(ReadOutside(cut), "");
}

TEST(DragFileDescriptors, a_file_s_extension_names_its_descriptor_in_order)
{
    struct Case
    {
        const char* extension;
        const char* className; // null: no descriptor
    };
    for (const Case& c :
         {Case{"ZQV", "DD_DragTemplateFileDescriptor"}, Case{"zqv", "DD_DragTemplateFileDescriptor"},
          Case{"PNG", "DD_DragImageFileDescriptor"}, Case{"wav", "DD_DragSoundFileDescriptor"},
          Case{"SWF", "DD_DragMovieFileDescriptor"}, Case{"txt", nullptr}, Case{"", nullptr}}) {
        SCOPED_TRACE(c.extension);
        std::unique_ptr<DD_DragFileDescriptor> made(
            DD_DragFileDescriptor::CreateFileDescriptor(UT_String(c.extension)));
        if (!c.className) {
            EXPECT_EQ(made, nullptr);
            continue;
        }
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetClassName(), c.className);
    }
}

TEST(DragObject, released_parts_are_the_caller_s_and_no_longer_the_object_s)
{
    auto object = std::make_unique<DD_DragObject>(File(), new DD_DragFileDescriptor, 57);
    std::unique_ptr<DD_DragObjectDescriptor> descriptor(object->ReleaseDragObjectDescriptor());
    std::unique_ptr<CPersistentObjBase> data(object->ReleaseDragDataObject());
    EXPECT_NE(descriptor, nullptr);
    EXPECT_NE(data, nullptr);
    EXPECT_EQ(object->GetDragObjectDescriptor(), nullptr);
    EXPECT_EQ(object->ReleaseDragDataObject(), nullptr);
    object.reset(); // the sanitized build catches a second delete
    EXPECT_EQ(dynamic_cast<DD_DragFile*>(data.get())->GetName(), UT_String("Tree.zqv"));
}

} // namespace
