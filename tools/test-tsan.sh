#!/usr/bin/env bash
# Builds the picture, game-build and movie tests under ThreadSanitizer in build-tsan/ and runs the
# preloader tests, the builds whose picture conversion jobs run beside the build thread, the
# export progress posted while its receiver goes away, the search and index workers while the
# main thread edits the project, the movie player's reader, decoder and sound threads while the
# main thread opens, seeks, pauses and closes, the compile driver's parse on several threads
# under the recognisers' lock (and a large unit's in two parts, its tokens indexed and kept on
# another thread while it is lexed), the machine code of large modules written on the writer
# threads while the next module is built, a module written at its first entry by threads that
# enter it together (and a module of stand-ins made at its first entry), the audio mixer's
# previews started, stopped and closed, and their live values changed, while the audio thread
# walks the voice list, and waveform summaries asked for, shared, dropped and waited for while the
# summary worker reads them.
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQEL_SANITIZE=OFF \
  -DCMAKE_CXX_FLAGS=-fsanitize=thread -DCMAKE_C_FLAGS=-fsanitize=thread \
  -DCMAKE_EXE_LINKER_FLAGS=-fsanitize=thread > /dev/null
cmake --build build-tsan --target test_qel_graphics_pictures test_qel_editor_build test_qel_editor_commands \
  test_qel_audio_movie test_qel_script_orvex_creator test_qel_script_orvex_jit test_qel_editor_audio test_qel_audio_engine -j"${JOBS:-2}"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  build-tsan/tests/graphics/pictures/test_qel_graphics_pictures --gtest_filter='PictureLoadQueue*' "$@"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  build-tsan/tests/editor/build/test_qel_editor_build --gtest_filter='CheckPoints/*:PackingFolders.*:ExportProgress.*' "$@"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  build-tsan/tests/editor/commands/test_qel_editor_commands --gtest_filter='SearchWorkersUnderEdits*' "$@"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$PWD/tools/tsan-suppressions.txt" \
  build-tsan/tests/audio/movie/test_qel_audio_movie \
  --gtest_filter='MoviePlayerTest.ManyOpenCloseCycles*:MoviePlayerTest.Seek*:MoviePlayerTest.Paused*:MoviePlayerTest.Looping*:MoviePlayerTest.SoundOnly*' "$@"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  build-tsan/tests/script/orvex/creator/test_qel_script_orvex_creator --gtest_filter='ConcurrentParse.*:TwoThreadParse.*:TokenFeed.*' "$@"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  build-tsan/tests/script/orvex/jit/test_qel_script_orvex_jit --gtest_filter='*MirLargeModuleTest.*:MirInsnRelease*:MirLazyWritingTest.*:MirMadeOnEntryTest.*' "$@"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  build-tsan/tests/editor/audio/test_qel_editor_audio --gtest_filter='MixerWorkspace.Previews*:LiveValues.*AudioThread*:Waveform.*' "$@"
TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1" \
  build-tsan/tests/audio/engine/test_qel_audio_engine --gtest_filter='SharedWaveformSummary.*' "$@"
