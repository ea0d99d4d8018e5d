#include "Commands.h"

#include "Interruption.h"
#include "ProgressLine.h"
#include "Quoting.h"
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

/// One pass through the source and the tail, cut where the automation changes a value.
class Render {
public:
    Render(Session& session, Source& source, SoundWriter& writer, const RenderOptions& options)
        : session(session),
          source(source),
          writer(writer),
          tailLeft(framesIn(options.tailSeconds)),
          points(options.automation.begin(), options.automation.end())
    {
        std::ranges::stable_sort(points, {}, &AutomationPoint::seconds);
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
            changed = applyDuePoints();
        } while (renderPiece(std::min<std::uint64_t>(wholeBlocks, framesToNextPoint())));

        // Changes at the very end have no block of the render left to carry them, and the saved state must hold them.
        if (changed)
            session.renderer().deliver();
    }

private:
    std::uint64_t framesIn(double seconds) const { return std::llround(seconds * source.sampleRate()); }

    std::uint64_t framesToNextPoint() const
    {
        return points.empty() ? UINT64_MAX : std::max(framesIn(points.front().seconds), position) - position;
    }

    /// True when any were due.
    bool applyDuePoints()
    {
        bool first = true;
        for (; framesToNextPoint() == 0; first = false) {
            const Setting& setting = points.front().setting;

            // A change made at this same moment takes a frame to arrive, and may bring the name or the texts that this
            // one is read against: "Delay Time=1/4" after "Time Mode=Straight".
            if (!first)
                renderPiece(1);
            session.instance().setParameter(setting.parameter, setting.normalizedIn(session.instance()));
            points.pop_front();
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
        writer.write(session.renderer().render(std::move(piece)));
        return true;
    }

    Session& session;
    Source& source;
    SoundWriter& writer;
    std::uint64_t tailLeft;
    std::deque<AutomationPoint> points;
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

    SoundWriter writer(output, format, source->sampleRate(), instance.type().outputChannels(), frames);
    Render(session, *source, writer, options).run(sessionOptions.blockFrames);
    writer.finish();
    session.saveState();
    output.commit();
}

} // namespace host::cli
