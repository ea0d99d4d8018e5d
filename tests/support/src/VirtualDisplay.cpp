/*
 * Forks a child that turns into Xvfb, learns the display number through a pipe, and sets the
 * environment for Qt and Mesa. The constructor returns only once the server has reported its
 * number; the destructor ends the server and waits for it.
 */
#include <support/VirtualDisplay.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <system_error>

#include <fcntl.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {
namespace {

/// Becomes the server, which picks a free display and writes its number to `reportTo` once it takes connections.
[[noreturn]] void becomeServer(const std::string& reportTo)
{
    // The server gets SIGTERM if its parent dies without running the destructor. The setting
    // outlives the exec.
    prctl(PR_SET_PDEATHSIG, SIGTERM);
    const int nowhere = open("/dev/null", O_WRONLY);
    dup2(nowhere, STDOUT_FILENO);
    dup2(nowhere, STDERR_FILENO);
    execlp("Xvfb", "Xvfb", "-displayfd", reportTo.c_str(), "-screen", "0", "2560x1440x24", "-dpi", "96", "-nolisten",
           "tcp", "-noreset", nullptr);
    // Leaves without running the exit handlers that the fork copied from the test program.
    _exit(EXIT_FAILURE);
}

std::string readLine(int descriptor)
{
    std::string line;
    for (char next = 0; read(descriptor, &next, 1) == 1 && next != '\n';)
        line += next;
    return line;
}

} // namespace

VirtualDisplay::VirtualDisplay()
{
    int ends[2];
    if (pipe(ends) != 0)
        throw std::system_error(errno, std::generic_category(), "pipe");
    const std::string reportTo = std::to_string(ends[1]);
    server = fork();
    if (server == 0)
        becomeServer(reportTo);
    // While the parent held this end open, the read below would never meet the end of the pipe if
    // Xvfb failed to start.
    close(ends[1]);
    const std::string number = readLine(ends[0]);
    close(ends[0]);
    if (number.empty())
        throw std::runtime_error("Xvfb did not start");

    setenv("DISPLAY", (":" + number).c_str(), 1);
    setenv("QT_QPA_PLATFORM", "xcb", 1);
    setenv("LIBGL_ALWAYS_SOFTWARE", "1", 1);
}

VirtualDisplay::~VirtualDisplay()
{
    unsetenv("DISPLAY");
    kill(server, SIGTERM);
    waitpid(server, nullptr, 0);
}

} // namespace support
