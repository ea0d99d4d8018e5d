#include <uia/ClipBoardFormatHandle.h>

#include <gp/Uuid.h>
#include <uia/InputRoute.h>
#include <windows/OleDragDrop.h>

namespace KV::UIA {
namespace {

constexpr char textName[] = "korvo.unicodetext";
constexpr char fileListName[] = "korvo.filelist";

std::uint16_t idOf(std::string_view name)
{
    if (name == textName)
        return CF_UNICODETEXT;
    return name == fileListName ? CF_HDROP : static_cast<std::uint16_t>(RegisterClipboardFormatA(name.data()));
}

std::string uniqueName(const char* prefix)
{
    return prefix + GP::uuidToString(GP::createRandomUuid());
}

} // namespace

const ClipBoardFormatHandle& ClipBoardFormatHandle::current(Kind kind)
{
    static const ClipBoardFormatHandle forOle[] = {ClipBoardFormatHandle(textName), ClipBoardFormatHandle(fileListName),
                                                   ClipBoardFormatHandle(uniqueName("korvo.").c_str())};
    static const ClipBoardFormatHandle forQt[] = {
        ofMimeType("text/plain"), ofMimeType("text/uri-list"),
        ofMimeType(QString::fromStdString(uniqueName("raw/x-kv-internal-clipboard-")))};
    return (InputRoute::wasDeliveredToQt() ? forQt : forOle)[static_cast<std::size_t>(kind)];
}

ClipBoardFormatHandle::ClipBoardFormatHandle(const char* formatName)
    : text(QString::fromUtf8(formatName)), id(idOf(formatName))
{
}

bool ClipBoardFormatHandle::operator==(const ClipBoardFormatHandle& other) const
{
    return (!text.isEmpty() && text == other.text) || (id && id == other.id);
}

} // namespace KV::UIA
