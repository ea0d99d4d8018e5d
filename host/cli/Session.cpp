#include "Session.h"

#include <host/Error.h>

#include <cstdio>
#include <cstring>

namespace host::cli {

namespace {

State readStateFile(const std::string& name)
{
    constexpr std::size_t pieceSize = 1U << 16U;
    constexpr std::size_t largestState = 1U << 26U;

    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(name.c_str(), "rb"), std::fclose);
    State state;
    while (file && std::feof(file.get()) == 0 && std::ferror(file.get()) == 0) {
        const std::size_t size = state.size();
        if (size >= largestState)
            throw Error(name + " is too large to be a state file");
        state.resize(size + pieceSize);
        state.resize(size + std::fread(&state[size], 1, pieceSize, file.get()));
    }
    if (!file || std::ferror(file.get()) != 0)
        throw Error("cannot read " + name + ": " + std::strerror(errno));
    return state;
}

/// It is opened first, so that a long render does not end with a file that cannot be written.
std::optional<PendingFile> openIfNamed(const std::optional<std::string>& name)
{
    if (!name)
        return std::nullopt;
    return std::optional<PendingFile>(std::in_place, *name);
}

} // namespace

Session::Session(const SessionOptions& options, const InstanceOptions& format)
    : savedState(openIfNamed(options.saveStateFile)),
      insert(module.effect(), format),
      player(insert, options.blockFrames)
{
    // Synced times are read against the tempo, so it goes first.
    insert.transport().setTempo(options.tempo);
    player.deliver();

    if (options.stateFile && insert.loadState(readStateFile(*options.stateFile)) != AAX_Result::Success)
        throw Error("the plug-in refused " + *options.stateFile + ": it is damaged or not one of its state files");
    for (const Setting& setting : options.settings)
        player.set(setting.parameter, setting.value);
    player.settle();
}

void Session::saveState()
{
    if (savedState) {
        savedState->write(insert.saveState());
        savedState->commit();
    }
}

} // namespace host::cli
