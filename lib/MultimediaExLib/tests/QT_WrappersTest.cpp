/*
 * Exercises the wrappers around the QuickTime-style calls: error codes and their text, start-up,
 * memory blocks and their locks, atom containers, the Flash preference and offscreen worlds. Most
 * tests change something through a wrapper and then read it back through the plain call, or the
 * other way round. Several calls share state outside the objects, such as the sticky error, the
 * memory error, the preferences and the current port, so tests set that state before they rely on
 * it and some put it back afterwards.
 */
#include "MMX_RecordingMessages.h"
#include "QT_AtomContainer.h"
#include "QT_Exception.h"
#include "QT_FourCC.h"
#include "QT_GWorld.h"
#include "QT_Handle.h"
#include "QT_Init.h"
#include "QT_MovieErrors.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <libavutil/error.h>
}

TEST(QT_Exception, names_its_code_and_appends_it)
{
    // Codes without a text of their own read "unknown", whatever their sign, and still show the
    // number. The null pointer code is the one case here that gets no number appended.
    const std::pair<long, std::string> cases[] = {
        {-108, "Memory full error(-108)"},
        {7, "unknown(7)"},
        {-1, "unknown(-1)"},
        {QT_Exception::kNullPointer, "NULL pointer exception"},
        {-43, "File not found error(-43)"},
        {-8961, "No codec error(-8961)"},
        {-2048, "No movie found(-2048)"},
        {-39, "End of file error(-39)"},
    };
    for (const auto& [code, text] : cases) {
        const QT_Exception exception(code);
        EXPECT_EQ(exception.GetCode(), code);
        EXPECT_EQ(std::string(exception.what()), text);
    }
    EXPECT_EQ(QT_Exception::kNullPointer, static_cast<long>(QT_FourCC("nilp")));
    // FFmpeg's own codes carry FFmpeg's text.
    const std::string invalid = QT_Exception(AVERROR_INVALIDDATA).what();
    EXPECT_EQ(invalid,
              "Invalid data found when processing input(" + std::to_string(AVERROR_INVALIDDATA) + ")");
    // The reference keeps the temporary alive to the end of the test, and the text must also come
    // through the base class, as a general catch would read it.
    const std::exception& base = QT_Exception(-50);
    EXPECT_STREQ(base.what(), "Parameter error(-50)");
}

TEST(QT_Init, starts_once_and_then_only_clears_the_sticky_error)
{
    EXPECT_EQ(QT_Init::InitQTML(), 0);
    EXPECT_TRUE(QT_Init::sInit.entered);
    // Set by hand so that the second start has something to clear; its result must be 0 and not
    // this old error.
    SetMoviesStickyError(-2010);
    EXPECT_EQ(QT_Init::InitQTML(), 0);
    EXPECT_EQ(GetMoviesStickyError(), 0);
    // FFmpeg 5 or later: libavformat 59 and up.
    EXPECT_GE(QT_Init::GetQuickTimeVersion(), 59l << 24);
    EXPECT_TRUE(QT_Init::CheckForImageCompresionMgr());
}

TEST(QT_Init, the_missing_libraries_message_is_a_warning_with_the_detail)
{
    MMX_RecordingMessages messages;
    // The string is a named object because the call gets only a pointer into it, which must stay
    // valid until the call returns.
    const UT_String detail("no sound");
    QT_Init::QuickTimeMissingMessage(reinterpret_cast<const unsigned short*>(detail.c_str()));
    ASSERT_EQ(messages.texts.size(), 1u);
    EXPECT_EQ(messages.types[0], UT_MessageHandler::Warning);
    EXPECT_NE(messages.texts[0].utf8().find("no sound"), std::string::npos);
    EXPECT_NE(messages.texts[0].utf8().find("media libraries"), std::string::npos);
}

