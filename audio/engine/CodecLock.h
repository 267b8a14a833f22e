// The process-wide lock around opening, probing and closing FFmpeg inputs, shared by the
// data sources and the movie player.
#pragma once

class TMutex;

TMutex& CodecLock();
