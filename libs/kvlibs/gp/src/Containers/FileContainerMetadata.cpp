#include <gp/FileContainerMetadata.h>

#include "ContainerFormat.h"

#include <gp/TextConversion.h>

#include <boost/endian/conversion.hpp>

#include <algorithm>

namespace KV::GP {

namespace {

using boost::endian::load_little_u32;
using boost::endian::store_little_u32;

constexpr std::string_view marker = R"(/\ KV FC MTD  /\)";
constexpr std::size_t descriptionAt = 66;
constexpr std::size_t descriptionUnits = 33;
constexpr std::size_t typeAt = 132;
constexpr std::size_t valueAt = 136;
constexpr std::size_t partCountAt = 144;
constexpr std::size_t payloadSizeAt = 148;

} // namespace

FileContainerMetadata FileContainerMetadata::partInformation(std::uint32_t value, std::uint32_t partCount)
{
    FileContainerMetadata block;
    std::copy(marker.begin(), marker.end(), block.bytes.begin());
    store_little_u32(&block.bytes[typeAt], static_cast<std::uint32_t>(Type::PartInformation));
    store_little_u32(&block.bytes[valueAt], value);
    store_little_u32(&block.bytes[partCountAt], partCount);
    return block;
}

bool FileContainerMetadata::hasMarker() const
{
    return std::equal(marker.begin(), marker.end(), bytes.begin());
}

FileContainerMetadata::Type FileContainerMetadata::getType() const
{
    return static_cast<Type>(load_little_u32(&bytes[typeAt]));
}

std::uint32_t FileContainerMetadata::getPayloadSize() const
{
    return load_little_u32(&bytes[payloadSizeAt]);
}

std::uint32_t FileContainerMetadata::getPartInformationValue() const
{
    return load_little_u32(&bytes[valueAt]);
}

std::uint32_t FileContainerMetadata::getPartCount() const
{
    return load_little_u32(&bytes[partCountAt]);
}

std::string FileContainerMetadata::getDescription() const
{
    return wstringToUTF8(container::textIn({&bytes[descriptionAt], descriptionUnits * sizeof(char16_t)}));
}

void FileContainerMetadata::setDescription(const std::string& text)
{
    std::u16string units = makeWideString(text);
    units.resize(descriptionUnits);
    for (std::size_t index = 0; index < units.size(); ++index)
        boost::endian::store_little_u16(&bytes[descriptionAt + index * sizeof(char16_t)], units[index]);
}

} // namespace KV::GP
