#include <uia/InputRoute.h>

namespace KV::UIA::InputRoute {
namespace {

bool deliveredToQt = false;

} // namespace

void markDeliveredToQt()
{
    deliveredToQt = true;
}

void reset()
{
    deliveredToQt = false;
}

bool wasDeliveredToQt()
{
    return deliveredToQt;
}

} // namespace KV::UIA::InputRoute
