#pragma once

#include <sndfile.h>

#include <memory>

namespace host::cli {

struct CloseSoundFile {
    void operator()(SNDFILE* file) const noexcept { sf_close(file); }
};

using SoundFileHandle = std::unique_ptr<SNDFILE, CloseSoundFile>;

} // namespace host::cli
