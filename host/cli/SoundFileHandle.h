#pragma once

#include <sndfile.h>

#include <cctype>
#include <cerrno>
#include <cstring>
#include <memory>
#include <string>

namespace host::cli {

struct CloseSoundFile {
    void operator()(SNDFILE* file) const noexcept { sf_close(file); }
};

using SoundFileHandle = std::unique_ptr<SNDFILE, CloseSoundFile>;

/// Why an operation on the file failed, in plain words: libsndfile's own texts start "System error : " for what the
/// system refused. Call it right after the failure, while errno still tells.
inline std::string soundFileFailure(int error)
{
    if (error == SF_ERR_SYSTEM)
        return std::strerror(errno);
    std::string text = sf_error_number(error);
    if (!text.empty() && text.back() == '.')
        text.pop_back();
    if (!text.empty())
        text.front() = static_cast<char>(std::tolower(static_cast<unsigned char>(text.front())));
    return text;
}

} // namespace host::cli
