#pragma once
// libavcodec's adpcm_swf decoder over one block of SWF ADPCM data: the
// outside check of what FL_Adpcm writes, and its rival in the benchmarks.

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavutil/channel_layout.h>
}

#include <vector>

// The interleaved samples libavcodec decodes from data; empty when it refuses.
inline std::vector<short> FL_AvDecodeSwfAdpcm(unsigned char const* data, int size, int channels)
{
    std::vector<short> samples;
    AVCodec const* codec = avcodec_find_decoder(AV_CODEC_ID_ADPCM_SWF);
    if (!codec)
        return samples;
    AVCodecContext* context = avcodec_alloc_context3(codec);
    av_channel_layout_default(&context->ch_layout, channels);
    context->sample_rate = 22050;
    AVPacket* packet = av_packet_alloc();
    AVFrame* frame = av_frame_alloc();
    std::vector<unsigned char> padded(static_cast<std::size_t>(size) + AV_INPUT_BUFFER_PADDING_SIZE);
    std::copy(data, data + size, padded.begin());
    packet->data = padded.data();
    packet->size = size;
    if (avcodec_open2(context, codec, nullptr) == 0 && avcodec_send_packet(context, packet) == 0) {
        while (avcodec_receive_frame(context, frame) == 0) {
            const bool planar = av_sample_fmt_is_planar(static_cast<AVSampleFormat>(frame->format));
            for (int i = 0; i < frame->nb_samples; ++i)
                for (int c = 0; c < channels; ++c)
                    samples.push_back(
                        planar ? reinterpret_cast<short const*>(frame->extended_data[c])[i]
                               : reinterpret_cast<short const*>(frame->extended_data[0])[i * channels + c]);
        }
    }
    av_frame_free(&frame);
    av_packet_free(&packet);
    avcodec_free_context(&context);
    return samples;
}
