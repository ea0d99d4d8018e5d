#pragma once

#include <QString>

#include <cstdint>
#include <optional>

namespace KV::UIA {

/// The name under which data is offered. Each kind of data has one for OLE drags and one for Qt drags. GUI thread only.
class ClipBoardFormatHandle {
public:
    enum class Kind { Text, FileList, Internal };

    /// The handle for the road that the user's input is taking now. The internal ones are unique to this process.
    static const ClipBoardFormatHandle& current(Kind kind);

    /// An OLE format.
    explicit ClipBoardFormatHandle(const char* formatName);

    /// A Qt format.
    static ClipBoardFormatHandle ofMimeType(const QString& mimeType) { return {mimeType, std::nullopt}; }

    const QString& name() const { return text; }

    /// None for a Qt format.
    std::optional<std::uint16_t> formatId() const { return id; }

    /// By name, or else by identifier.
    bool operator==(const ClipBoardFormatHandle& other) const;

private:
    ClipBoardFormatHandle(QString text, std::optional<std::uint16_t> id) : text(std::move(text)), id(id) {}

    QString text;
    std::optional<std::uint16_t> id;
};

} // namespace KV::UIA
