/*
 * Turns the command line into one command of the host and its outcome into an exit status. The
 * arguments are first rewritten so that each value of a list has its own option, then CLI11 parses
 * them, and its callbacks fill option structs that live in run. What the parser rejects is
 * reworded and thrown as UsageError. run then calls the one command that was parsed, and main
 * turns whatever is thrown into a line on stderr and a status, or into success when the reader of
 * the output has gone.
 */
#include "Commands.h"
#include "Interruption.h"
#include "Output.h"
#include "Quoting.h"
#include "UsageError.h"

#include <CLI/CLI.hpp>

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace host::cli {

namespace {

constexpr int failure = 1;
// Also makes report add the pointer to --help.
constexpr int usageError = 2;
constexpr double slowestTempo = 1.0;
constexpr double fastestTempo = 1000.0;
// 1048576 frames, the upper end of what --block accepts.
constexpr std::size_t largestBlock = 1U << 20U;

constexpr char explanation[] =
    R"(P is a parameter's id ("0004") or its current name ("Mix"). V is a value as the plug-in shows it
("Tape Echo", "250 ms", "40%", "4"), or a fraction of its control's travel from 0 to 1 marked "@" ("@0.25");
a bare fraction ("0.25") does as well where P shows no bare numbers. The state or the
preset is loaded first. The settings follow in the order given, and two seconds of silence let them settle.
OUT's extension picks its format: .wav (32-bit float), .flac and .aiff or .aif (24-bit), .ogg (Vorbis).

The exit status is 0 when all went well, 2 for a mistake in the command line, and 1 for any other failure.

A list of --set or --at goes on while its arguments are of its form. "--" ends the options: every argument after it
is IN or OUT, whatever it holds, as in: tessaro-host render --set Mix=50% -- take=2.wav out.wav

Examples:
  tessaro-host presets
  tessaro-host open guitar.wav --preset "Classics/Dubman" --tempo 96 --save-state guitar.state
  tessaro-host params --set "Modulation Mode=Phaser" --save-state phaser.state
  tessaro-host render voice.flac echo.flac --set Mix=40% Feedback=50% --tail 6
  tessaro-host render drums.wav out.wav --state phaser.state --tempo 96 --at "4:Mix=100%"
  tessaro-host render :phrase demo.ogg --preset "Rhythmic/Pulse Train")";

/// Where a file is expected, "-" would otherwise name one in the current folder, and an empty name names none.
const CLI::Validator aFile(
    [](const std::string& name) {
        // CLI11 takes a returned text as the error message and an empty one as acceptance.
        if (name.empty())
            return std::string("an empty name is no file; give a file's name");
        return name == "-" ? std::string("\"-\" is no file here; give a file's name") : "";
    },
    "", "");

/// An option that may be given many times, each with one value, or once with many.
template <typename Parsed>
void addList(CLI::App& command, const std::string& name, std::vector<Parsed>& list, const std::string& form,
             const std::string& description)
{
    // CLI11 calls this once with the values of every occurrence, in the order given. It keeps a
    // reference to the list, which must outlive the parse.
    const auto parseAll = [&list](const std::vector<std::string>& texts) {
        for (const std::string& text : texts)
            list.push_back(Parsed::parse(text));
    };
    // One value per occurrence keeps the parser from swallowing IN and OUT as further values; the
    // lists have been split by withListsSpelledOut before. TakeAll is what allows the repeated
    // option.
    command.add_option_function<std::vector<std::string>>(name, parseAll, description)
        ->type_name(form)
        ->expected(1)
        ->allow_extra_args(false)
        ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll);
}

/// Whether an argument after a list's first value is one more of them.
bool continuesList(const std::string& option, std::string_view argument)
{
    // A word without "=" or with a leading "-" ends the list, so "out.wav" after "Mix=40%" is
    // taken as a file's name.
    if (argument.starts_with('-') || argument.find('=') == std::string_view::npos)
        return false;
    // For --at the colon must precede the first "=": "4:Mix=100%" has them at 1 and 5 and goes on,
    // "take=4:3.wav" has them at 6 and 4 and ends the list. Without a colon, find gives npos,
    // which is greater than any position.
    return option != "--at" || argument.find(':') < argument.find('=');
}

