// Threads, mutexes, semaphores, the named mutex and waiting.
#include <SDL2/SDL_thread.h>
#include <gtest/gtest.h>

#include <atomic>
#include <cctype>
#include <chrono>
#include <cstdio>
#include <thread>
#include <sched.h>
#include <sys/wait.h>
#include <unistd.h>

#include "platform/TMutex.h"
#include "platform/TNamedMutex.h"
#include "platform/ThreadServices.h"
#include "platform/wxThread.h"

namespace {

// Runs the thread, lock and waiting wrappers on real threads, and the named mutex across real
// processes. FlagThread and LambdaThread supply the bodies; TryLockOnOtherThread asks a second
// thread about a mutex, because the thread that owns it may take it again and so learns nothing.
// In the mutex tests semaphores put the steps of two threads in order. ChildSeesAlreadyExists
// forks to ask about a name, and UniqueName keeps parallel runs apart.
class FlagThread : public wxThread {
public:
    void Entry() override { ran = true; }
    std::atomic<bool> ran{false};
};

TEST(WxThreadTest, RunCallsEntryOnANamedThreadThatEndsWithCodeZero) {
    FlagThread thread;
    thread.Create();
    SDL_Thread* handle = thread.Run();
    ASSERT_NE(handle, nullptr);
    EXPECT_STREQ(SDL_GetThreadName(handle), "wxThread");
    int status = -1;
    // Joined through SDL itself to get the exit code. The wait also ends the life of the handle,
    // so the name is read before it and thread.Wait() is not called after it.
    SDL_WaitThread(handle, &status);
    EXPECT_TRUE(thread.ran);
    EXPECT_EQ(status, 0);
}

TEST(WxThreadTest, WaitReturnsAfterEntry) {
    FlagThread thread;
    ASSERT_NE(thread.Run(), nullptr);
    thread.Wait();
    EXPECT_TRUE(thread.ran);
}

// Runs body on a wxThread; Wait joins it.
template <class Body> class LambdaThread : public wxThread {
public:
    explicit LambdaThread(Body body) : body_(std::move(body)) {}
    void Entry() override { body_(); }

private:
    Body body_;
};

// Gives the TryLock result seen by a second thread: 0 when it got the mutex, 1 when another thread
// holds it. The start value 99 shows up if the body never ran. afterwards runs while the mutex is
// held, and the join before the return keeps the captured references valid.
template <class Body> uint8_t TryLockOnOtherThread(TMutex& mutex, Body afterwards) {
    std::atomic<uint8_t> result{99};
    LambdaThread thread([&] {
        result = mutex.TryLock();
        if (result == 0) {
            afterwards();
            mutex.Unlock();
        }
    });
    thread.Run();
    thread.Wait();
    return result;
}

TEST(TMutexTest, TryLockFailsWhileAnotherThreadHoldsIt) {
    TMutex mutex;
    TSemaphore held, release;
    LambdaThread holder([&] {
        TMutexLock lock(mutex);
        held.Signal();
        release.Wait();
    });
    holder.Run();
    // Without this wait the TryLock below could come before the holder has the mutex, and succeed.
    // release then keeps the holder inside its lock until the check is done.
    held.Wait();
    EXPECT_EQ(mutex.TryLock(), 1);
    release.Signal();
    holder.Wait();

    ASSERT_EQ(mutex.TryLock(), 0); // free: taken, and now held by this thread
    EXPECT_EQ(TryLockOnOtherThread(mutex, [] {}), 1);
    mutex.Unlock();
    EXPECT_EQ(TryLockOnOtherThread(mutex, [] {}), 0);
}

TEST(TMutexTest, IsRecursive) {
    TMutex mutex;
    {
        TMutexLock outer(mutex);
        TMutexLock inner(&mutex);
        EXPECT_EQ(mutex.TryLock(), 0);
        // Takes back just the third hold. Two remain, so the other thread still gets 1; it gets 0
        // once both guards are gone.
        mutex.Unlock();
        EXPECT_EQ(TryLockOnOtherThread(mutex, [] {}), 1);
    }
    EXPECT_EQ(TryLockOnOtherThread(mutex, [] {}), 0);
}

TEST(TSemaphoreTest, WaitTakesOneSignalEach) {
    constexpr int kItems = 200;
    TSemaphore ready;
    std::atomic<int> produced{0};
    LambdaThread producer([&] {
        for (int i = 0; i < kItems; ++i) {
            // Counted before the signal, so after i waits at least i items exist. The producer may
            // be further ahead, hence a lower bound and not equality.
            ++produced;
            ready.Signal();
        }
    });
    producer.Run();
    for (int i = 1; i <= kItems; ++i) {
        ready.Wait();
        EXPECT_GE(produced.load(), i);
    }
    producer.Wait();
}

TEST(TSemaphoreTest, StartsAtZero) {
    TSemaphore semaphore;
    std::atomic<bool> passed{false};
    LambdaThread waiter([&] {
        semaphore.Wait();
        passed = true;
    });
    waiter.Run();
    // Gives the waiter time to slip through, should the semaphore start above zero.
    SleepMilliseconds(30);
    EXPECT_FALSE(passed);
    semaphore.Signal();
    waiter.Wait();
    EXPECT_TRUE(passed);
}

TEST(ThreadServicesTest, SleepWaitsAtLeastTheGivenTime) {
    const auto start = std::chrono::steady_clock::now();
    SleepMilliseconds(0);
    // A negative time must return at once; read as unsigned 32-bit, -5 would be a sleep of about
    // 49 days.
    SleepMilliseconds(-5);
    SleepMilliseconds(20);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(20));
    EXPECT_GE(GetProcessorCount(), 1);
}

