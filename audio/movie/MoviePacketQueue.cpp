// Movie packet queues: a locked list of packets with their serials.
#include "audio/movie/MoviePacketQueue.h"

extern "C" {
#include <libavcodec/avcodec.h>
}

namespace {
// Bookkeeping bytes counted per queued packet.
constexpr int64_t kEntryOverhead = 16;
} // namespace

MoviePacketQueue::~MoviePacketQueue() {
    FreeAll();
}

// Takes no lock itself: Flush calls it with mutex_ held, and the destructor runs when no other
// thread may use the queue.
void MoviePacketQueue::FreeAll() {
    for (Entry& entry : entries_)
        av_packet_free(&entry.packet);
    entries_.clear();
    bytes_ = 0;
}

void MoviePacketQueue::Start() {
    std::lock_guard<std::mutex> lock(mutex_);
    abort_ = false;
    // The first start goes from 0 to 1, so decoders and clocks that begin at serial -1 count as
    // out of date.
    serial.fetch_add(1);
}

int MoviePacketQueue::Put(AVPacket* packet) {
    AVPacket* own = av_packet_alloc();
    if (!own) {
        av_packet_unref(packet);
        return -1;
    }
    // The content moves out before the abort check, so the caller's packet is left blank whether
    // Put succeeds or fails.
    av_packet_move_ref(own, packet);
    std::lock_guard<std::mutex> lock(mutex_);
    if (abort_) {
        av_packet_free(&own);
        return -1;
    }
    entries_.push_back({own, serial.load()});
    // A packet of 1000 bytes counts as 1016 and an empty one as 16, so even packets without data
    // add to the total. Get must subtract the same sum.
    bytes_ += own->size + kEntryOverhead;
    condition_.notify_one();
    return 0;
}

int MoviePacketQueue::PutEmpty(int32_t streamIndex) {
    AVPacket* packet = av_packet_alloc();
    if (!packet) return -1;
    packet->stream_index = streamIndex;
    const int result = Put(packet);
    av_packet_free(&packet);
    return result;
}

int MoviePacketQueue::Get(AVPacket* packet, int32_t& packetSerial) {
    std::unique_lock<std::mutex> lock(mutex_);
    condition_.wait(lock, [this] { return abort_ || !entries_.empty(); });
    // An abort wins over packets still queued; they stay until Flush or the destructor frees them.
    if (abort_) return -1;
    Entry entry = entries_.front();
    entries_.pop_front();
    bytes_ -= entry.packet->size + kEntryOverhead;
    packetSerial = entry.serial;
    // The target is overwritten without being released, so the caller must pass a blank packet.
    av_packet_move_ref(packet, entry.packet);
    av_packet_free(&entry.packet);
    return 1;
}

void MoviePacketQueue::Flush() {
    std::lock_guard<std::mutex> lock(mutex_);
    FreeAll();
    // Raised under the same lock that empties the list, so no old packet can carry the new serial.
    // A decoder holding a packet of serial 3 sees 4 here and drops it.
    serial.fetch_add(1);
}

void MoviePacketQueue::Abort() {
    std::lock_guard<std::mutex> lock(mutex_);
    abort_ = true;
    condition_.notify_all();
}

bool MoviePacketQueue::Aborted() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return abort_;
}

int32_t MoviePacketQueue::Count() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return int32_t(entries_.size());
}

int64_t MoviePacketQueue::Bytes() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return bytes_;
}
