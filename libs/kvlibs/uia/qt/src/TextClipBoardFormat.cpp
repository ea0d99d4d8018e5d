/*
 * Keeps text as UTF-16 and converts it to UTF-8 for callers, to null-terminated units for raw data
 * and to a QString for mime data.
 */
#include <uia/TextClipBoardFormat.h>

#include "LockedBlock.h"

#include <gp/TextConversion.h>

#include <cstring>

namespace KV::UIA {

void TextClipBoardFormat::setText(const std::string& utf8)
{
    text = GP::utf8ToWide(utf8);
}

std::string TextClipBoardFormat::getText() const
{
    return GP::wstringToUTF8(text);
}

bool TextClipBoardFormat::setRawData(const void* data, std::size_t size)
{
    const auto units = unitsIn<char16_t>({static_cast<const std::byte*>(data), size});
    // A block may be larger than its text, so the first null ends it: a, b, 0, x gives "ab".
    // Without a null all the units are kept.
    text = units.substr(0, units.find(u'\0'));
    return true;
}

void TextClipBoardFormat::copyRawData(void* destination) const
{
    // The source holds one unit more than the text's length, the null, so the size may count that
    // terminator but nothing beyond it.
    std::memcpy(destination, text.c_str(), getRawDataSize());
}

void TextClipBoardFormat::readFromMimeData(const QMimeData* mime)
{
    // Going through a C string cuts the text at its first null, as raw data is cut.
    setText(GP::utf16ToUTF8(mime->text().toStdU16String().c_str()));
}

std::unique_ptr<QMimeData> TextClipBoardFormat::writeToMimeData() const
{
    auto mime = std::make_unique<QMimeData>();
    mime->setText(QString::fromStdString(getText()));
    return mime;
}

} // namespace KV::UIA
