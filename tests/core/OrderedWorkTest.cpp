// Ordered work on many threads: the results come out in item order, and a system that refuses
// threads slows the work down rather than ending the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <string>

#if defined(__linux__)
#include <sys/resource.h>
#include <unistd.h>
#endif

#include "core/OrderedWork.h"

// A sanitizer reserves far more address space than a limit on memory would leave.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define DAZ_UNDER_SANITIZER 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define DAZ_UNDER_SANITIZER 1
#endif
#endif

namespace daz {
namespace {

// Runs `count` items on `jobs` threads; true when every result came out once and in order.
bool RunsInOrder(uint64_t count, int jobs) {
    uint64_t expected = 0;
    const bool finished = RunOrdered(
        count, jobs,
        [](int, uint64_t item, std::string& out) { out = std::to_string(item * item); },
        [&](uint64_t item, std::string& result) {
            if (item != expected || result != std::to_string(item * item))
                return false;
            ++expected;
            return true;
        });
    return finished && expected == count;
}

TEST(OrderedWork, ResultsComeOutInItemOrder) {
    for (const int jobs : {1, 2, 7})
        EXPECT_TRUE(RunsInOrder(500, jobs)) << jobs << " jobs";
}

#if defined(__linux__) && !defined(DAZ_UNDER_SANITIZER)
// In a child process: limits its memory to what it has now and `headroomMb` more, then runs the
// work on 1000 threads; exits 0 when all came out in order.
[[noreturn]] void RunUnderMemoryLimit(long headroomMb) {
    long pages = 0;
    std::ifstream("/proc/self/statm") >> pages;
    const rlim_t limit = static_cast<rlim_t>(pages) * static_cast<rlim_t>(sysconf(_SC_PAGESIZE)) +
                         static_cast<rlim_t>(headroomMb) * 1024 * 1024;
    const rlimit memory{limit, limit};
    if (setrlimit(RLIMIT_AS, &memory) != 0)
        std::_Exit(3);
    std::_Exit(RunsInOrder(300, 1000) ? 0 : 1);
}

// Under a limit on memory only a few threads (or none) can have their stacks: the work still
// finishes, in order, instead of aborting when a thread cannot be created.
TEST(OrderedWork, ThreadsTheSystemRefusesLeaveTheWorkToTheOthers) {
    for (const long headroomMb : {1L, 40L}) {
        EXPECT_EXIT(RunUnderMemoryLimit(headroomMb), ::testing::ExitedWithCode(0), "")
            << headroomMb << " MB over what the process has";
    }
}
#endif

}  // namespace
}  // namespace daz
