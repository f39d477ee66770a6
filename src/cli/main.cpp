#include <exception>
#include <iostream>
#include <new>

#include "cli/Cli.h"
#include "core/PlatformFiles.h"
#if defined(DAZ_CLI_FRONT)
#include "cli/Front.h"
#endif

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>

#include <cstdint>
#include <cstdlib>
#endif

#ifdef _WIN32
#include <io.h>
#define DAZ_ISATTY(fd) _isatty(fd)
#else
#include <unistd.h>
#define DAZ_ISATTY(fd) isatty(fd)
#endif

namespace {

// A command reads the dataset into buffers of megabytes, frees them and allocates the next ones
// (file bytes, decoded sections, the form's lists). By default each such buffer is a fresh
// mapping whose pages fault in one by one and go back to the system when freed; kept in the heap
// (buffers under 32 MiB; larger ones are still mapped alone, so a large file's peak does not
// grow), the next buffer reuses pages already touched. A quarter of `rate`'s processor time was
// the kernel zeroing and mapping pages. The first part of the heap is also offered for huge
// pages (where the system gives them on request), so the dataset's buffers fault in a few dozen
// times instead of thousands.
void KeepLargeBuffersInHeap() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 32 << 20);
    mallopt(M_TRIM_THRESHOLD, 64 << 20);
    mallopt(M_TOP_PAD, 16 << 20);
    // Grown once and freed: the block stays in the heap (under the trim threshold) untouched,
    // and later allocations are carved from it.
    constexpr size_t kHugeBytes = 30 << 20;
    constexpr uintptr_t kHugePage = 2 << 20;
    if (void* block = std::malloc(kHugeBytes)) {
        const auto from = (reinterpret_cast<uintptr_t>(block) + kHugePage - 1) & ~(kHugePage - 1);
        const auto to = (reinterpret_cast<uintptr_t>(block) + kHugeBytes) & ~(kHugePage - 1);
        if (to > from)
            madvise(reinterpret_cast<void*>(from), to - from, MADV_HUGEPAGE);
        std::free(block);
    }
#endif
}

}  // namespace

int main(int argc, char** argv) {
    KeepLargeBuffersInHeap();
    daz::platform::RemoveNewFilesOnInterrupt();
    try {
        const std::vector<std::string> args(argv + 1, argv + argc);
        const daz::SystemClock clock;
        daz::cli::CliContext ctx{std::cout, std::cerr, argv[0], clock};
        ctx.errIsTerminal = DAZ_ISATTY(2) != 0;
#if defined(DAZ_CLI_FRONT)
        return daz::cli::RunOrHandOver(args, ctx, argv);
#else
        return daz::cli::RunCli(args, ctx);
#endif
    } catch (const std::bad_alloc&) {
        std::cerr << "daz-cli: not enough memory\n";
    } catch (const std::exception& e) {
        std::cerr << "daz-cli: internal error: " << e.what() << "\n";
    } catch (...) {
        std::cerr << "daz-cli: internal error\n";
    }
    return 70;
}
