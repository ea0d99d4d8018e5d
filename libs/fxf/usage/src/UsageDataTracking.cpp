/*
 * Attaches a product's facts to usage events and drives the uret tracker from start to stop.
 * initialize registers the properties, the event cache and the project before it starts the
 * tracker; shutdown sends the end event, stops the tracker and then forgets the audio figures.
 * Several properties are callbacks that read this file's globals when they are called, so the
 * audio setters and recordInstanceViewSize only update those globals.
 */
#include <fxf/usage/UsageDataTracking.h>

#include <ab/IInstrument.h>
#include <ab/OpenEditors.h>
#include <gp/KnownFolders.h>
#include <uia/ApplicationBase.h>
#include <uret/ApplicationProperties.h>
#include <uret/ServiceSettings.h>
#include <uret/Tracking.h>
#include <uret/Vocabulary.h>

#include <boost/filesystem/fstream.hpp>
#include <boost/filesystem/operations.hpp>

#include <atomic>

namespace KV::FXF::usage_data_tracking {

namespace {

namespace fs = boost::filesystem;
namespace uret = kv::uret;
namespace property = uret::property;

constexpr std::size_t cacheLimit = 1500;
constexpr std::chrono::seconds endEventTimeLimit{10};

/// A figure that the audio thread reports. Events carry it once it has been reported.
class AudioFigure {
public:
    // Relaxed order is enough because a figure stands alone: no other data is published through
    // it.
    void set(unsigned figure) noexcept { value.store(figure, std::memory_order_relaxed); }
    void forget() noexcept { value.store(notReported, std::memory_order_relaxed); }

    void addAsSuperProperty(const char* name) const
    {
        // The callback keeps a pointer to this object, which must therefore outlive the
        // registration; both instances are globals. An empty result leaves the property out of the
        // event.
        uret::addDynSuperPropertyValue(name, [this](void*) -> std::optional<uret::PropertyValue> {
            const std::uint64_t figure = value.load(std::memory_order_relaxed);
            if (figure == notReported)
                return std::nullopt;
            return uret::PropertyValue(figure);
        });
    }

private:
    // Wider than the argument of set(), so where unsigned has 32 bits no reported figure can equal
    // it, and a reported 0 still counts as reported.
    static constexpr std::uint64_t notReported = ~std::uint64_t{0};
    std::atomic<std::uint64_t> value{notReported};
};

AudioFigure sampleRate;
AudioFigure bufferSize;
std::vector<std::uint64_t> instanceViewSizes;
// Set once init has returned and cleared by the next shutdown, so a run sends at most one end
// event.
bool sendEndEvent = false;

void addSuperProperties(const uret::PropertyMap& properties)
{
    for (const auto& [name, value] : properties)
        uret::addSuperProperty(name, value);
}

void setHostProperties(const std::string& name, const std::string& version)
{
    if (name.empty() || name == uret::plug_in_type::standalone)
        return;
    uret::addSuperProperty(property::hostName, name);
    uret::addSuperProperty(property::hostVersion, version.empty() ? std::string("undefined") : version);
}

void addProductProperties(const UIA::ApplicationBase& application, const Settings& settings)
{
    addSuperProperties(uret::getApplicationProperties(application));
    uret::addDynSuperPropertyValue(property::instanceCount, [](void*) {
        return uret::PropertyValue(static_cast<std::uint64_t>(AB::IInstrument::instanceCount()));
    });
    uret::addDynSuperPropertyValue(property::editorsOpenCount,
                                   [](void*) { return uret::PropertyValue(AB::OpenEditors::count()); });
    setHostProperties(application.getHostName(), application.getHostVersion());
    uret::addSuperProperty("Default view size", std::uint64_t{settings.defaultViewSize});
    // The list is read at the time of the call, so sizes recorded after initialize are included:
    // 100 and then 150 give the list 100, 150.
    uret::addDynSuperProperty(
        "View size", [](void*) { return uret::PropertyList(instanceViewSizes.begin(), instanceViewSizes.end()); });
    sampleRate.addAsSuperProperty(property::sampleRate);
    bufferSize.addAsSuperProperty(property::bufferSize);
}

fs::path productDataFolder(const std::string& productName)
{
    return GP::getLocalAppDataFolder() / GP::utf8ToPath(productName);
}

void setupEventCache(const std::string& productName)
{
    try {
        const fs::path file = productDataFolder(productName) / "UserData.json";
        // If this throws, setEventCache is skipped and the tracker runs without a cache file.
        fs::create_directories(file.parent_path());
        // An existing file is left alone, since it may hold unsent events from an earlier run.
        if (!fs::exists(file))
            fs::ofstream(file, std::ios::app).close();
        uret::setEventCache(file, cacheLimit);
    } catch (const boost::system::system_error&) {
        // The plug-in must start all the same.
    }
}

} // namespace

void initialize(UIA::ApplicationBase& application, const Settings& settings)
{
    addProductProperties(application, settings);
    setupEventCache(settings.name);
    if (settings.useTestProject == 1)
        uret::setProjectToken(uret::ServiceSettings::read().testProjectToken);
    uret::setSendApplicationStart(settings.sendStartEvent);
    // The library would not wait for its own end event to be sent.
    uret::setSendApplicationEnd(false);

    const auto flavour = settings.isBeta ? uret::ApplicationFlavour::Beta : uret::ApplicationFlavour::Productive;
    uret::init(settings.name, settings.version, flavour, true);
    // Comes after init so that it overrides an opt-out kept from an earlier run.
    if (settings.isBeta)
        uret::setTransferAllowed(true);
    sendEndEvent = settings.sendStartEvent;
}

bool shutdown()
{
    // The tracker must still be running here, so this precedes uret::shutdown.
    if (std::exchange(sendEndEvent, false))
        uret::trackAndWait(uret::makeApplicationEndEvent(), nullptr, endEventTimeLimit);
    const bool pending = uret::shutdown();
    // Forgotten only now, because the end event still carries the figures. The next run starts
    // without them until they are reported again.
    sampleRate.forget();
    bufferSize.forget();
    return pending;
}

bool isEnabled()
{
    return uret::isTransferAllowed();
}

void setEnabled(bool enabled)
{
    uret::setTransferAllowed(enabled);
}

void setSampleRate(unsigned hertz) noexcept
{
    sampleRate.set(hertz);
}

void setBufferSize(unsigned frames) noexcept
{
    bufferSize.set(frames);
}

void recordInstanceViewSize(unsigned percent)
{
    // Equal sizes stay separate entries. Growing the vector may allocate, so this is not for the
    // audio thread.
    instanceViewSizes.push_back(percent);
}

} // namespace KV::FXF::usage_data_tracking
