/*
 * Looks an accelerator up exactly as given, then with the bits outside 0xFF01FFFF cleared; 0 means
 * no command was found.
 */
#include <uia/AcceleratorManagerImplMap.h>

namespace KV::UIA {

std::int32_t AcceleratorManagerImplMap::findCommand(std::uint32_t accelerator) const
{
    constexpr std::uint32_t keyAndModifiers = 0xFF01FFFF;
    for (const std::uint32_t code : {accelerator, accelerator & keyAndModifiers}) {
        if (const auto found = commands.find(code); found != commands.end())
            return found->second;
    }
    return 0;
}

} // namespace KV::UIA
