#include "Commands.h"
#include "Interruption.h"

#include <CLI/CLI.hpp>

#include <cstdio>

namespace host::cli {

namespace {

constexpr int usageError = 2;
constexpr double slowestTempo = 1.0;
constexpr double fastestTempo = 1000.0;
constexpr std::size_t largestBlock = 1U << 20U;

constexpr char explanation[] =
    R"(P is a parameter's id ("0004") or its current name ("Mix"); V is 0 to 1. The state is loaded
first. The settings follow in the order given, and two seconds of silence let them settle.

Examples:
  tessaro-host open guitar.wav --tempo 96 --save-state guitar.state
  tessaro-host params
  tessaro-host params --set "Modulation Mode=0.2" --save-state phaser.state
  tessaro-host render voice.flac echo.wav --set Mix=0.4 --set Feedback=0.5 --tail 6
  tessaro-host render drums.wav out.wav --state phaser.state --tempo 96 --at 4:Mix=1
  tessaro-host render :phrase demo.wav --set Mix=0.5)";

/// An option that may be given many times, each with one value.
template <typename Parsed>
void addList(CLI::App& command, const std::string& name, std::vector<Parsed>& list, const std::string& form,
             const std::string& description)
{
    const auto parseAll = [&list](const std::vector<std::string>& texts) {
        for (const std::string& text : texts)
            list.push_back(Parsed::parse(text));
    };
    command.add_option_function<std::vector<std::string>>(name, parseAll, description)
        ->type_name(form)
        ->allow_extra_args(false);
}

CLI::Option* addNumber(CLI::App& command, const std::string& name, double& number, double lowest, double highest,
                       const std::string& description)
{
    const auto parse = [=, &number](const std::string& text) { number = parseNumber(text, lowest, highest, name); };
    return command.add_option_function<std::string>(name, parse, description);
}

void addSessionOptions(CLI::App& command, SessionOptions& options)
{
    addList(command, "--set", options.settings, "P=V", "Set a parameter before anything is played");
    command.add_option("--state", options.stateFile, "Load the plug-in's state from a file")->type_name("FILE");
    command.add_option("--save-state", options.saveStateFile, "Save the plug-in's state at the end")->type_name("FILE");
}

void addTempo(CLI::App& command, SessionOptions& session)
{
    addNumber(command, "--tempo", session.tempo, slowestTempo, fastestTempo, "The song's tempo (120)")
        ->type_name("BPM");
}

void addOpenOptions(CLI::App& command, SessionOptions& session, OpenOptions& options)
{
    command.add_option("IN", options.input, "A mono or stereo sound file to loop (:phrase, a few built-in notes)");
    addSessionOptions(command, session);
    addTempo(command, session);
    const auto parseSeconds = [&options](const std::string& text) {
        options.seconds = parseNumber(text, 0.0, longestSeconds, "--seconds");
    };
    command.add_option_function<std::string>("--seconds", parseSeconds, "Close the window after so long")
        ->type_name("N");
}

void addRenderOptions(CLI::App& command, SessionOptions& session, RenderOptions& options)
{
    command.add_option("IN", options.input, "A mono or stereo sound file, or :phrase for a few built-in notes")
        ->required();
    command.add_option("OUT", options.output, "The 32-bit float WAV file to write")->required();
    addSessionOptions(command, session);
    addList(command, "--at", options.automation, "SECONDS:P=V", "Change a parameter during the render");
    addTempo(command, session);
    command.add_option("--block", session.blockFrames, "The size of the blocks that the plug-in gets (512)")
        ->type_name("FRAMES")
        ->check(CLI::Range(std::size_t{1}, largestBlock).description(""));
    addNumber(command, "--tail", options.tailSeconds, 0.0, longestSeconds, "How long to go on after IN has ended (2)")
        ->type_name("SECONDS");
    command.add_flag("--mono", options.mono, "Keep a mono IN mono; otherwise OUT is stereo");
    command.add_flag("--bypass", options.bypass, "Bypass the plug-in");
}

int run(int argumentCount, char** arguments)
{
    SessionOptions session;
    OpenOptions openOptions;
    RenderOptions renderOptions;

    CLI::App program("A small AAX host for the plug-in that is installed beside it.", "tessaro-host");
    program.footer(explanation)->require_subcommand(0, 1)->get_formatter()->column_width(26);
    CLI::App* openCommand = program.add_subcommand("open", "Show the editor and play a sound through the plug-in");
    addOpenOptions(*openCommand, session, openOptions);
    CLI::App* renderCommand = program.add_subcommand("render", "Play a sound file through the plug-in into another");
    addRenderOptions(*renderCommand, session, renderOptions);
    CLI::App* paramsCommand = program.add_subcommand("params", "List each parameter's id, name, value and text");
    addSessionOptions(*paramsCommand, session);

    try {
        program.parse(argumentCount, arguments);
        if (program.get_subcommands().empty())
            throw CLI::RequiredError("A command");
    } catch (const CLI::Success& request) {
        return program.exit(request);
    } catch (const CLI::ParseError& error) {
        std::fprintf(stderr, "tessaro-host: %s; see --help\n", error.what());
        return usageError;
    }

    catchInterruptions();
    if (openCommand->parsed()) {
        open(session, openOptions);
        return EXIT_SUCCESS;
    }

    // The other commands show nothing, so a display that cannot be reached must not stop them.
    unsetenv("DISPLAY");
    if (renderCommand->parsed())
        render(session, renderOptions);
    else
        listParameters(session);
    return EXIT_SUCCESS;
}

} // namespace

} // namespace host::cli

int main(int argc, char** argv)
{
    try {
        return host::cli::run(argc, argv);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "tessaro-host: %s\n", error.what());
        return EXIT_FAILURE;
    }
}
