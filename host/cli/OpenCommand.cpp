/*
 * Loops a sound through the plug-in while its editor is shown. The whole sound is read before the
 * session is made, because its channel count and sample rate set the session up. The session
 * outlives the window and the playback, and its state is saved once both are gone. An error on the
 * way skips that save.
 */
#include "Commands.h"

#include "Interruption.h"
#include "Playback.h"
#include "Quoting.h"

#include <host/Display.h>
#include <host/Error.h>
#include <host/View.h>

#include <algorithm>
#include <cstdio>

namespace host::cli {

namespace {

/// The sound is kept in memory, so that the audio thread never waits for a disk.
Audio readWhole(Source& source, const std::string& name)
{
    constexpr std::size_t pieceFrames = 1U << 18U;
    // A sound of exactly this many frames still passes, which is about 46 minutes at 48 kHz.
    constexpr std::size_t mostFrames = 1U << 27U;

    Audio whole(source.channelCount(), 0);
    for (Audio piece = source.read(pieceFrames); piece.frameCount() > 0; piece = source.read(pieceFrames)) {
        const std::size_t start = whole.frameCount();
        if (start + piece.frameCount() > mostFrames)
            throw Error(shown(name) + " is too long to be looped");
        whole.resize(start + piece.frameCount());
        for (std::size_t channel = 0; channel < whole.channelCount(); ++channel)
            std::ranges::copy(piece[channel], whole[channel].subspan(start).begin());
    }
    if (whole.frameCount() == 0)
        throw Error(shown(name) + " holds no sound");
    return whole;
}

void playUntilClosed(Session& session, Audio sound, const OpenOptions& options)
{
    const View view(session.effect(), session.instance());
    session.instance().transport().setPlaying(true);
    // Declared after the view and so destroyed before it: the playback is gone by the time the
    // window goes.
    const Playback playback(session.instance(), std::move(sound));
    if (!playback.isAudible())
        std::fputs("tessaro-host: there is no audio output, so the sound plays unheard\n", stderr);

    auto limit = std::chrono::milliseconds::max();
    if (options.seconds)
        limit = std::chrono::round<std::chrono::milliseconds>(std::chrono::duration<double>(*options.seconds));
    runMessagesUntil([&view] { return view.isCloseRequested() || wasInterrupted(); }, limit);
}

} // namespace

void open(const SessionOptions& sessionOptions, const OpenOptions& options)
{
    checkSavedState(sessionOptions, options.input);
    requireDisplay();
    const std::unique_ptr<Source> source = Source::open(options.input);
    Audio sound = readWhole(*source, options.input);

    // One channel gives a mono input and any other count a stereo one; the output is stereo either
    // way.
    Session session(sessionOptions, {.input = sound.channelCount() == 1 ? AAX_StemFormat::Mono : AAX_StemFormat::Stereo,
                                     .output = AAX_StemFormat::Stereo,
                                     .sampleRate = static_cast<float>(source->sampleRate())});
    playUntilClosed(session, std::move(sound), options);

    // The last edit may have come after the last block.
    session.renderer().deliver();
    session.saveState();
}

} // namespace host::cli