/// The arguments for the parser, in the reverse order that it takes them in, with each value of a --set or --at list
/// given an option of its own. A list ends at the first argument that is not of its form, so that IN and OUT may follow
/// it; "--" ends the options.
std::vector<std::string> withListsSpelledOut(int argumentCount, char** arguments)
{
    // For example, "render --set Mix=40% Feedback=50% in.wav" becomes "render --set Mix=40% --set
    // Feedback=50% in.wav". `list` holds the option whose list is open and is empty when none is.
    std::vector<std::string> spelled;
    std::string list;
    for (int index = 1; index < argumentCount; ++index) {
        const std::string argument = arguments[index];
        if (argument == "--") {
            // The mark is copied along with everything behind it, so that the parser sees it too
            // and nothing there is split as a list.
            spelled.insert(spelled.end(), arguments + index, arguments + argumentCount);
            break;
        }
        if (!list.empty() && continuesList(list, argument)) {
            // The argument itself follows in the push at the end of the loop.
            spelled.push_back(list);
        } else if (argument == "--set" || argument == "--at") {
            // The first value is the option's, whatever its form, so that a wrong one is told as such.
            list = argument;
            spelled.push_back(argument);
            // A word that starts with "-" is left for the next turn, where it is handled as an
            // option or as the mark; the parser then finds this one without a value.
            if (index + 1 < argumentCount && !std::string_view(arguments[index + 1]).starts_with('-'))
                spelled.emplace_back(arguments[++index]);
            continue;
        } else {
            // "--set=Mix=40%" goes to the parser as it is, but it opens a list too: the text
            // before the first "=" is "--set", which later values are given. Any other argument
            // that comes here closes the list.
            const bool joined = argument.starts_with("--set=") || argument.starts_with("--at=");
            list = joined ? argument.substr(0, argument.find('=')) : std::string();
        }
        spelled.push_back(argument);
    }
    // CLI11 takes its arguments from the back of the vector.
    std::ranges::reverse(spelled);
    return spelled;
}

CLI::Option* addNumber(CLI::App& command, const std::string& name, double& number, double lowest, double highest,
                       const std::string& description)
{
    // The limits and the name are copied, since the callback runs after this function has
    // returned. `number` is held by reference and keeps its initial value when the option is not
    // given.
    const auto parse = [=, &number](const std::string& text) { number = parseNumber(text, lowest, highest, name); };
    return command.add_option_function<std::string>(name, parse, description);
}

void addSessionOptions(CLI::App& command, SessionOptions& options)
{
    addList(command, "--set", options.settings, "P=V", "Set parameters before anything is played");
    CLI::Option* state = command.add_option("--state", options.stateFile, "Load the plug-in's state from a file")
                             ->type_name("FILE")
                             ->check(aFile);
    // No file check here, because the text may be a preset's name. The exclusion works in both
    // directions, whichever of the two is given first.
    command.add_option("--preset", options.preset, "Load a preset by name (\"Classics/Dubman\") or file; see presets")
        ->type_name("NAME")
        ->excludes(state);
    command.add_option("--save-state", options.saveStateFile, "Save the plug-in's state at the end")
        ->type_name("FILE")
        ->check(aFile);
}

void addTempo(CLI::App& command, SessionOptions& session)
{
    addNumber(command, "--tempo", session.tempo, slowestTempo, fastestTempo, "The song's tempo (120)")
        ->type_name("BPM");
}

void addOpenOptions(CLI::App& command, SessionOptions& session, OpenOptions& options)
{
    // IN may be left out here, unlike in render.
    command.add_option("IN", options.input, "A mono or stereo sound file to loop (:phrase, a few built-in notes)")
        ->check(aFile);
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
        ->required()
        ->check(aFile);
    command.add_option("OUT", options.output, "The sound file to write: .wav, .flac, .aiff, .aif or .ogg")
        ->required()
        ->check(aFile);
    addSessionOptions(command, session);
    addList(command, "--at", options.automation, "SECONDS:P=V", "Change parameters during the render");
    addTempo(command, session);
    const auto parseBlock = [&session](const std::string& text) {
        // One message serves both ways to be wrong: "0" fails the range in parseNumber, while
        // "512.5" passes it and fails the comparison with its floor, 512. The conversion to an
        // integer comes after both checks, so it neither truncates nor overflows.
        const std::string wrong =
            fmt::format("--block must be a whole number from 1 to {}, not \"{}\"", largestBlock, text);
        double frames = 0.0;
        try {
            frames = parseNumber(text, 1.0, static_cast<double>(largestBlock), "--block");
        } catch (const UsageError&) {
            throw UsageError(wrong);
        }
        if (frames != std::floor(frames))
            throw UsageError(wrong);
        session.blockFrames = static_cast<std::size_t>(frames);
    };
    command
        .add_option_function<std::string>("--block", parseBlock, "The size of the blocks that the plug-in gets (512)")
        ->type_name("FRAMES");
    addNumber(command, "--tail", options.tailSeconds, 0.0, longestSeconds, "How long to go on after IN has ended (2)")
        ->type_name("SECONDS");
    command.add_flag("--mono", options.mono, "Keep a mono IN mono; otherwise OUT is stereo");
    command.add_flag("--bypass", options.bypass, "Bypass the plug-in");
}

