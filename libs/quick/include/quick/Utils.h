#pragma once

#include <QObject>

#include <cstdint>
#include <functional>

namespace kv::quick::support {

/// Text helpers for QML. GUI thread only.
class Utils : public QObject {
    Q_OBJECT

public:
    /// `nextSeed` is the process's seed counter, `KV::DSP::nextSeed`, which this library does not link.
    explicit Utils(std::function<std::uint32_t()> nextSeed, QObject* parent = nullptr);

    /// The segments of a list in a random order, each with its white space tidied, joined by `separator` and a blank.
    Q_INVOKABLE QString shuffleAndSanitizeSegments(const QString& listString, QChar separator) const;

private:
    std::function<std::uint32_t()> nextSeed;
};

} // namespace kv::quick::support
