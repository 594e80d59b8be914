/*
 * Runs threads, a mutex and lock files for real: joined threads, files in a scratch folder and
 * forked processes. The thread tests hand shared state through a plain pointer argument and read
 * it only after a successful wait. The lock tests treat the file itself as the lock: it appears
 * when a lock is taken, goes when its holder lets go, and must survive anyone else's Unlock. The
 * race at the end uses processes, because a lock file has to hold between programs and not just
 * between objects.
 */
#include "AutoReleasePool.h"
#include "PL_LockFile.h"
#include "PL_Mutex.h"
#include "PL_SimpleThread.h"
#include "PL_TestTree.h"

#include <atomic>
#include <thread>
#include <vector>

namespace {

// The argument must point to a std::atomic<int> that outlives the thread, because the cast cannot
// check it.
void CountCall(void* argument)
{
    ++*static_cast<std::atomic<int>*>(argument);
}

TEST(PL_Threads, a_simple_thread_runs_its_function_once_with_its_argument)
{
    std::atomic<int> calls{0};
    PL_SimpleThread thread(CountCall, &calls);
    EXPECT_FALSE(thread.isRunning());
    thread.Start();
    ASSERT_TRUE(thread.wait(QDeadlineTimer(10000)));
    EXPECT_EQ(calls.load(), 1);
}

TEST(PL_Threads, a_mutex_keeps_shared_counts_whole)
{
    PL_Mutex mutex;
    long counter = 0;
    struct Work
    {
        PL_Mutex* mutex;
        long* counter;
    } work{&mutex, &counter};
    // The lambda captures nothing; all it touches comes in through the argument, as it does for
    // CountCall.
    auto body = [](void* argument) {
        auto* w = static_cast<Work*>(argument);
        for (int i = 0; i < 20000; ++i) {
            w->mutex->Lock();
            ++*w->counter;
            w->mutex->Unlock();
        }
    };
    std::vector<std::unique_ptr<PL_SimpleThread>> threads;
    for (int i = 0; i < 4; ++i) {
        threads.push_back(std::make_unique<PL_SimpleThread>(body, &work));
        threads.back()->Start();
    }
    // All four threads must have ended before counter is read without the mutex. Then 4 * 20000
    // gives 80000, and a lost increment would make it less.
    for (auto& thread : threads)
        ASSERT_TRUE(thread->wait(QDeadlineTimer(30000)));
    EXPECT_EQ(counter, 80000);
    EXPECT_EQ(mutex.Lock(), 0);
    EXPECT_EQ(mutex.Unlock(), 0);
    AutoReleasePool pool; // a scope that costs nothing here
}

TEST(PL_LockFiles, a_lock_is_taken_released_and_taken_again)
{
    PL_TestTree tree;
    const PL_FileSpec path = tree.Spec("library.lock");
    PL_LockFile lock;
    EXPECT_TRUE(lock.Lock(path));
    EXPECT_TRUE(tree.Exists("library.lock"));
    // Asking again for the held path succeeds but is not counted: the single Unlock below removes
    // the file.
    EXPECT_TRUE(lock.Lock(path)); // held already
    lock.Unlock();
    EXPECT_FALSE(tree.Exists("library.lock"));
    EXPECT_TRUE(lock.Lock(path));
    lock.Unlock();
    EXPECT_FALSE(tree.Exists("library.lock"));
    {
        PL_LockFile scoped;
        EXPECT_TRUE(scoped.Lock(path));
    }
    EXPECT_FALSE(tree.Exists("library.lock"));
}

TEST(PL_LockFiles, an_existing_file_is_someone_elses_lock_and_stays_untouched)
{
    PL_TestTree tree;
    tree.MakeFile("library.lock", "theirs");
    PL_LockFile lock;
    EXPECT_FALSE(lock.Lock(tree.Spec("library.lock")));
    lock.Unlock();
    EXPECT_EQ(tree.Read("library.lock"), "theirs");

    PL_LockFile first, second;
    EXPECT_TRUE(first.Lock(tree.Spec("shared.lock")));
    EXPECT_FALSE(second.Lock(tree.Spec("shared.lock")));
    // second never got the lock, so its Unlock must leave first's file in place.
    second.Unlock();
    EXPECT_TRUE(tree.Exists("shared.lock"));
}

TEST(PL_LockFiles, a_second_path_does_not_make_the_first_lock_forgotten)
{
    PL_TestTree tree;
    PL_LockFile lock;
    ASSERT_TRUE(lock.Lock(tree.Spec("a.lock")));
    // One object holds one lock at a time; a refused second path leaves no file of its own.
    EXPECT_FALSE(lock.Lock(tree.Spec("b.lock")));
    EXPECT_FALSE(tree.Exists("b.lock"));
    EXPECT_TRUE(tree.Exists("a.lock"));
    lock.Unlock();
    EXPECT_FALSE(tree.Exists("a.lock"));
}

TEST(PL_LockFiles, a_lock_file_replaced_by_another_holder_is_not_deleted)
{
    PL_TestTree tree;
    PL_LockFile lock;
    ASSERT_TRUE(lock.Lock(tree.Spec("a.lock")));
    // The path stays the same but the file behind it becomes other's, so the name alone cannot
    // prove that lock still holds it.
    unlink(tree.Path("a.lock").c_str());
    PL_LockFile other;
    ASSERT_TRUE(other.Lock(tree.Spec("a.lock")));
    EXPECT_FALSE(lock.Lock(tree.Spec("a.lock")));
    lock.Unlock();
    EXPECT_TRUE(tree.Exists("a.lock"));
}

TEST(PL_LockFiles, a_missing_folder_means_no_lock)
{
    PL_TestTree tree;
    PL_LockFile lock;
    EXPECT_FALSE(lock.Lock(tree.Spec("missing/a.lock")));
    EXPECT_FALSE(lock.Lock(PL_FileSpec()));
    EXPECT_FALSE(lock.IsLocked());
}

// Many processes wait at one gate and then all ask for the same lock.
TEST(PL_LockFiles, of_many_processes_racing_for_a_lock_exactly_one_wins)
{
    PL_TestTree tree;
    const PL_FileSpec path = tree.Spec("race.lock");
    int gate[2];
    ASSERT_EQ(pipe(gate), 0);
    std::vector<pid_t> children;
    for (int i = 0; i < 24; ++i) {
        const pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            // A child has to close its own copy of the write end, or its read would never see the
            // end of the pipe.
            close(gate[1]);
            char go;
            const bool opened = read(gate[0], &go, 1) == 0; // the gate opens when it closes
            PL_LockFile lock;
            const bool won = opened && lock.Lock(path);
            // _exit runs no destructors, so neither the lock file nor the parent's scratch folder
            // is removed by a child.
            _exit(won ? 0 : 1); // a winner leaves its file behind for the count
        }
        children.push_back(child);
    }
    close(gate[0]);
    // Nothing is ever written to the pipe; closing the last write end makes each waiting read
    // return 0.
    close(gate[1]);
    int winners = 0;
    for (pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFEXITED(status));
        winners += WEXITSTATUS(status) == 0;
    }
    EXPECT_EQ(winners, 1);
    EXPECT_TRUE(tree.Exists("race.lock"));
}

} // namespace
