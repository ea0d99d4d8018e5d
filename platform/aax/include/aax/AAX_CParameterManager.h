#pragma once

#include <aax/AAX_IParameter.h>

#include <vector>

/// Owns an instance's parameters in the order in which the host lists them. Filled on the main thread before the host
/// sees it; from then on any thread may look things up.
class AAX_CParameterManager {
public:
    /// Applies to the parameters that are there and to those that follow.
    void SetAutomationDelegate(AAX_IAutomationDelegate* delegate);

    /// Throws `std::invalid_argument` for an identifier that is taken.
    void AddParameter(std::unique_ptr<AAX_IParameter> parameter);

    std::size_t NumParameters() const noexcept { return parameters.size(); }

    /// These answer null, or nothing, for what is not there.
    AAX_IParameter* GetParameter(std::size_t position) const noexcept;
    AAX_IParameter* FindParameter(std::string_view id) const noexcept;
    std::optional<std::size_t> GetPosition(std::string_view id) const noexcept;

private:
    AAX_IAutomationDelegate* automation = nullptr;
    std::vector<std::unique_ptr<AAX_IParameter>> parameters;
    std::map<std::string, std::size_t, std::less<>> positions;
};
