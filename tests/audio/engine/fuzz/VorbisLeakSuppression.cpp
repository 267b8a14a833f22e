// The leak checker's suppression in the sound decoders' fuzz target (seeds from make_corpus.sh).
// A failed open of a malformed stream was seen to leave libvorbis's allocations behind. The
// suppression names libvorbis itself: the fast unwinder records the allocating frame there but
// stops before vorbisfile (neither keeps frame pointers), so a vorbisfile pattern never matched.
extern "C" const char* __lsan_default_suppressions() { return "leak:libvorbis.so\n"; }
