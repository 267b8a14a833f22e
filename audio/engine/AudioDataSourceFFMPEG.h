// Every other sound format, through FFmpeg: decoded and converted to 16-bit 48 kHz, mono
// for a mono file and stereo for everything else; or kept at the file's own rate, for
// readers that take the whole file and need no common rate.
#pragma once

#include <memory>
#include <vector>

#include "audio/engine/AudioDataSource.h"

struct AVCodec;
struct AVCodecContext;
struct AVPacket;
struct AVFrame;
struct AVFormatContext;
struct SwrContext;
struct AVIOContext;

namespace soundengine {

class AudioDataSourceFFMPEG : public AudioDataSource {
public:
    explicit AudioDataSourceFFMPEG(bool atFileRate = false);
    ~AudioDataSourceFFMPEG() override;
    bool Open(const uint8_t* image, int64_t length) override;
    int32_t Seek(int64_t milliseconds) override;
    int64_t GetPosition() override;
    int64_t GetDuration() override;
    int32_t Read(uint8_t* buffer, int32_t length) override;
    std::string Describe() override;

    // FFmpeg's custom I/O over the image; the source is the opaque pointer.
    static int AvioRead(void* source, uint8_t* buffer, int size);
    static int64_t AvioSeek(void* source, int64_t offset, int whence);

private:
    struct SampleLayout; // rate, channel layout and sample format

    // Decodes the next frame into the pending bytes; false at the end or on an error
    // (result then holds 0 or the negative error).
    bool DecodeNext(int32_t& result);
    // Converts one frame (or, with none, what the resampler still holds) to pending bytes.
    bool ConvertFrame(const AVFrame* frame, int32_t& result);
    bool EnsureResampler(const AVFrame* frame);
    void ChooseOutputLayout(const AVFrame* frame);
    // 16-bit samples of every output channel.
    int32_t OutputFrameBytes() const { return channels * 2; }

    const AVCodec* decoder_ = nullptr;
    AVCodecContext* codecContext_ = nullptr;
    AVPacket* packet_ = nullptr;
    AVFrame* frame_ = nullptr;
    AVFormatContext* formatContext_ = nullptr;
    SwrContext* resampler_ = nullptr;
    AVIOContext* ioContext_ = nullptr;
    std::vector<uint8_t> output_;
    std::unique_ptr<SampleLayout> input_;
    std::unique_ptr<SampleLayout> outputLayout_;
    int32_t audioStream_ = -1;
    int64_t lastDts_ = 0;
    int32_t pendingBytes_ = 0;
    int32_t consumedBytes_ = 0;
    const uint8_t* pendingData_ = nullptr;
    bool draining_ = false; // the end of input was sent to the decoder
    bool finished_ = false; // the decoder and the resampler are empty
    bool atFileRate_;
};

} // namespace soundengine
