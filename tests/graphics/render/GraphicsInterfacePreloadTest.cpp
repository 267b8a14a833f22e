// The renderer owns the picture load queue: it starts the preloader threads (one at least),
// installs the queue for the pictures while it lives, and its threads carry a picture
// through to the main thread's texture creation.
#include <chrono>
#include <thread>

#include "graphics/pictures/TPictureIO.h"
#include "graphics/pictures/TPictureLoadQueue.h"
#include "graphics/pictures/TPicturePreloader.h"
#include "tests/graphics/render/RendererFixture.h"

namespace {

std::unique_ptr<GraphicsInterface> Renderer(int32_t threads) {
    return std::make_unique<GraphicsInterface>(new RecordingDevice(false), false, threads, false, false, false, 640,
                                               480);
}

TEST(GraphicsInterfacePreloadTest, TheRendererStartsAndInstallsItsQueue) {
    for (const auto& [asked, started] : {std::pair{3, 3}, std::pair{1, 1}, std::pair{0, 1}, std::pair{-2, 1}}) {
        std::unique_ptr<GraphicsInterface> renderer = Renderer(asked);
        TPictureLoadQueue& queue = renderer->GetPictureLoadQueue();
        EXPECT_EQ(GetPictureLoadQueue(), &queue);
        ASSERT_EQ(queue.GetThreads().size(), size_t(started)) << asked;
        // The first thread made has the highest index.
        for (int32_t k = 0; k < started; ++k) EXPECT_EQ(queue.GetThreads()[size_t(k)]->GetIndex(), started - 1 - k);
        renderer.reset();
        EXPECT_EQ(GetPictureLoadQueue(), nullptr);
    }
}

TEST(GraphicsInterfacePreloadTest, ItsThreadsReadOnceTheQueueIsResumed) {
    std::unique_ptr<GraphicsInterface> renderer = Renderer(2);
    TPictureLoadQueue& queue = renderer->GetPictureLoadQueue();
    // A missing file: the thread's header read fails and the picture still comes back done.
    TPictureIO picture;
    picture.SetPath(TUtf8String("no/such/picture.png"));
    queue.Add(&picture);
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(picture.GetPreloadState(), 1); // a new queue is suspended
    queue.Resume();
    for (int i = 0; i < 2000 && picture.GetPreloadState() != 3; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(picture.GetPreloadState(), 3);
    EXPECT_TRUE(queue.UploadNext());
    EXPECT_EQ(picture.GetPreloadState(), 5);
    EXPECT_EQ(picture.GetSpriteHandle(), nullptr);
    EXPECT_FALSE(queue.UploadNext());
    TPictureIO::ForgetFailedPictures();
}

} // namespace
