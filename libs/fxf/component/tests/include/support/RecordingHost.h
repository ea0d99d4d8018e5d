/*
 * Stands in for a host in tests: calls are stored in lists or counted, and nothing is passed on. A
 * test acts on a component, reads the public records and may call `forget` to start afresh.
 */
#pragma once

#include <fxf/component/IHost.h>

#include <atomic>
#include <string>
#include <vector>

namespace support {

/// A host that notes what it is told. Only the two atomic counters may be reached from more than one thread.
struct RecordingHost final : KV::FXF::COMP::IHost {
    struct Message {
        int number;
        std::vector<std::byte> data;
    };

    // Begins and ends go into one list, so a test can check their order, as in "begin 3", "end 3".
    void beginParameterEdit(int slot) override { gestures.push_back("begin " + std::to_string(slot)); }
    void endParameterEdit(int slot) override { gestures.push_back("end " + std::to_string(slot)); }
    void automateParameter(int slot, float normalized) override { edits.emplace_back(slot, normalized); }
    void parametersChanged(int, int) override { ++slotRefreshes; }
    void refreshParameterValues() override { ++valueRefreshes; }

    bool sendHostMessage(int message, std::span<const std::byte> data) override
    {
        // The span is only a view, so its bytes are copied to outlast the call.
        messages.push_back({message, {data.begin(), data.end()}});
        return true;
    }

    std::recursive_mutex& getProcessingMutex() override
    {
        // This counts requests, not locks; locking is left to the caller.
        ++mutexRequests;
        return processingMutex;
    }

    void forget()
    {
        gestures.clear();
        edits.clear();
        messages.clear();
        slotRefreshes = 0;
        valueRefreshes = 0;
        mutexRequests = 0;
    }

    std::vector<std::string> gestures;
    std::vector<std::pair<int, float>> edits;
    std::vector<Message> messages;
    int valueRefreshes = 0;
    std::atomic<int> slotRefreshes = 0;
    std::atomic<int> mutexRequests = 0;
    std::recursive_mutex processingMutex;
};

} // namespace support
