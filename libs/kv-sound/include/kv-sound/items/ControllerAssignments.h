#pragma once

#include <kv-sound/ControllerAssignmentData.h>
#include <kv-sound/ItemClass.h>

namespace KV::SOUND {

/// Holds a preset's controller assignments. One thread at a time.
class ControllerAssignments : public ItemClass<ControllerAssignments, Item, ItemType::controllerAssignments> {
public:
    static constexpr std::string_view className = "ControllerAssignments";

    void getProperties(PropertyList& list) const override;

    ControllerAssignmentData data;

private:
    friend ItemClass;

    Status writeFields(GP::Stream& stream, WriteContext& context);
    Status readFields(GP::Stream& stream, ReadContext& context, std::uint32_t version);
};

} // namespace KV::SOUND
