// Work shared among threads whose results must come out in order: items are numbered, any
// thread makes any item, and the calling thread takes the results in item order. At most a few
// results per thread wait at any time, so memory does not grow with the number of items.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace daz {

// Makes item `item` on worker `worker` (0 .. jobs-1) into `out` (empty on entry).
using MakeItem = std::function<void(int worker, uint64_t item, std::string& out)>;
// Takes the result of `item`, in item order; false stops the work (no further item is taken).
using TakeItem = std::function<bool(uint64_t item, std::string& result)>;

// Runs items 0 .. count-1 on `jobs` threads (the calling thread alone for 1); on fewer when the
// system refuses to start more, on the calling thread alone when it starts none. Returns false
// when `take` stopped it. An exception thrown by `make` stops the work and is thrown again here.
bool RunOrdered(uint64_t count, int jobs, const MakeItem& make, const TakeItem& take);

// The number of threads the machine runs at once (at least 1).
int HardwareJobs();

}  // namespace daz
