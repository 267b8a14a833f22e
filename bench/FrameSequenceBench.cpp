// A numbered picture sequence of 500 files loaded into an animation - the folder listed and
// sorted by number, one insertion per file as one undo step delivered to the frame editor's
// running copy - then one undo and one redo of it, against libpng decoding the same 500 files.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "data/game/GameTableIds.h"
#include "data/game/GameXmlIds.h"
#include "data/game/TQuelvarineGame.h"
#include "editor/commands/EditorCommandSystem.h"
#include "editor/objects/FieldHelpers.h"
#include "editor/objects/TQelLink.h"
#include "editor/properties/animation/AnimationFrameCommands.h"
#include "editor/properties/animation/RunningAnimation.h"
#include "editor/properties/animation/SequenceFile.h"
#include "bench/BarePngDecode.h"
#include "graphics/pictures/TPictureIO.h"
#include "platform/MessageLog.h"
#include "platform/PathFunctions.h"

namespace {
// Writes a numbered set of small pictures once per process, then times two uses of it. One
// benchmark inserts the files into a new animation through the editor's commands, delivers the
// notifications, and undoes and redoes the insertion; the other only decodes the files. Both call
// MakeSequence first, so either can run alone. The editor benchmark sets up the shared editor game
// and command system before its loop and takes them down in reverse afterwards.
constexpr int kFiles = 500;
constexpr int kSide = 64;

const std::string& Folder() {
    // The process id keeps runs that go on at the same time from writing into each other's folder.
    static const std::string folder = "/tmp/qel-bench-sequence-" + std::to_string(getpid());
    return folder;
}

// 500 small gradients named walk_1.png ... walk_500.png, written once.
void MakeSequence() {
    static bool made = false;
    if (made) return;
    made = true;
    SetLogLevel(LOG_ERROR);
    std::filesystem::create_directories(Folder());
    for (int n = 1; n <= kFiles; ++n) {
        uint8_t* pixels = new uint8_t[size_t(kSide) * kSide * 4];
        for (size_t i = 0; i < size_t(kSide) * kSide; ++i) {
            // The channels wrap at 256, so the picture number counts modulo 256: walk_300 has 300
            // - 256 = 44 in its third channel. The second channel rises by 4 per row, from 0 to
            // 252 in row 63, and does not wrap.
            pixels[i * 4] = uint8_t(i * 7 + n);
            pixels[i * 4 + 1] = uint8_t(i / kSide * 4);
            pixels[i * 4 + 2] = uint8_t(n);
            pixels[i * 4 + 3] = 255;
        }
        TPictureIO picture;
        picture.AttachPixels(pixels, kSide, kSide, true, true, false);
        picture.SaveAs(FromOsPath(Folder() + "/walk_" + std::to_string(n) + ".png"), false);
    }
}

void BM_LoadSequenceUndoRedo(benchmark::State& state) {
    MakeSequence();
    TQuelvarineGame game;
    // The editor's functions work on a game set globally; this one is a local variable, so it is
    // unset again before the function returns.
    SetEditorGame(&game);
    RegisterEditorFieldNames();
    const TQelObjRef scene = game.CreateObject(TableId::Scenes, game.GetGameObject(), XmlId::GameSceneLinks, false);
    const TQelObjRef object = game.CreateObject(TableId::Objects, scene, XmlId::SceneObjects, false);
    InitEditorCommandSystem(&game);
    for (auto _ : state) {
        state.PauseTiming();
        // A new, empty animation per iteration, made while the clock stands still; otherwise the
        // frames of earlier iterations would add up and the count below would not be 500.
        const TQelObjRef animation = game.CreateObject(TableId::Animations, object, XmlId::ObjectAnimations, false);
        RunningAnimation running(game);
        // The running copy is loaded before the insertion, so that the changes have a copy to
        // reach when they are delivered.
        running.Load(animation, animation);
        FrameContext context;
        context.animation = animation;
        state.ResumeTiming();
        // The prefix and extension must match the names MakeSequence writes. Listing the folder is
        // part of the timed work.
        InsertSequenceFiles(context, ListSequenceFiles(FromOsPath(Folder()), u"walk_", u".png"));
        // Delivers the pending notifications inside the timed part, and again after the undo and
        // the redo, so each step bears the cost of its own updates.
        FlushLinkNotifications();
        EditorUndo();
        FlushLinkNotifications();
        EditorRedo();
        FlushLinkNotifications();
        // Checked after the redo, so all 500 frames must be back in the list, not merely have been
        // inserted once.
        if (animation.GetListCount(XmlId::AnimationSprites) != kFiles) state.SkipWithError("sequence not loaded");
    }
    // Delivers what is still pending while the command system and the game exist; both are taken
    // away next.
    FlushLinkNotifications();
    ShutdownEditorCommandSystem();
    SetEditorGame(nullptr);
}

void BM_DecodeSequenceFiles(benchmark::State& state) {
    MakeSequence();
    for (auto _ : state) {
        for (int n = 1; n <= kFiles; ++n) {
            const std::string path = Folder() + "/walk_" + std::to_string(n) + ".png";
            // A new buffer per file, so its allocation counts as part of the decoding time.
            std::vector<uint8_t> pixels;
            if (!DecodePngWithLibpng(path, pixels)) state.SkipWithError("decode failed");
            benchmark::DoNotOptimize(pixels.data());
        }
    }
}
} // namespace

BENCHMARK(BM_LoadSequenceUndoRedo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DecodeSequenceFiles)->Unit(benchmark::kMillisecond);
