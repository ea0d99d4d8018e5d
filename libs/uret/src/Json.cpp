#include "Json.h"

#include <uret/Vocabulary.h>

#include <gp/FileStorage.h>
#include <gp/ReplaceFile.h>
#include <gp/TextConversion.h>

#include <boost/filesystem/operations.hpp>

#include <cmath>

namespace kv::uret {

namespace {

struct JsonMaker : boost::static_visitor<Json> {
    Json operator()(boost::blank) const { return Json::null(); }
    Json operator()(std::int64_t number) const { return Json::number(number); }
    Json operator()(std::uint64_t number) const { return Json::number(number); }
    Json operator()(double number) const { return std::isfinite(number) ? Json::number(number) : Json::null(); }

    // One ill-formed text, such as a device's name, would make the service refuse the whole batch.
    Json operator()(const std::string& text) const { return Json::string(KV::GP::sanitizeUTF8(text)); }

    Json operator()(const PropertyList& list) const
    {
        std::vector<Json> elements;
        elements.reserve(list.size());
        for (const PropertyValue& element : list)
            elements.push_back(toJson(element));
        return Json::array(std::move(elements));
    }

    Json operator()(const PropertyMap& map) const
    {
        Json object = Json::object();
        for (const auto& [name, value] : map)
            object[name] = toJson(value);
        return object;
    }
};

} // namespace

Json toJson(const PropertyValue& value)
{
    return boost::apply_visitor(JsonMaker(), value);
}

bool isEvent(const Json& value)
{
    return value.has_string_field(key::event) && !value.at(key::event).as_string().empty() &&
           value.has_object_field(key::properties);
}

bool setEventProperty(Json& event, const std::string& name, const PropertyValue& value)
{
    if (!isEvent(event))
        return false;
    event[key::properties][name] = toJson(value);
    return true;
}

void removeEventProperty(Json& event, const std::string& name)
{
    while (isEvent(event) && event.at(key::properties).has_field(name))
        event[key::properties].erase(name);
}

bool getEventProperty(const Json& event, const std::string& name, Json& out)
{
    if (!isEvent(event) || !event.at(key::properties).has_field(name))
        return false;
    out = event.at(key::properties).at(name);
    return true;
}

std::int32_t readSessionId(const Json& event, const std::string& propertyName)
{
    Json value;
    if (!getEventProperty(event, propertyName, value) || !value.is_number())
        return 0;
    const web::json::number& number = value.as_number();
    if (number.is_integral())
        return static_cast<std::int32_t>(number.to_int64());
    const double real = number.to_double();
    return std::abs(real) < 0x1p63 ? static_cast<std::int32_t>(static_cast<std::int64_t>(real)) : 0;
}

std::string readWholeFile(const boost::filesystem::path& file)
{
    KV::GP::FileStorage storage;
    boost::system::error_code error;
    if (!is_regular_file(file, error) || !storage.open(file, KV::GP::StorageMode::Read))
        return {};
    std::string text(storage.getSize(), '\0');
    text.resize(storage.read(text.data(), text.size()));
    return text;
}

Json readJsonFile(const boost::filesystem::path& file)
{
    if (!exists(file))
        throw std::runtime_error("file: " + file.string() + " does not exist.");
    std::error_code error;
    Json value = Json::parse(readWholeFile(file), error);
    if (error)
        throw std::runtime_error("stream: contains invalid data.");
    return value;
}

void writeJsonFile(const boost::filesystem::path& file, const Json& value)
{
    if (!file.has_filename() || !file.has_parent_path())
        throw std::runtime_error(file.string() + " is not a valid filename.");
    const std::string text = value.serialize();
    KV::GP::replaceFile(file, {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()});
}

} // namespace kv::uret