constexpr char commandList[] = "open, render, params or presets";

/// The parser's own texts, in the words of the rest of the program. `arguments` are those that stand after "--".
std::string inOwnWords(const CLI::ParseError& error, const CLI::App& program, const std::vector<std::string>& arguments)
{
    // Several branches below pick names out of CLI11's message, so they depend on its wording and
    // need checking when that library changes.
    const std::string text = error.what();
    const auto commands = program.get_subcommands();
    const std::string command = commands.empty() ? std::string() : commands.front()->get_name();
    // The text up to the first colon or blank, which is the option's name in messages such as
    // "--tempo: ..." and "--preset excludes --state".
    const std::string subject = text.substr(0, text.find_first_of(": "));
    if (dynamic_cast<const CLI::ExtrasError*>(&error) != nullptr) {
        // An unknown option tells the most; otherwise the first of those that were left over, which the parser lists
        // last. Whatever stands after "--" is an argument, and the parser lists the mark itself among them.
        std::vector<std::string> extras = program.remaining(true);
        std::erase(extras, "--");
        // A word with a leading "-" that also stands after the mark counts as an argument, not as
        // an option.
        const auto isOption = [&](const std::string& word) {
            return word.starts_with('-') && std::ranges::count(arguments, word) == 0;
        };
        const auto option = std::ranges::find_if(extras, isOption);
        const auto argument = std::ranges::find_first_of(extras, arguments);
        const std::string extra = option != extras.end()     ? *option
                                  : argument != extras.end() ? *argument
                                  : extras.empty()           ? text
                                                             : extras.back();
        const bool optionNamed = option != extras.end();
        if (command.empty() && optionNamed)
            return fmt::format("there is no option {} before a command; the commands are {}", shown(extra),
                               commandList);
        if (command.empty())
            return fmt::format("{} is not a command; the commands are {}", inQuotes(extra), commandList);
        // The command knows this option and would have taken it had it come later, as in "--tempo
        // 96 render in.wav out.wav".
        if (optionNamed && commands.front()->get_option_no_throw(extra) != nullptr)
            return fmt::format("{} stands before {}: options follow the command", extra, command);
        if (optionNamed)
            return fmt::format("{} has no option {}", command, shown(extra));
        return fmt::format("{} is one argument too many for {}", inQuotes(extra), command);
    }
    // IN and OUT of render are the only things marked as required, so a command has been parsed
    // here and front() is valid. A missing command is not reported this way; run checks for it.
    if (dynamic_cast<const CLI::RequiredError*>(&error) != nullptr) {
        const std::string needs = fmt::format("{} needs IN and OUT: the sound to play and the file to write", command);
        // A name of the form P=V or SECONDS:P=V went on with the list before it.
        const CLI::App& given = *commands.front();
        // In "render --set Mix=50% take=2.wav out.wav" the list takes "take=2.wav" as a setting,
        // and one name is left where two are needed. The hint appears when a list was given.
        // params and presets have no --at, hence the lookup that does not throw.
        for (const char* list : {"--set", "--at"}) {
            if (const CLI::Option* option = given.get_option_no_throw(list); option != nullptr && option->count() > 0)
                return needs + "; a list of " + list + " goes on while its arguments are of its form, and \"--\" " +
                       "before IN ends it";
        }
        return needs;
    }
    if (dynamic_cast<const CLI::ArgumentMismatch*>(&error) != nullptr) {
        // CLI11 says "At Most" when there are too many values, here from an option that was
        // repeated; otherwise a value is missing.
        if (text.find("At Most") != std::string::npos)
            return fmt::format("{} may be given only once", subject);
        return fmt::format("{} needs a value", subject);
    }
    // Only the flags convert what they are given.
    if (dynamic_cast<const CLI::ConversionError*>(&error) != nullptr && text.find(" = ") != std::string::npos) {
        // The name lies between ": " and " = ", so a message that ends in ": --mono = 7" yields
        // "--mono".
        const std::size_t name = text.find(": ") + 2;
        return fmt::format("{} takes no value", text.substr(name, text.find(" = ") - name));
    }
    if (dynamic_cast<const CLI::ExcludesError*>(&error) != nullptr) {
        // The other option is the last word of the message.
        const std::string other = text.substr(text.rfind(' ') + 1);
        return fmt::format("{} and {} cannot be given together", subject, other);
    }
    // Other errors keep their text, among them those of aFile, which are already in this program's
    // words.
    return text;
}