TEST(ThreadServicesTest, UsableProcessorsAreThoseTheThreadIsBoundTo) {
    EXPECT_GE(GetUsableProcessorCount(), 1);
    EXPECT_LE(GetUsableProcessorCount(), GetProcessorCount());
    int bound = 0;
    // Affinity belongs to the calling thread, so a short-lived thread is bound and the test's own
    // thread keeps its processors. The processor is taken from the current mask, as number 0 may
    // not be allowed.
    std::thread([&] {
        cpu_set_t mask;
        ASSERT_EQ(sched_getaffinity(0, sizeof mask, &mask), 0);
        int first = 0;
        while (!CPU_ISSET(first, &mask)) ++first;
        CPU_ZERO(&mask);
        CPU_SET(first, &mask);
        ASSERT_EQ(sched_setaffinity(0, sizeof mask, &mask), 0);
        bound = GetUsableProcessorCount();
    }).join();
    EXPECT_EQ(bound, 1);
}

wxString UniqueName(const char16_t* base) {
    return wxString(base) + wxString::Format(u"-%d", int(getpid()));
}

// Whether a TNamedMutex of name made in a child process reports AlreadyExists.
bool ChildSeesAlreadyExists(const wxString& name) {
    const pid_t child = fork();
    if (child == 0) {
        TNamedMutex second(name);
        // _exit skips exit handlers and the flushing of output buffers copied from the parent,
        // which would otherwise print twice.
        _exit(second.AlreadyExists() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) && WEXITSTATUS(status) == 1;
}

TEST(TNamedMutexTest, SecondProcessSeesAlreadyExistsWhileTheFirstHoldsIt) {
    const wxString name = UniqueName(u"QelInstanceTest");
    {
        TNamedMutex first(name);
        ASSERT_FALSE(first.AlreadyExists());
        EXPECT_TRUE(ChildSeesAlreadyExists(name));
        EXPECT_FALSE(ChildSeesAlreadyExists(name + u"-other"));
    }
    EXPECT_FALSE(ChildSeesAlreadyExists(name));
    std::remove(TNamedMutex::LockFilePath(name).c_str());
    std::remove(TNamedMutex::LockFilePath(name + u"-other").c_str());
}

TEST(TNamedMutexTest, NameBecomesOneSafeComponentOfTheRuntimeFolder) {
    const std::string folder =
        TNamedMutex::LockFilePath(u"x").substr(0, TNamedMutex::LockFilePath(u"x").rfind('/'));
    ASSERT_FALSE(folder.empty());
    for (const wxString& name :
         {wxString(u".."), wxString(u"../../etc/passwd"), wxString(u"Local\\Game\x01\n"),
          wxString(u"\u00e9t\u00e9"), wxString(2000, u'n')}) {
        const std::string path = TNamedMutex::LockFilePath(name);
        // The last slash is still the folder's, so the name added none of its own, whatever
        // slashes it held.
        ASSERT_EQ(path.rfind('/'), folder.size());
        const std::string file = path.substr(folder.size() + 1);
        EXPECT_LT(file.size(), 255u);
        for (char c : file)
            EXPECT_TRUE(std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '-' || c == '.')
                << file;
        EXPECT_EQ(file.find(".."), std::string::npos) << file;
    }
    EXPECT_EQ(TNamedMutex::LockFilePath(u""), "");
    TNamedMutex unnamed(u"");
    EXPECT_FALSE(unnamed.AlreadyExists());
}

} // namespace