TEST(QT_Handle, blocks_resize_copy_and_refuse_what_cannot_be_had)
{
    auto_handle empty;
    EXPECT_EQ(empty.size(), 0u);
    auto_handle block(16);
    EXPECT_EQ(block.size(), 16u);
    const char text[] = "sound bytes";
    // The size counts the closing zero: 11 characters make 12 bytes, and the appended one below
    // makes 13.
    auto_handle copy(text, sizeof text);
    EXPECT_EQ(std::memcmp(*copy.get(), text, sizeof text), 0);
    EXPECT_EQ(QT_PtrAndHand("!", copy.get(), 1), 0);
    EXPECT_EQ(copy.size(), sizeof text + 1);
    // More than the memory manager hands out: the memory error is thrown.
    try {
        // The largest unsigned long cannot be allocated, so the constructor itself has to throw.
        auto_handle huge(~0ul);
        FAIL() << "no exception";
    } catch (const QT_Exception& exception) {
        EXPECT_EQ(exception.GetCode(), -108);
    }
    // Releasing gives up ownership without freeing the block, so the same handle can be put back
    // and still has its 16 bytes.
    QT_Handle released = block.release();
    EXPECT_EQ(block.get(), nullptr);
    block.reset(released);
    EXPECT_EQ(block.size(), 16u);
}

TEST(QT_HandleLocker, unlocks_only_what_it_locked)
{
    auto_handle block(8);
    {
        QT_HandleLocker locker(block);
        EXPECT_TRUE(QT_HGetState(block.get()) & kQT_HandleLocked);
        // A locked block cannot grow in place.
        QT_SetHandleSize(block.get(), 1u << 20);
        // The resize reports its failure only through the memory error, so that is read straight
        // after the call; the old size stays.
        EXPECT_EQ(QT_MemError(), -117);
        EXPECT_EQ(block.size(), 8u);
    }
    EXPECT_FALSE(QT_HGetState(block.get()) & kQT_HandleLocked);

    // Locked by hand first: the lockers below find the lock already set and must leave it in place
    // when they end.
    QT_HLock(block.get());
    {
        QT_HandleLocker locker(block.get());
        // Release returns the handle and ends the locker's duty; the outer lock is still there
        // afterwards.
        EXPECT_EQ(locker.Release(), block.get());
    }
    EXPECT_TRUE(QT_HGetState(block.get()) & kQT_HandleLocked);
    {
        // The same without Release, so here it is the destructor that must leave the lock alone.
        QT_HandleLocker locker(block);
    }
    EXPECT_TRUE(QT_HGetState(block.get()) & kQT_HandleLocked);
    QT_HUnlock(block.get());
    {
        // Adopting another block unlocks the first one.
        auto_handle other(4);
        QT_HandleLocker locker(block);
        locker.Adopt(other.get());
        EXPECT_FALSE(QT_HGetState(block.get()) & kQT_HandleLocked);
        EXPECT_TRUE(QT_HGetState(other.get()) & kQT_HandleLocked);
        // Released while the other block still exists. The locker is also declared after that
        // block, so it is destroyed first.
        locker.Release();
    }
}

namespace {

// 'spat' > 'mode' = 7 and 'spat' > 'qual' = "best", as an export component
// writes its settings.
auto_handle Settings()
{
    QT_Handle container = nullptr;
    EXPECT_EQ(QTNewAtomContainer(&container), 0);
    QT_Atom parent = 0;
    // The parent goes in first, empty, because the atom it returns is where the next two inserts
    // put their values.
    EXPECT_EQ(QTInsertChild(container, kParentAtomIsContainer, QT_FourCC("spat"), 1, 0, nullptr, &parent), 0);
    const unsigned int mode = 7;
    EXPECT_EQ(QTInsertChild(container, parent, QT_FourCC("mode"), 1, sizeof mode, &mode, nullptr), 0);
    // Four characters without a closing zero, so readers must ask for exactly 4 bytes.
    EXPECT_EQ(QTInsertChild(container, parent, QT_FourCC("qual"), 1, 4, "best", nullptr), 0);
    auto_handle owned;
    // From here the wrapper owns the container and frees it.
    owned.reset(container);
    return owned;
}

} // namespace

