#include <windows/ShellExecute.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <thread>

namespace {

enum Outcome : INT_PTR { FileNotFound = 2, NoAssociation = 31, Opened = 42 };

bool hasScheme(std::string_view text)
{
    const std::string_view scheme = text.substr(0, text.find(':'));
    return scheme.size() < text.size() && !scheme.empty() && std::isalpha(static_cast<unsigned char>(scheme[0])) &&
           std::ranges::all_of(scheme,
                               [](unsigned char c) { return std::isalnum(c) || c == '+' || c == '-' || c == '.'; });
}

Outcome launchOpener(std::string target)
{
    std::string program = "xdg-open";
    char* const arguments[] = {program.data(), target.data(), nullptr};
    // What it starts may outlive the host, and must not keep the host's devices, ports or locks.
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1);
    pid_t child = 0;
    const int error = posix_spawnp(&child, program.c_str(), &actions, nullptr, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    if (error != 0)
        return NoAssociation;
    std::thread([child] {
        while (waitpid(child, nullptr, 0) < 0 && errno == EINTR) {
        }
    }).detach();
    return Opened;
}

Outcome open(std::string_view verb, const std::string& target, bool hasParameters)
{
    if ((!verb.empty() && verb != "open") || hasParameters)
        return NoAssociation;
    if (hasScheme(target))
        return launchOpener(target);
    // An absolute path cannot be mistaken for an option.
    std::error_code error;
    const auto path = std::filesystem::absolute(target, error);
    return !error && std::filesystem::exists(path, error) ? launchOpener(path) : FileNotFound;
}

} // namespace

HINSTANCE ShellExecuteA(HWND, LPCSTR verb, LPCSTR target, LPCSTR parameters, LPCSTR, int)
{
    return reinterpret_cast<HINSTANCE>(open(verb ? verb : "", target ? target : "", parameters && *parameters));
}
