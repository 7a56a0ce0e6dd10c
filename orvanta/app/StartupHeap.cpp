#include "StartupHeap.h"

#include <cstdint>
#include <cstdlib>

#if defined(__GLIBC__)
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace orvanta {

void prepareStartupHeap()
{
#if defined(__GLIBC__) && defined(MADV_HUGEPAGE)
    // A cold start fills a few megabytes of fresh heap (widgets, font tables,
    // the board), and every fresh 4 KiB page costs a page fault: some
    // thousand of them before the first frame. The heap is grown once, here,
    // by a reserve the system may back with 2 MiB pages, so those faults
    // become a handful. Blocks of up to a few megabytes (font tables, images)
    // come from that heap too instead of a fresh mapping each, and so do the
    // worker threads' blocks (the font configuration, the network, image
    // decoding), which would otherwise each open a heap of their own and
    // fault it in page by page beside the main thread. Only address space is
    // reserved: pages count once they are used, as before.
    constexpr std::uintptr_t hugePage = 2u << 20;
    constexpr int reserve = 32 << 20;
    mallopt(M_ARENA_MAX, 1);
    mallopt(M_MMAP_THRESHOLD, 4 << 20);
    // The reserve is kept at the heap's top when it shrinks, so the pages
    // marked below stay the heap's.
    mallopt(M_TOP_PAD, reserve);
    const auto before = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // One allocation larger than the heap's free top makes it grow by the
    // reserve; the pointer is volatile so the pair is not optimised away.
    void *volatile grow = std::malloc(1 << 20);
    std::free(grow);
    const auto after = reinterpret_cast<std::uintptr_t>(sbrk(0));
    // A huge page is only placed where no page of its stretch is in use yet,
    // and the allocator has just written its bookkeeping somewhere past the
    // old end: the reserve begins a whole huge page further.
    const std::uintptr_t from = ((before + hugePage - 1) & ~(hugePage - 1)) + hugePage;
    const std::uintptr_t to = after & ~(hugePage - 1);
    if (to <= from)
        return;
    // Where huge pages are off or unknown this changes nothing.
    if (madvise(reinterpret_cast<void *>(from), to - from, MADV_HUGEPAGE) != 0)
        return;
    // What the heap hands out below the reserve would still come page by
    // page: that stretch is taken once and never used, so that the blocks to
    // come begin on the huge pages. Untouched, it costs address space only.
    void *volatile stretch = std::malloc(from - before);
    static_cast<void>(stretch);
#endif
}

} // namespace orvanta
