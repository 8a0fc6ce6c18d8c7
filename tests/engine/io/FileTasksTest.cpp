/*
 * Checks that file work handed to FileTasks runs in the background and reports through FileTask
 * handles. A test starts a task, polls or waits on its handle, then reads the file back. Shutdown
 * and the destructor both finish pending work, even when nobody kept the handle, and tasks asked
 * for after Shutdown run before the call returns.
 */
#include "engine/io/FileTasks.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <thread>

#include "engine/io/Files.h"
#include "tests/support/TempFolder.h"

namespace kiln {
namespace {

using namespace std::chrono_literals;

// Polls like a frame loop would, with a deadline far beyond any healthy machine's need.
bool PollUntilDone(const FileTask& task) {
    // A steady clock keeps the deadline right if the system time is changed. Giving up with false
    // turns a stuck task into a failed check instead of a hung run.
    auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!task.done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(1ms);
    }
    return true;
}

// Drops the read status: a file that can't be read gives an empty string, which then fails the
// caller's comparison.
std::string Read(const std::filesystem::path& path) {
    std::string text;
    Files::ReadText(path, text, 1 << 30);
    return text;
}

class FileTasksTest : public ::testing::Test {
protected:
    testing::TempFolder folder_;
};

TEST_F(FileTasksTest, WriteReportsDoneAndSuccessWhenPolled) {
    FileTasks tasks;
    FileTask task = tasks.WriteText(folder_ / "save.json", "{\"a\":1}");
    ASSERT_TRUE(task.valid());
    ASSERT_TRUE(PollUntilDone(task));
    EXPECT_TRUE(task.succeeded());
    EXPECT_TRUE(task.status().ok());
    EXPECT_EQ(Read(folder_ / "save.json"), "{\"a\":1}");

    FileTask bytes = tasks.WriteBytes(folder_ / "a.photo", {1, 2, 3});
    ASSERT_TRUE(PollUntilDone(bytes));
    std::vector<std::uint8_t> back;
    ASSERT_TRUE(Files::ReadBytes(folder_ / "a.photo", back, 1 << 30).ok());
    EXPECT_EQ(back, (std::vector<std::uint8_t>{1, 2, 3}));
}

TEST_F(FileTasksTest, FailuresReachTheHandle) {
    FileTasks tasks;
    // Two ways to fail: a status returned by the write and an exception thrown inside the task.
    // Both must arrive as a status on the handle, with the exception's text kept.
    FileTask missing = tasks.WriteText(folder_ / "no folder" / "save.json", "x");
    FileTask throwing = tasks.Run([]() -> FileStatus { throw std::runtime_error("disk on fire"); });
    ASSERT_TRUE(PollUntilDone(missing));
    ASSERT_TRUE(PollUntilDone(throwing));
    EXPECT_FALSE(missing.succeeded());
    EXPECT_NE(missing.status().message.find("save.json"), std::string::npos);
    EXPECT_FALSE(throwing.succeeded());
    EXPECT_NE(throwing.status().message.find("disk on fire"), std::string::npos);
}

TEST_F(FileTasksTest, UnfinishedAndEmptyHandlesSayNotDone) {
    FileTask none;
    EXPECT_FALSE(none.valid());
    EXPECT_FALSE(none.done());
    EXPECT_FALSE(none.succeeded());
    // Waiting on an empty handle must return, as there is no task that could ever finish.
    none.Wait();

    FileTasks tasks;
    std::atomic<bool> release{false};
    // The task spins until release is set, so it is sure to be unfinished during the checks below.
    // Setting the flag has to come before Wait, or the two would wait on each other forever.
    FileTask blocked = tasks.Run([&release] {
        while (!release) {
            std::this_thread::sleep_for(1ms);
        }
        return FileStatus::Ok();
    });
    EXPECT_FALSE(blocked.done());
    EXPECT_FALSE(blocked.status().ok());
    EXPECT_EQ(tasks.pending(), 1u);
    release = true;
    blocked.Wait();
    EXPECT_TRUE(blocked.succeeded());
}

TEST_F(FileTasksTest, ShutdownWaitsForEveryPendingTaskEvenWithDroppedHandles) {
    FileTasks tasks;
    // The slow task goes first and holds up the queue, so the twenty writes behind it are likely
    // still waiting when Shutdown is called.
    tasks.Run([this] {
        std::this_thread::sleep_for(50ms);
        return Files::WriteText(folder_ / "slow.json", "slow");
    });
    for (int i = 0; i < 20; ++i) {
        tasks.WriteText(folder_ / "same.json", std::to_string(i));
    }
    tasks.Shutdown();
    EXPECT_EQ(tasks.pending(), 0u);
    EXPECT_EQ(Read(folder_ / "slow.json"), "slow");
    // One worker, in order: the last write asked for is the one on disk.
    EXPECT_EQ(Read(folder_ / "same.json"), "19");
    std::vector<std::string> names;
    ASSERT_TRUE(Files::ListFolder(folder_.path(), names).ok());
    EXPECT_EQ(names, (std::vector<std::string>{"same.json", "slow.json"}));
}

TEST_F(FileTasksTest, DestroyingTheServiceFinishesItsTasks) {
    {
        // The inner scope destroys the service while its task may still be asleep, so the read
        // after it works only if the destructor waits.
        FileTasks tasks;
        tasks.Run([this] {
            std::this_thread::sleep_for(30ms);
            return Files::WriteText(folder_ / "late.json", "late");
        });
    }
    EXPECT_EQ(Read(folder_ / "late.json"), "late");
}

TEST_F(FileTasksTest, TasksAskedForAfterShutdownRunAtOnce) {
    FileTasks tasks;
    tasks.Shutdown();
    FileTask task = tasks.WriteText(folder_ / "after.json", "after");
    EXPECT_TRUE(task.done());
    EXPECT_TRUE(task.succeeded());
    EXPECT_EQ(Read(folder_ / "after.json"), "after");
    // A second Shutdown has to return as well, and the destructor follows it.
    tasks.Shutdown();
}

TEST_F(FileTasksTest, TasksFromManyThreadsAllFinish) {
    FileTasks tasks;
    std::atomic<int> ran{0};
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                tasks.Run([&ran] {
                    ++ran;
                    return FileStatus::Ok();
                });
            }
        });
    }
    // Joining first means all 4 x 50 = 200 tasks have been handed over before Shutdown; a thread
    // destroyed unjoined would end the program.
    for (auto& thread : threads) {
        thread.join();
    }
    tasks.Shutdown();
    EXPECT_EQ(ran.load(), 200);
}

}  // namespace
}  // namespace kiln
