#include "MMX_SoundBufferDesc.h"

#include "CPersistentStore.h"

void MMX_SoundBufferDesc::Store(CPersistentStore& store) const
{
    store << in << out << start << stop << loopCount << speed;
    envelope.Store(store);
}

void MMX_SoundBufferDesc::Load(CPersistentStore& store)
{
    store >> in >> out >> start >> stop >> loopCount >> speed;
    envelope.Load(store);
}

void MMX_SoundBufferDesc::LoadOldFormat(CPersistentStore& store, std::uint32_t& fadeIn,
                                        std::uint32_t& fadeOut)
{
    store >> in >> out >> start >> stop >> loopCount >> fadeIn >> fadeOut;
    speed = 1.0f;
    envelope = MMX_EnvelopeDesc();
}

void MMX_SoundBufferDesc::FixForOldFormat(std::uint32_t fadeIn, std::uint32_t fadeOut, int sampleRate)
{
    if (sampleRate <= 0 || (fadeIn == 0 && fadeOut == 0))
        return;
    const float length = out - in;
    const float fadeInSeconds = static_cast<float>(fadeIn) / static_cast<float>(sampleRate);
    const float fadeOutSeconds = static_cast<float>(fadeOut) / static_cast<float>(sampleRate);
    if (fadeIn > 0) {
        envelope.AddPoint(0.0f, 0.0f);
        envelope.AddPoint(fadeInSeconds, 1.0f);
    }
    if (fadeOut > 0) {
        envelope.AddPoint(length - fadeOutSeconds, 1.0f);
        envelope.AddPoint(length, 0.0f);
    }
}
