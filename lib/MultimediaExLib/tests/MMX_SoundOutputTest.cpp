// The sound device output: what the sink pulls, buffers finished once taken,
// silence when nothing is queued; without a device playback falls back to
// the silent clock and still runs its course.

#include "MMX_AudioSinkSoundOutput.h"
#include "MMX_SoundDataIterator.h"
#include "MMX_SoundPlayer.h"
#include "MMX_TestCountingSource.h"

#include <gtest/gtest.h>

#include <QAudioDevice>
#include <QCoreApplication>
#include <QMediaDevices>

#include <chrono>
#include <memory>
#include <thread>

TEST(MMX_SoundOutput, the_sink_takes_buffers_in_order_then_silence_and_each_finishes_once_taken)
{
    MMX_SoundOutputDevice device;
    const std::int16_t first[] = {1, -1, 2, -2, 3, -3};
    const std::int16_t second[] = {4, -4, 5, -5};
    device.Queue(0, first, 3);
    device.Queue(1, second, 2);
    std::vector<int> finished{7};

    std::int16_t read[16] = {};
    // Whole frames only: 11 bytes read as two frames.
    ASSERT_EQ(device.read(reinterpret_cast<char*>(read), 11), 8);
    EXPECT_EQ(read[0], 1);
    EXPECT_EQ(read[3], -2);
    device.TakeFinished(finished);
    EXPECT_TRUE(finished.empty()) << "a buffer partly taken is still playing";

    ASSERT_EQ(device.read(reinterpret_cast<char*>(read), 32), 32) << "silence after what is queued";
    const std::int16_t expected[] = {3, -3, 4, -4, 5, -5, 0, 0};
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(read[i], expected[i]) << i;
    device.TakeFinished(finished);
    EXPECT_EQ(finished, (std::vector<int>{0, 1}));
    EXPECT_TRUE(device.IsEmpty());

    // Dropped buffers count as finished, so a player never waits for them.
    device.Queue(1, second, 2);
    device.Clear();
    device.TakeFinished(finished);
    EXPECT_EQ(finished, (std::vector<int>{1}));
    ASSERT_EQ(device.read(reinterpret_cast<char*>(read), 8), 8);
    EXPECT_EQ(read[0], 0);
}

TEST(MMX_SoundOutput, without_a_sound_device_players_play_silently_on_the_clock)
{
    EXPECT_EQ(MMX_AudioSinkSoundOutput::Create(QAudioDevice()), nullptr);
    std::unique_ptr<MMX_SoundOutput> output(MMX_SoundOutput::CreateDefault());
    ASSERT_NE(output, nullptr);
    if (QMediaDevices::defaultAudioOutput().isNull())
        EXPECT_NE(dynamic_cast<MMX_ClockSoundOutput*>(output.get()), nullptr);
    else
        EXPECT_NE(dynamic_cast<MMX_AudioSinkSoundOutput*>(output.get()), nullptr);
    output.reset();

    // A tenth of a second on the default output ends by itself.
    std::unique_ptr<MMX_SoundPlayer> player(MMX_SoundPlayer::CreateSoundPlayer(new MMX_CountingSource(2205)));
    player->Play();
    ASSERT_TRUE(player->IsPlaying());
    for (int i = 0; i < 3000 && player->IsPlaying(); ++i) {
        QCoreApplication::processEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    EXPECT_FALSE(player->IsPlaying());
}
