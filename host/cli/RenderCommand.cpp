#include "Commands.h"

#include "Interruption.h"
#include "ProgressLine.h"
#include "Quoting.h"
#include "Rehearsal.h"
#include "SoundWriter.h"
#include "Source.h"
#include "UsageError.h"

#include <host/Error.h>

#include <fmt/core.h>

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>

namespace host::cli {

namespace {

/// About how much is read, rendered and written at a time.
constexpr std::size_t pieceFrames = 1U << 15U;

/// A change of the automation as the plug-in takes it: at a frame of the input, by the parameter's id.
struct Change {
    std::uint64_t frame = 0;
    std::string parameter;
    double normalized = 0.0;
};

/// Reads the changes in their order, each against what the plug-in shows once those before it have arrived: "Ph Depth"
/// after "Modulation Mode=Phaser", "Delay Time=1/4" after "Time Mode=Straight". It does so on an instance of its own
/// that starts from the session's state, so that whatever is refused is refused before anything plays.
std::deque<Change> readChanges(Session& session, std::vector<AutomationPoint> points)
{
    if (points.empty())
        return {};
    std::ranges::stable_sort(points, {}, &AutomationPoint::seconds);
    Rehearsal rehearsal(session.instance());
    const double sampleRate = session.instance().sampleRate();

    std::deque<Change> changes;
    for (const AutomationPoint& point : points) {
        ParameterValue value = rehearsal.take(point.setting);
        changes.push_back({static_cast<std::uint64_t>(std::llround(point.seconds * sampleRate)), std::move(value.id),
                           value.normalized});
    }
    return changes;
}

/// Without its first frames.
Audio withoutStart(const Audio& audio, std::size_t frames)
{
    Audio rest(audio.channelCount(), audio.frameCount() - frames);
    for (std::size_t channel = 0; channel < audio.channelCount(); ++channel)
        std::ranges::copy(audio[channel].subspan(frames), rest[channel].begin());
    return rest;
}

/// One pass through the source and the tail, cut where the automation changes a value. As an offline bounce does, it
/// plays the plug-in's latency in frames beyond the end, and drops as many from the start of what comes out.
class Render {
public:
    Render(Session& session, Source& source, SoundWriter& writer, std::uint64_t tailFrames, std::uint64_t latency,
           std::deque<Change> changes)
        : session(session),
          source(source),
          writer(writer),
          tailLeft(tailFrames + latency),
          latencyLeft(latency),
          changes(std::move(changes))
    {
    }

    void run(std::size_t blockFrames)
    {
        const double rate = source.sampleRate();
        const double totalSeconds = static_cast<double>(source.frameCount() + tailLeft) / rate;
        const std::size_t wholeBlocks = (pieceFrames + blockFrames - 1) / blockFrames * blockFrames;
        ProgressLine progress;
        bool changed = false;
        do {
            if (wasInterrupted())
                throw Error("interrupted");
            progress.show(static_cast<double>(position) / rate, totalSeconds);
            changed = applyDueChanges();
        } while (renderPiece(std::min<std::uint64_t>(wholeBlocks, framesToNextChange())));

        // Changes at the very end have no block of the render left to carry them, and the saved state must hold them.
        if (changed)
            session.renderer().deliver();
    }

private:
    std::uint64_t framesToNextChange() const
    {
        return changes.empty() ? UINT64_MAX : std::max(changes.front().frame, position) - position;
    }

    /// True when any were due.
    bool applyDueChanges()
    {
        bool first = true;
        for (; framesToNextChange() == 0; first = false) {
            // A change made at this same moment takes a frame to arrive, and arrives before the next one as it did when
            // they were read.
            if (!first && !renderPiece(1))
                session.renderer().deliver();
            session.instance().setParameter(changes.front().parameter, changes.front().normalized);
            changes.pop_front();
        }
        return !first;
    }

