// Test helper: small movie files made at test time with FFmpeg's encoders. Picture n has a
// uniform luma of 40 + 4 n modulo 200 (a picture's time shows in its colour); the
// sound is a 440 Hz sine at half scale.
#pragma once

#include <string>

extern "C" {
#include <libavutil/pixfmt.h>
#include <libavutil/samplefmt.h>
}

struct MovieClipSpec {
    std::string container = "matroska";
    std::string videoCodec = "mpeg4"; // empty: no video
    AVPixelFormat pixelFormat = AV_PIX_FMT_YUV420P;
    int width = 64, height = 48, fps = 25;
    double seconds = 2.0;
    std::string audioCodec = "pcm_s16le"; // empty: no sound
    AVSampleFormat sampleFormat = AV_SAMPLE_FMT_S16;
    int sampleRate = 48000, channels = 2;
};

// False when an encoder or the muxer is missing or fails.
bool WriteMovieClip(const std::string& path, const MovieClipSpec& spec);
// An MP3 of a sine tone with a one-colour cover picture of that size (an ffmpeg colour name),
// made by the ffmpeg program; false when it fails.
bool WriteMusicWithCover(const std::string& path, double seconds, int width, int height, const std::string& colour);
// The luma of picture n.
int ClipPictureLuma(int picture);
// A file path in the temporary folder, unique to this process.
std::string TempMoviePath(const std::string& name);
