#pragma once

#include <fxf/component/ParameterBase.h>

namespace KV::FXF::COMP {

/// Keeps a parameter's changes from the host for as long as it lives. Not for the audio thread.
class MutedHostReport {
public:
    explicit MutedHostReport(ParameterBase& parameter) noexcept : parameter(parameter) { ++parameter.muteHostReport; }
    ~MutedHostReport() { --parameter.muteHostReport; }
    MutedHostReport(const MutedHostReport&) = delete;
    MutedHostReport& operator=(const MutedHostReport&) = delete;

private:
    ParameterBase& parameter;
};

} // namespace KV::FXF::COMP