    /// False when nothing was left.
    bool renderPiece(std::size_t frames)
    {
        Audio piece = source.read(frames);
        const std::uint64_t silence = std::min<std::uint64_t>(frames - piece.frameCount(), tailLeft);
        tailLeft -= silence;
        piece.resize(piece.frameCount() + silence);
        if (piece.frameCount() == 0)
            return false;

        position += piece.frameCount();
        const Audio output = session.renderer().render(std::move(piece));
        const std::size_t late = std::min<std::uint64_t>(latencyLeft, output.frameCount());
        latencyLeft -= late;
        if (late < output.frameCount())
            writer.write(late == 0 ? output : withoutStart(output, late));
        return true;
    }

    Session& session;
    Source& source;
    SoundWriter& writer;
    std::uint64_t tailLeft;
    std::uint64_t latencyLeft;
    std::deque<Change> changes;
    std::uint64_t position = 0;
};

InstanceOptions formatFor(const Source& source, bool mono)
{
    const bool monoSource = source.channelCount() == 1;
    return {.input = monoSource ? AAX_StemFormat::Mono : AAX_StemFormat::Stereo,
            .output = monoSource && mono ? AAX_StemFormat::Mono : AAX_StemFormat::Stereo,
            .sampleRate = static_cast<float>(source.sampleRate())};
}

/// Mistakes that would otherwise show only when the render is done, or spoil a file.
void checkFiles(const SessionOptions& sessionOptions, const RenderOptions& options)
{
    if (options.input != Source::phraseName && isSameFile(options.output, options.input))
        throw UsageError(
            fmt::format("OUT, {}, is IN: the render would overwrite what it plays", shown(options.output)));
    if (sessionOptions.saveStateFile && isSameFile(options.output, *sessionOptions.saveStateFile))
        throw UsageError(fmt::format("OUT, {}, is also the --save-state file", shown(options.output)));
    if (sessionOptions.stateFile && isSameFile(options.output, *sessionOptions.stateFile))
        throw UsageError(fmt::format("OUT, {}, is the --state file: the render would overwrite the state it loads",
                                     shown(options.output)));
    checkSavedState(sessionOptions, options.input);
}

void checkAutomationTimes(const RenderOptions& options, const Source& source)
{
    const double rate = source.sampleRate();
    const double endSeconds = static_cast<double>(source.frameCount()) / rate + options.tailSeconds;
    for (const AutomationPoint& point : options.automation) {
        if (point.seconds > endSeconds)
            throw UsageError(fmt::format("--at {}: the render ends at {:.3f} seconds", point.seconds, endSeconds));
    }
}

} // namespace

void render(const SessionOptions& sessionOptions, const RenderOptions& options)
{
    const OutputFormat& format = outputFormatOf(options.output);
    checkFiles(sessionOptions, options);
    const std::unique_ptr<Source> source = Source::open(options.input);
    checkAutomationTimes(options, *source);
    const std::uint64_t frames = source->frameCount() + std::llround(options.tailSeconds * source->sampleRate());
    // Not every format can hold no sound at all.
    if (frames == 0)
        throw Error(fmt::format("{} holds no sound and the tail is 0: there is nothing to write to {}",
                                shown(options.input), shown(options.output)));
    PendingFile output(options.output);
    checkCanHold(output, format);
    Session session(sessionOptions, formatFor(*source, options.mono));

    Instance& instance = session.instance();
    instance.setOffline(true);
    if (options.bypass)
        instance.setBypass(true);
    instance.transport().setPlaying(true);

    std::deque<Change> changes = readChanges(session, options.automation);

    // Bypassed or not, the plug-in's output is as late as the latency that it reports.
    const std::uint64_t latency = std::max(instance.latency(), 0);
    SoundWriter writer(output, format, source->sampleRate(), instance.type().outputChannels(), frames);
    Render(session, *source, writer, frames - source->frameCount(), latency, std::move(changes))
        .run(sessionOptions.blockFrames);
    writer.finish();
    session.saveState();
    output.commit();
}

} // namespace host::cli
