/*
 * Copies a format's raw bytes into and out of global memory blocks, leaving their meaning to the
 * format.
 */
#include <uia/RawDataClipBoardFormat.h>

#include "LockedBlock.h"

namespace KV::UIA {

bool RawDataClipBoardFormat::readFromHGlobal(HGLOBAL block)
{
    const LockedBlock locked(block);
    // The pointer is null when the block cannot be locked. The size is the block's, which may
    // exceed the size of the data.
    return locked.bytes.data() && setRawData(locked.bytes.data(), locked.bytes.size());
}

bool RawDataClipBoardFormat::writeToHGlobal(HGLOBAL& block) const
{
    // The handle of a fixed block is its address, so the bytes can be copied in without locking
    // it.
    HGLOBAL made = GlobalAlloc(GMEM_FIXED, getRawDataSize());
    if (!made)
        return false;
    copyRawData(made);
    block = made;
    return true;
}

} // namespace KV::UIA
