/*
 * Splits a list, tidies the white space within each segment and returns the segments in shuffled
 * order.
 */
#include <quick/Utils.h>

#include <QStringList>

#include <algorithm>
#include <random>
#include <utility>

namespace kv::quick::support {
namespace {

/// Spreads consecutive counter values over all 32 bits.
constexpr std::uint32_t seedMultiplier = 0x9E353F7C;

} // namespace

Utils::Utils(std::function<std::uint32_t()> nextSeed, QObject* parent) : QObject(parent), nextSeed(std::move(nextSeed))
{
}

QString Utils::shuffleAndSanitizeSegments(const QString& listString, QChar separator) const
{
    QStringList segments = listString.split(separator, Qt::SkipEmptyParts);
    for (QString& segment : segments)
        segment = segment.simplified();
    // nextSeed is called once per shuffle, and the unsigned product wraps at 32 bits. The same
    // seed repeats the same order for an equally long list.
    std::shuffle(segments.begin(), segments.end(), std::mt19937(nextSeed() * seedMultiplier));
    // With a comma, "b  c,a" can come back as "a, b c".
    return segments.join(QString(separator) + ' ');
}

} // namespace kv::quick::support
