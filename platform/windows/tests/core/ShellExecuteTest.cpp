/*
 * Puts a small script in the place of `xdg-open` and checks what ShellExecuteA hands to it: one
 * argument, unchanged by any shell, which cannot be mistaken for an option.
 */
#include <windows/ShellExecute.h>

#include <support/ScopedVariable.h>
#include <support/TemporaryHome.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <fstream>

namespace {

INT_PTR open(const std::string& target)
{
    // A result above 32 means success.
    return reinterpret_cast<INT_PTR>(ShellExecuteA(nullptr, "open", target.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
}

TEST(ShellExecute, TheOpenerGetsOneArgumentThatIsNeverAnOption)
{
    const auto home = support::home();
    // With the home as the whole search path, the desktop's real opener cannot be started.
    const support::ScopedVariable path("PATH", home.c_str());
    EXPECT_LE(open("https://example.com"), 32) << "there is no opener yet";

    const auto pipe = home / "arguments";
    mkfifo(pipe.c_str(), 0600);
    std::ofstream(home / "xdg-open") << "#!/bin/sh\necho \"$#:$1\" > " << pipe << '\n';
    chmod((home / "xdg-open").c_str(), 0700);
    const auto argumentsFor = [&](const std::string& target) {
        // The pipe is read only after a successful start, since opening it blocks until the script
        // writes. That also waits for the script.
        std::string line;
        if (open(target) > 32)
            std::getline(std::ifstream(pipe), line);
        return line;
    };

    EXPECT_EQ(argumentsFor("https://example.com/?a=$(id) b;c"), "1:https://example.com/?a=$(id) b;c");
    const auto before = std::filesystem::current_path();
    std::filesystem::current_path(home);
    EXPECT_EQ(argumentsFor("--manual"), "");
    std::filesystem::create_directory("--manual");
    // The existing folder is passed by its absolute path, so the argument begins with a slash
    // instead of dashes.
    EXPECT_EQ(argumentsFor("--manual"), "1:" + (std::filesystem::current_path() / "--manual").string());
    std::filesystem::current_path(before);
}

} // namespace