/// The arguments that stand after "--", which ends the options.
std::vector<std::string> afterOptions(int argumentCount, char** arguments)
{
    // Without a mark, find returns the end and nothing is added, so the result is empty rather
    // than starting one past the end.
    const auto mark = std::find(arguments + 1, arguments + argumentCount, std::string_view("--"));
    return {mark + (mark < arguments + argumentCount ? 1 : 0), arguments + argumentCount};
}

/// Wherever it stands before "--", as it asks for nothing else.
bool asksForVersions(int argumentCount, char** arguments)
{
    // Reads the raw arguments, so --version is answered even when the rest of the line would not
    // parse. The search stops at the mark, behind which the same word is a file's name.
    for (int index = 1; index < argumentCount && std::string_view(arguments[index]) != "--"; ++index) {
        if (std::string_view(arguments[index]) == "--version")
            return true;
    }
    return false;
}

int run(int argumentCount, char** arguments)
{
    // The parser's callbacks write into these by reference, so they are declared before it and
    // outlive it. The commands can share one session because at most one command is parsed.
    SessionOptions session;
    OpenOptions openOptions;
    RenderOptions renderOptions;

    CLI::App program("A small AAX host for the plug-in that is installed beside it.", "tessaro-host");
    // Zero commands are allowed here so that run can report a missing one in its own words.
    program.footer(explanation)->require_subcommand(0, 1)->get_formatter()->column_width(26);
    bool versionWanted = false;
    // Registered so that the help lists it; the flag itself is acted on by asksForVersions, before
    // parsing.
    program.add_flag("--version", versionWanted, "Show the plug-in's version and the host's");
    CLI::App* openCommand = program.add_subcommand("open", "Show the editor and play a sound through the plug-in");
    addOpenOptions(*openCommand, session, openOptions);
    CLI::App* renderCommand = program.add_subcommand("render", "Play a sound file through the plug-in into another");
    addRenderOptions(*renderCommand, session, renderOptions);
    CLI::App* paramsCommand = program.add_subcommand("params", "List each parameter's id, name, value and text");
    addSessionOptions(*paramsCommand, session);
    CLI::App* presetsCommand = program.add_subcommand("presets", "List the presets, the factory's with their programs");

    catchInterruptions();
    if (asksForVersions(argumentCount, arguments)) {
        unsetenv("DISPLAY");
        showVersions();
        return EXIT_SUCCESS;
    }
    try {
        // CLI::Success, which a request for help throws, derives from ParseError. Its handler must
        // stay first, or help would end as a mistake in the command line.
        program.parse(withListsSpelledOut(argumentCount, arguments));
    } catch (const CLI::Success& request) {
        // Through `print`, so that help that cannot be written fails as any other output does.
        std::ostringstream help;
        const int status = program.exit(request, help);
        print(help.str());
        return status;
    } catch (const CLI::ParseError& error) {
        throw UsageError(inOwnWords(error, program, afterOptions(argumentCount, arguments)));
    }
    // Reached with an empty command line, which the parser accepts.
    if (program.get_subcommands().empty())
        throw UsageError(fmt::format("a command is needed: {}", commandList));

    // open is dispatched before DISPLAY is removed, since its editor needs the display.
    if (openCommand->parsed()) {
        open(session, openOptions);
        return EXIT_SUCCESS;
    }

    // The other commands show nothing, so a display that cannot be reached must not stop them.
    unsetenv("DISPLAY");
    // params is what remains, so a new command needs a branch of its own before the last else.
    if (renderCommand->parsed())
        render(session, renderOptions);
    else if (presetsCommand->parsed())
        listPresets();
    else
        listParameters(session);
    return EXIT_SUCCESS;
}

/// The one place where a failure becomes a line and an exit status.
int report(const std::string& text, int status)
{
    // A usage error reads, for example, "tessaro-host: a command is needed: open, render, params
    // or presets; see --help".
    std::fprintf(stderr, "tessaro-host: %s%s\n", text.c_str(), status == usageError ? "; see --help" : "");
    return status;
}

} // namespace

} // namespace host::cli

int main(int argc, char** argv)
{
    using namespace host::cli;
    // The handler for std::exception stays last, as it would otherwise take exceptions derived
    // from it that have a status of their own.
    try {
        return run(argc, argv);
    } catch (const ReaderGone&) {
        return EXIT_SUCCESS;
    } catch (const UsageError& error) {
        return report(error.what(), usageError);
    } catch (const std::exception& error) {
        return report(error.what(), failure);
    }
}