TEST(QT_AtomContainer, parameters_are_read_and_changed_in_place_never_created)
{
    auto_handle settings = Settings();
    unsigned int mode = 0;
    ASSERT_TRUE(QT_AtomContainerGetParameter(settings.get(), QT_FourCC("spat"), QT_FourCC("mode"),
                                             sizeof mode, &mode));
    EXPECT_EQ(mode, 7u);
    // The size must match: less is not allowed.
    char big[8] = {};
    // Asking for 8 bytes of the 4-byte value fails instead of filling part of the buffer. The next
    // two checks miss once on the child and once on the parent.
    EXPECT_FALSE(
        QT_AtomContainerGetParameter(settings.get(), QT_FourCC("spat"), QT_FourCC("mode"), sizeof big, big));
    EXPECT_FALSE(
        QT_AtomContainerGetParameter(settings.get(), QT_FourCC("spat"), QT_FourCC("none"), 4, &mode));
    EXPECT_FALSE(
        QT_AtomContainerGetParameter(settings.get(), QT_FourCC("none"), QT_FourCC("mode"), 4, &mode));

    // A longer value moves the atoms after it and keeps them readable.
    const char longer[] = "the best quality";
    // The value grows from 4 to 17 bytes, closing zero included, so 'qual' behind it has to move.
    QT_AtomContainerSetParameter(settings.get(), QT_FourCC("spat"), QT_FourCC("mode"), sizeof longer, longer);
    // Starts with size 0; the read through a handle sizes it to the value, so the caller need not
    // know the length.
    auto_handle out(0ul);
    ASSERT_TRUE(
        QT_AtomContainerGetParameter(settings.get(), QT_FourCC("spat"), QT_FourCC("mode"), out.get()));
    EXPECT_EQ(std::string(*out.get(), out.size()), std::string(longer, sizeof longer));
    // Reading the neighbour shows that the growth kept the container's structure intact.
    char quality[4] = {};
    ASSERT_TRUE(
        QT_AtomContainerGetParameter(settings.get(), QT_FourCC("spat"), QT_FourCC("qual"), 4, quality));
    EXPECT_EQ(std::string(quality, 4), "best");

    // A full copy of the bytes, to show that the refused change below left nothing half written.
    const std::string before(*settings.get(), settings.size());
    try {
        QT_AtomContainerSetParameter(settings.get(), QT_FourCC("spat"), QT_FourCC("none"), 4, "abcd");
        FAIL() << "no exception";
    } catch (const QT_Exception& exception) {
        EXPECT_EQ(exception.GetCode(), QT_Exception::kNullPointer);
    }
    EXPECT_EQ(std::string(*settings.get(), settings.size()), before);
}

TEST(QT_AtomContainer, a_damaged_container_finds_nothing)
{
    auto_handle settings = Settings();
    // An atom whose size runs past the end.
    (*settings.get())[4 + 20 + 3] = 100;
    unsigned int mode = 0;
    EXPECT_FALSE(
        QT_AtomContainerGetParameter(settings.get(), QT_FourCC("spat"), QT_FourCC("mode"), 4, &mode));
    // Neither byte string holds a readable atom; the calls answer with a count of 0 and atom 0 and
    // do not throw.
    auto_handle junk("QTAC\xff\xff\xff\xff", 8);
    EXPECT_EQ(QTCountChildrenOfType(junk.get(), kParentAtomIsContainer, QT_FourCC("spat")), 0);
    auto_handle foreign("garbage!", 8);
    EXPECT_EQ(QTFindChildByIndex(foreign.get(), kParentAtomIsContainer, QT_FourCC("spat"), 1, nullptr), 0);
}

TEST(QT_Init, flash_tracks_play_only_when_the_flash_handler_alone_is_exempted)
{
    struct Case
    {
        std::vector<unsigned char> handlers;
        bool enabled;
    };
    // An entry is eight characters, and exactly one entry, 'flsh' with 'appl', turns the tracks
    // on. The others differ in the last character, differ in the first half, add a second entry,
    // or stop after four characters.
    const Case cases[] = {
        {{'f', 'l', 's', 'h', 'a', 'p', 'p', 'l'}, true},
        {{'f', 'l', 's', 'h', 'a', 'p', 'p', 'x'}, false},
        {{'m', 'p', '4', 'a', 'a', 'p', 'p', 'l'}, false},
        {{'f', 'l', 's', 'h', 'a', 'p', 'p', 'l', 'm', 'p', '4', 'a', 'a', 'p', 'p', 'l'}, false},
        {{'f', 'l', 's', 'h'}, false},
    };
    // With no preference at all the tracks are off.
    QT_SetQuickTimePreference(QT_FourCC("scmh"), nullptr);
    EXPECT_FALSE(QT_Init::FlashTracksEnabled());
    for (const Case& c : cases) {
        QT_Handle container = nullptr;
        QTNewAtomContainer(&container);
        QT_Atom parent = 0;
        QTInsertChild(container, kParentAtomIsContainer, QT_FourCC("scmh"), 1, 0, nullptr, &parent);
        QTInsertChild(container, parent, QT_FourCC("xmpt"), 1, static_cast<long>(c.handlers.size()),
                      c.handlers.data(), nullptr);
        QT_SetQuickTimePreference(QT_FourCC("scmh"), container);
        // Disposed before the question is asked, so the preference has to keep a copy of its own.
        QT_DisposeHandle(container);
        EXPECT_EQ(QT_Init::FlashTracksEnabled(), c.enabled);
    }
    // Removes the last case's preference, so that it does not reach later tests.
    QT_SetQuickTimePreference(QT_FourCC("scmh"), nullptr);
}

