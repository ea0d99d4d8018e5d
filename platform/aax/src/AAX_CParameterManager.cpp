/*
 * Owns the parameters in the order they were added and finds them by position or by identifier.
 * The map of positions mirrors the list, so an entry in one needs its counterpart in the other.
 */
#include <aax/AAX_CParameterManager.h>

#include <stdexcept>

void AAX_CParameterManager::SetAutomationDelegate(AAX_IAutomationDelegate* delegate)
{
    automation = delegate;
    for (const auto& parameter : parameters)
        parameter->SetAutomationDelegate(delegate);
}

void AAX_CParameterManager::AddParameter(std::unique_ptr<AAX_IParameter> parameter)
{
    // The size before the insertion is the new parameter's position: the third one gets 2. A
    // duplicate identifier throws before the list is touched.
    if (!positions.emplace(parameter->Identifier(), parameters.size()).second)
        throw std::invalid_argument("two parameters are called " + parameter->Identifier());
    // A parameter added late still gets the current delegate, which may be null.
    parameters.emplace_back(std::move(parameter))->SetAutomationDelegate(automation);
}

AAX_IParameter* AAX_CParameterManager::GetParameter(std::size_t position) const noexcept
{
    return position < parameters.size() ? parameters[position].get() : nullptr;
}

AAX_IParameter* AAX_CParameterManager::FindParameter(std::string_view id) const noexcept
{
    const std::optional<std::size_t> position = GetPosition(id);
    return position ? GetParameter(*position) : nullptr;
}

std::optional<std::size_t> AAX_CParameterManager::GetPosition(std::string_view id) const noexcept
{
    const auto found = positions.find(id);
    return found != positions.end() ? std::optional(found->second) : std::nullopt;
}
