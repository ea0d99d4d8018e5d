/*
 * Sends messages to the error output and results to the standard output.
 */
#include "Output.h"

#include <host/Error.h>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace host::cli {

void warn(const std::string& text)
{
    std::fprintf(stderr, "tessaro-host: %s\n", text.c_str());
}

void print(const std::string& text)
{
    // The flush makes a failed write show here, while errno still tells why.
    if (std::fputs(text.c_str(), stdout) != EOF && std::fflush(stdout) != EOF)
        return;
    // Reached because catchInterruptions ignores SIGPIPE, which would otherwise end the process.
    if (errno == EPIPE)
        throw ReaderGone();
    throw Error(std::string("cannot write to the standard output: ") + std::strerror(errno));
}

} // namespace host::cli