TEST(QT_GWorld, worlds_have_their_layout_start_black_and_restore_the_current_port)
{
    QT_Port port = nullptr;
    QT_Device device = nullptr;
    // Starts from no current port, so a port left behind by a world would show up below.
    QT_SetGWorld(nullptr, nullptr);
    {
        QT_GWorld rgb(QT_Rect{0, 0, 3, 5}, 24, 0);
        QT_GetGWorld(&port, &device);
        EXPECT_EQ(port, nullptr);
        // Starting at 9, a value that none of the expected results has, shows any output left
        // unwritten.
        unsigned char bytes = 0, r = 9, g = 9, b = 9, a = 9;
        rgb.GetPixelFormat(bytes, r, g, b, a);
        // Three bytes a pixel, with red, green and blue at 0, 1 and 2. The alpha offset 3 lies
        // just past the pixel, as there is no alpha byte.
        EXPECT_EQ(std::vector<int>({bytes, r, g, b, a}), std::vector<int>({3, 0, 1, 2, 3}));
        EXPECT_EQ(rgb.GetPixDepth(), 24);
        EXPECT_EQ(rgb.GetPixelLine(0)[0], 0);
        rgb.ClearImage(10, 20, 30);
        // The rectangle is top, left, bottom, right, so this world has 3 rows of 5 pixels. Row 2
        // is the last one, and bytes 12 to 14 are its fifth pixel (4 x 3 = 12).
        const unsigned char* row = rgb.GetPixelLine(2);
        EXPECT_EQ(std::vector<int>({row[12], row[13], row[14]}), std::vector<int>({10, 20, 30}));

        QT_GWorld argb(QT_Rect{0, 0, 2, 2}, 32, 0);
        // On a little-endian host an ARGB word lies in memory as blue, green, red, alpha, hence
        // the offsets 2, 1, 0 and 3.
        argb.GetPixelFormat(bytes, r, g, b, a);
        // ARGB words in the host's order.
        EXPECT_EQ(std::vector<int>({bytes, r, g, b, a}), std::vector<int>({4, 2, 1, 0, 3}));
        EXPECT_TRUE(argb.BeginDrawing());
        QT_GetGWorld(&port, &device);
        EXPECT_EQ(port, argb.GetPort());
        argb.EndDrawing();
        QT_GetGWorld(&port, &device);
        EXPECT_EQ(port, nullptr);
    }
    // The first rectangle has no height; in the second the bottom, 1, is above the top, 5. Both
    // are parameter errors.
    for (const QT_Rect& bounds : {QT_Rect{0, 0, 0, 4}, QT_Rect{5, 0, 1, 4}}) {
        try {
            QT_GWorld bad(bounds, 32, 0);
            ADD_FAILURE() << "no exception";
        } catch (const QT_Exception& exception) {
            EXPECT_EQ(exception.GetCode(), -50);
        }
    }
    EXPECT_THROW(QT_GWorld(QT_Rect{0, 0, 2, 2}, 16, 0), QT_Exception);
    {
        QT_DummyGWorld dummy;
        QT_GetGWorld(&port, &device);
        EXPECT_NE(port, nullptr);
        // The dummy made a port current; it is taken out while the dummy still exists.
        QT_SetGWorld(nullptr, nullptr);
    }
}
