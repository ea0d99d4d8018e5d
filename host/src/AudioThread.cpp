/*
 * Hands jobs to one worker thread through a single slot under a mutex; a future carries the end or
 * the exception back. A repetition is one long job that loops until its flag is cleared.
 */
#include <host/AudioThread.h>

namespace host {

AudioThread::AudioThread() : thread([this](const std::stop_token& quit) { serve(quit); }) {}

AudioThread::~AudioThread()
{
    // Without this, a repetition would keep the join in the jthread's destructor waiting forever.
    repeating = false;
}

void AudioThread::start(std::function<void()> step)
{
    repeating = true;
    repetition = submit([this, step = std::move(step)] {
        do
            step();
        while (repeating);
    });
}

void AudioThread::stop()
{
    repeating = false;
    if (repetition.valid())
        repetition.get();
}

std::future<void> AudioThread::submit(std::function<void()> job)
{
    const std::lock_guard lock(mutex);
    nextJob = std::packaged_task<void()>(std::move(job));
    jobArrived.notify_one();
    // Still under the lock, because the worker moves the task out of the slot.
    return nextJob.get_future();
}

void AudioThread::serve(const std::stop_token& quit)
{
    std::unique_lock lock(mutex);
    while (jobArrived.wait(lock, quit, [this] { return nextJob.valid(); })) {
        std::packaged_task<void()> job = std::move(nextJob);
        lock.unlock();
        job();
        lock.lock();
    }
}

} // namespace host
