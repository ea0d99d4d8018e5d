#include <product/FXFDelayZRAU.h>

#include "ParameterTable.h"

#include <ab/ParameterInfo.h>
#include <fxf/component/MutedHostReport.h>

#include <algorithm>

namespace KV::FXFDELAYZR::COMP {
namespace {

using FXF::COMP::ParameterBase;
using KV::DSP::Index;

constexpr unsigned continuousSteps = 127;

constexpr std::string_view delayTimeIds[] = {"D12", "D13", "D14"};
constexpr std::string_view modulationRateIds[] = {"R45", "R51", "R57", "R90"};
/// The sync switches and the time modes, which change the texts of the rates and the delay times.
constexpr std::string_view unitSwitchIds[] = {"S46", "S52", "S58", "S95", "T15", "T16", "T17"};

/// The engine could run these effects inside the feedback loop too; the product has no switch for that.
constexpr Index alwaysOutsideLoop[] = {Index::ChorusInLoop, Index::FlangerInLoop, Index::PhaserInLoop,
                                       Index::MicroPitcherInLoop};

bool isAmong(std::string_view id, std::span<const std::string_view> ids)
{
    return std::ranges::find(ids, id) != ids.end();
}

template <typename T>
T valueOf(const ParameterBase& parameter)
{
    T value{};
    parameter.getValue(value);
    return value;
}

} // namespace

void FXFDelayZRAU::process(unsigned frames, float* const* channels)
{
    if (!isBypassed() && !isProcessingStopped())
        getEffect().process(channels, channels, static_cast<int>(frames));
}

void FXFDelayZRAU::processControl()
{
    if (!isProcessingStopped())
        getEffect().processControl();
}

void FXFDelayZRAU::onParameterChanged(ParameterBase& parameter)
{
    const std::string_view id = parameter.id;
    if (id == "D11")
        followMode(singleDualMode, parameter, lineModeCount);
    else if (id == "M67")
        followMode(delayMode, parameter, delayModeCount);
    else if (id == "M42")
        followMode(modulationMode, parameter, modulationModeCount);
    else if (id == "P9")
        followPingPong(parameter);
    else if (isAmong(id, unitSwitchIds))
        notifyHostParametersChanged();
    else if (isAmong(id, delayTimeIds))
        parameter.refreshValue(); // The engine shortens a note that does not fit into its lines.
}

/// Goes round again if another thread changed the parameter meanwhile, so that an older mode cannot be stored last.
template <typename Mode>
void FXFDelayZRAU::followMode(std::atomic<Mode>& mode, const ParameterBase& parameter, unsigned count)
{
    const auto chosen = [&] { return static_cast<Mode>(choiceIndex(valueOf<float>(parameter), count)); };
    for (Mode next = chosen(); mode != next; next = chosen()) {
        mode = next;
        remapHostParameters();
    }
}

void FXFDelayZRAU::followPingPong(const ParameterBase& parameter)
{
    for (bool on = valueOf<bool>(parameter); pingPongOn != on; on = valueOf<bool>(parameter)) {
        pingPongOn = on;
        if (singleDualMode == LineMode::Single)
            remapHostParameters();
    }
}

void FXFDelayZRAU::createParameters()
{
    const auto rows = parameterTable();
    for (const ParameterRow& row : rows)
        createParameter(row);
    remapHostParameters();
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (rows[i].initial)
            getParameters()[i]->setDefaultValue(*rows[i].initial);
    for (const Index index : alwaysOutsideLoop)
        getEffect().getCore().setParameter(index, 0.0f);
}

void FXFDelayZRAU::createParameter(const ParameterRow& row)
{
    ParameterBase* parameter = nullptr;
    if (const auto* makeAdaptor = std::get_if<AdaptorFactory<float>>(&row.binding))
        parameter = &addFloatParameter((*makeAdaptor)(), row.name, row.id, row.text);
    else
        parameter = &addBoolParameter(std::get<AdaptorFactory<bool>>(row.binding)(), row.name, row.id, row.text);

    parameter->reportSteps = true;
    parameter->continuous = row.kind.steps == 0;
    parameter->numSteps = parameter->continuous ? continuousSteps : row.kind.steps;
    parameter->setToggle(row.kind.isToggle);
    parameter->setPersistent(row.kind.isPersistent);
    parameter->setPresetRestorable(row.kind.isPresetRestorable);
}

/// The two link switches share one link, so the default of the second has just opened what the first had closed.
void FXFDelayZRAU::applyDefaultValues()
{
    ComponentAudio::applyDefaultValues();
    findParameter("A61")->applyDefaultValue();
    ParameterBase& secondSwitch = *findParameter("B62");
    const FXF::COMP::MutedHostReport muted(secondSwitch);
    secondSwitch.refreshValue();
}

/// The flags are set here, from one reading of the modes, because no other thread can be here at the same time.
void FXFDelayZRAU::mapHostParameters()
{
    const Modes modes{singleDualMode, delayMode, modulationMode, pingPongOn};
    const auto rows = parameterTable();
    for (std::size_t i = 0; i < rows.size(); ++i)
        getParameters()[i]->setHostExposed(rows[i].exposed.holdsIn(modes));
    ComponentAudio::mapHostParameters();
}

void FXFDelayZRAU::describeParameter(const ParameterBase& parameter, AB::ParameterInfo& info) const
{
    ComponentAudio::describeParameter(parameter, info);
    info.isFloat = parameter.isFloat();
}

bool FXFDelayZRAU::isValueLocked(std::string_view id, FXF::ChunkType type) const
{
    if (type != FXF::ChunkType::Preset || id != "M5")
        return false;
    const ParameterBase* mixLock = findParameter("M6");
    return mixLock && valueOf<bool>(*mixLock);
}

/// Which notes are possible depends on the tempo, and the tempo settings come last.
bool FXFDelayZRAU::dependsOnLaterValues(const ParameterBase& parameter) const
{
    return isAmong(parameter.id, delayTimeIds) || isAmong(parameter.id, modulationRateIds);
}

} // namespace KV::FXFDELAYZR::COMP
