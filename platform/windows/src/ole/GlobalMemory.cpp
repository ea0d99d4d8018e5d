/*
 * Serves global memory from the C heap, with a block's address as its handle and one table of
 * sizes that tells live blocks from unknown handles.
 */
#include <windows/GlobalMemory.h>

#include "Failure.h"
#include "Immortal.h"

#include <cstdlib>
#include <map>

using namespace windows;

namespace {

struct Blocks {
    std::map<HGLOBAL, SIZE_T> sizes;
};

} // namespace

HGLOBAL GlobalAlloc(UINT, SIZE_T size)
{
    // An empty block still takes one byte, while its recorded size stays 0.
    HGLOBAL block = std::calloc(size > 0 ? size : 1, 1);
    if (block)
        immortal<Blocks>().sizes[block] = size;
    return block;
}

HGLOBAL GlobalFree(HGLOBAL block)
{
    if (immortal<Blocks>().sizes.erase(block) == 0)
        return block;
    std::free(block);
    return nullptr;
}

void* GlobalLock(HGLOBAL block)
{
    return immortal<Blocks>().sizes.contains(block) ? block : failWith<void*>(ERROR_INVALID_HANDLE);
}

SIZE_T GlobalSize(HGLOBAL block)
{
    return GlobalLock(block) ? immortal<Blocks>().sizes[block] : 0;
}
