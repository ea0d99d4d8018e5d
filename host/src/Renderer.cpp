/*
 * Renders audio through an Instance in blocks of limited size, with the processing on its own
 * thread and the idle work and messages on the caller's. Parameter changes are followed by a short
 * silent render, since packets are picked up only when a block starts.
 */
#include <host/Renderer.h>

#include <algorithm>
#include <cmath>

namespace host {

namespace {

constexpr std::size_t deliveryFrames = 128;

void advance(std::vector<float*>& channels, std::size_t frames)
{
    for (float*& channel : channels)
        channel += frames;
}

} // namespace

Renderer::Renderer(Instance& instance, std::size_t blockFrames) : instance(instance), blockFrames(blockFrames) {}

Audio Renderer::render(Audio input)
{
    Audio output(instance.type().outputChannels(), input.frameCount());
    // These pointer lists are moved forward block by block; the Audio objects keep their own
    // start.
    std::vector<float*> inputs = input.pointers();
    std::vector<float*> outputs = output.pointers();
    thread.run([&] {
        for (std::size_t left = output.frameCount(); left > 0;) {
            // 1000 frames in blocks of 256 become three full blocks and one of 232. blockFrames
            // must be above 0, or left would not shrink.
            const std::size_t frames = std::min(left, blockFrames);
            instance.process(inputs.data(), outputs.data(), static_cast<std::int32_t>(frames));
            advance(inputs, frames);
            advance(outputs, frames);
            left -= frames;
        }
    });
    // Comes after the audio, so the plug-in can react on this thread to what it has just
    // processed.
    instance.idle();
    dispatchPendingMessages();
    return output;
}

Audio Renderer::renderSilence(double seconds)
{
    return render(silence(std::llround(seconds * instance.sampleRate())));
}

// The output is discarded, but the block is a real one: a playing transport moves on by its 128
// frames.
void Renderer::deliver()
{
    render(silence(deliveryFrames));
}

void Renderer::set(std::string_view idOrName, double normalized)
{
    instance.setParameter(idOrName, normalized);
    deliver();
}

} // namespace host
