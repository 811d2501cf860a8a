// The heap in use, for tests that bound how much memory something takes as a ratio to a
// baseline run beside it (never a timing).
#pragma once

#include <malloc.h>

#include <cstddef>

namespace testing_support {

// Heap bytes in use, small blocks and large (mapped) ones alike. The address sanitizer keeps a
// heap of its own, which this does not see: tests that read it skip under the sanitizer.
inline size_t heapInUse() {
    struct mallinfo2 m = mallinfo2();
    return m.uordblks + m.hblkhd;
}

}  // namespace testing_support
