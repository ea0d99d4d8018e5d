/*
 * Sends packets to the context fields of the process procedure, one route per packet, each with a
 * handler that fills it. SetDirty marks routes by id, and Dispatch posts the marked ones.
 */
#include <aax/AAX_CPacketDispatcher.h>

namespace {

struct ValueWriter {
    AAX_CPacket& packet;

    // A bool travels as a 32-bit 0 or 1; text writes nothing into the packet.
    void operator()(bool value) const { packet.Set<std::int32_t>(value ? 1 : 0); }
    void operator()(const std::string&) const {}
    void operator()(auto number) const { packet.Set(number); }
};

} // namespace

// Adds to the routes without a lock, so registration has to be over before other threads mark or
// dispatch.
void AAX_CPacketDispatcher::RegisterPacket(std::string id, AAX_FieldIndex port, Handler handler)
{
    Route& route = routes.emplace_back();
    route.id = std::move(id);
    route.port = port;
    route.handler = std::move(handler);
}

void AAX_CPacketDispatcher::RegisterSingleValuePacket(const std::string& id, AAX_FieldIndex port)
{
    // The parameter is looked up once, here: it must already be in the manager, and must live as
    // long as its route is dispatched.
    RegisterPacket(id, port, [parameter = parameters.FindParameter(id)](AAX_CPacket& packet) {
        if (const auto value = parameter != nullptr ? parameter->CloneValue() : std::nullopt)
            std::visit(ValueWriter{packet}, *value);
    });
}

void AAX_CPacketDispatcher::SetDirty(std::string_view id) noexcept
{
    for (Route& route : routes) {
        if (route.id == id)
            route.due = true;
    }
}

AAX_Result AAX_CPacketDispatcher::Dispatch(AAX_IController& controller)
{
    AAX_Result result = AAX_Result::Success;
    for (Route& route : routes) {
        // The mark is cleared before the value is read, so a change that arrives meanwhile marks
        // the route again for the next dispatch.
        if (!route.due.exchange(false))
            continue;

        // Reading the value and posting it are one step, or an older value could overtake a newer one.
        const std::lock_guard lock(dispatchMutex);
        AAX_CPacket packet;
        route.handler(packet);
        if (const AAX_Result posted = controller.PostPacket(route.port, packet.Bytes());
            posted != AAX_Result::Success) {
            // A refused packet stays due for the next call. The other routes still get their turn,
            // and the last refusal is the answer.
            route.due = true;
            result = posted;
        }
    }
    return result;
}
