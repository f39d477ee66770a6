/*
 * Runs items 0 .. count-1 on worker threads and hands their results to the calling thread in item
 * order. Workers claim numbers from an atomic counter, make each item outside the lock, and park
 * it in the slot its number picks, while the calling thread empties the slots in turn. One mutex
 * and one condition variable guard the slots, `taken`, `stop` and the first failure.
 */
#include "core/OrderedWork.h"

#include <atomic>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
#include <vector>

namespace daz {

int HardwareJobs() {
    const unsigned n = std::thread::hardware_concurrency();
    // hardware_concurrency reports 0 when it cannot tell; that counts as one job.
    return n == 0 ? 1 : static_cast<int>(n);
}

namespace {

struct Slot {
    std::string text;
    bool ready = false;
};

}  // namespace

namespace {

bool RunOnCallingThread(uint64_t count, const MakeItem& make, const TakeItem& take) {
    std::string out;
    for (uint64_t item = 0; item < count; ++item) {
        out.clear();
        make(0, item, out);
        if (!take(item, out))
            return false;
    }
    return true;
}

}  // namespace

bool RunOrdered(uint64_t count, int jobs, const MakeItem& make, const TakeItem& take) {
    if (jobs <= 1)
        return RunOnCallingThread(count, make, take);

    // A worker runs at most `window` items ahead of the last item taken. With 2 jobs, item 9 waits
    // until items 0 and 1 are taken; slot 9 % 8 = 1 is then the one item 1 left empty.
    const uint64_t window = static_cast<uint64_t>(jobs) * 4;
    std::vector<Slot> slots(window);
    std::mutex mutex;
    std::condition_variable changed;
    uint64_t taken = 0;  // items handed to `take` so far
    bool stop = false;
    std::exception_ptr failure;
    std::atomic<uint64_t> next{0};

    auto work = [&](int worker) {
        std::string out;
        for (;;) {
            const uint64_t item = next.fetch_add(1);
            if (item >= count)
                return;
            {
                std::unique_lock lock(mutex);
                changed.wait(lock, [&] { return stop || item < taken + window; });
                if (stop)
                    return;
            }
            out.clear();
            try {
                make(worker, item, out);
            } catch (...) {
                std::lock_guard lock(mutex);
                if (!failure)
                    failure = std::current_exception();
                // Setting stop wakes every waiter, so the other workers leave and the calling
                // thread breaks out before it reaches the failed item.
                stop = true;
                changed.notify_all();
                return;
            }
            std::lock_guard lock(mutex);
            Slot& slot = slots[item % window];
            slot.text.swap(out);
            slot.ready = true;
            changed.notify_all();
        }
    };

    // The system may refuse a thread (a limit on memory or on processes): the work goes on with
    // the threads that started, or on the calling thread alone when none did.
    std::vector<std::thread> threads;
    threads.reserve(static_cast<size_t>(jobs));
    try {
        for (int w = 0; w < jobs; ++w)
            threads.emplace_back(work, w);
    } catch (const std::system_error&) {
        if (threads.empty())
            return RunOnCallingThread(count, make, take);
    } catch (const std::bad_alloc&) {
        if (threads.empty())
            return RunOnCallingThread(count, make, take);
    }

    bool finished = true;
    std::string result;
    for (uint64_t item = 0; item < count; ++item) {
        {
            std::unique_lock lock(mutex);
            Slot& slot = slots[item % window];
            changed.wait(lock, [&] { return stop || slot.ready; });
            if (stop) {
                finished = false;
                break;
            }
            result.swap(slot.text);
            slot.ready = false;
            // Raising taken lets workers waiting on the window go on.
            taken = item + 1;
            changed.notify_all();
        }
        if (!take(item, result)) {
            finished = false;
            break;
        }
    }
    {
        std::lock_guard lock(mutex);
        // Wakes workers still waiting on the window after take stopped the run or a worker failed,
        // so the joins below return.
        stop = true;
        changed.notify_all();
    }
    for (auto& t : threads)
        t.join();
    // Thrown only after every thread has joined, so no worker still uses the locals it captured by
    // reference.
    if (failure)
        std::rethrow_exception(failure);
    return finished;
}

}  // namespace daz
