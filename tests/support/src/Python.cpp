/*
 * Runs a script in a Python child process while the calling thread keeps serving it through a
 * callback.
 */
#include <support/Python.h>

#include <support/TemporaryHome.h>

#include <fstream>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

namespace support {

bool runPython(const std::string& script, const std::function<void()>& serve)
{
    // From a file, a traceback shows the line that failed.
    std::string file = home() / "peer.py";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before Python starts.
    std::ofstream(file) << script;

    std::string program = "python3";
    char* const arguments[] = {program.data(), file.data(), nullptr};
    pid_t child = 0;
    if (posix_spawnp(&child, program.c_str(), nullptr, nullptr, arguments, environ) != 0)
        return false;

    int status = -1;
    // waitpid answers 0 while the child runs. A status of 0 then means a normal exit with code 0,
    // not a signal.
    while (waitpid(child, &status, WNOHANG) == 0)
        serve();
    return status == 0;
}

} // namespace support
