#pragma once

#include <atomic>
#include <condition_variable>
#include <functional>
#include <future>
#include <thread>

namespace host {

/// The thread on which blocks are rendered. One other thread gives it its work.
class AudioThread {
public:
    AudioThread();
    ~AudioThread();

    /// Runs `job` there and waits for it. What it throws is thrown here.
    void run(std::function<void()> job) { submit(std::move(job)).get(); }

    /// Runs `step` there over and over, at least once, until `stop`. Nothing else may be given meanwhile.
    void start(std::function<void()> step);

    /// Waits for the step that is under way, and throws what a step threw.
    void stop();

private:
    std::future<void> submit(std::function<void()> job);
    void serve(const std::stop_token& quit);

    std::mutex mutex;
    std::condition_variable_any jobArrived;
    std::packaged_task<void()> nextJob;
    std::atomic<bool> repeating = false;
    std::future<void> repetition;
    std::jthread thread;
};

} // namespace host
