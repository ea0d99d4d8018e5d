#pragma once

#include <gp/Log.h>

/// The only logger of the process, on one channel, for as long as it lives.
struct CollectingLogger : KV::GP::Log::Logger {
    explicit CollectingLogger(const KV::GP::InternedName* channel) : Logger("collector")
    {
        KV::GP::Log::setLoggers({{channel, std::shared_ptr<Logger>(this, [](Logger*) {})}});
    }
    ~CollectingLogger() override { KV::GP::Log::setLoggers({}); }

    void deliverRecord(const KV::GP::Log::Record& record) override { messages.emplace_back(record.message); }

    std::vector<std::string> messages;
};
