#include <uret/Event.h>

#include <uret/Vocabulary.h>

namespace kv::uret {

namespace {

template <typename Value>
auto& propertiesOf(Value& data)
{
    auto& members = boost::get<PropertyMap>(data);
    const auto properties = members.find(key::properties);
    if (properties == members.end())
        throw boost::bad_get();
    return boost::get<PropertyMap>(properties->second);
}

} // namespace

Event::Event(std::string name, bool mayBeCached)
    : data(PropertyMap{{key::event, std::move(name)}, {key::properties, PropertyMap{}}}), cacheable(mayBeCached)
{
}

bool hasProperty(const Event& event, const std::string& name)
{
    return propertiesOf(event.data).contains(name);
}

PropertyValue& eventProperty(Event& event, const std::string& name)
{
    return propertiesOf(event.data)[name];
}

Event makeApplicationStartEvent(bool previousRunAbnormal)
{
    Event event(event_name::applicationStart);
    eventProperty(event, property::abnormalTermination) = std::int64_t{previousRunAbnormal};
    return event;
}

Event makeApplicationEndEvent()
{
    return Event(event_name::applicationEnd);
}

} // namespace kv::uret
