#pragma once

// Collects usage events and uploads them in batches from a thread of its own. Any thread but the audio thread may
// track events and set properties; starting, stopping, the settings and the user's switch belong to one thread.
// Network and file errors never come out as exceptions.

#include <uret/Event.h>

#include <gp/VersionNumber.h>

#include <boost/filesystem/path.hpp>

#include <chrono>

namespace kv::uret {

enum class ApplicationFlavour { Productive = 0, Beta = 1, Test = 2 };

// Settings, made before `init`.

/// Events that are unsent at `shutdown` are kept in the file for the next start, the newest `limit` at most.
void setEventCache(const boost::filesystem::path& file, std::size_t limit);

/// Replaces the configured token until the process ends.
void setProjectToken(const std::string& token);

void setSendApplicationStart(bool send);
void setSendApplicationEnd(bool send);

/// `productKey` names the registry key, below the maker's, that holds the library's values. The general properties
/// describe the user, the machine and the application; they need the foundation running.
void init(const std::string& productKey, const KV::GP::VersionNumber& version, ApplicationFlavour flavour,
          bool addGeneralProperties);

/// Ends all requests, saves the cache, and forgets the properties and settings. Answers whether events were still
/// queued when it was called.
bool shutdown();

/// Queues the event, unless the user has opted out; never waits for the network. `context` goes to the getters, and
/// the worker thread tells `callback` about the first upload that carries the event.
bool track(Event event, void* context = nullptr, CompletionCallback callback = {});

/// True when the event was uploaded in time. Without a configured server it is only queued, and there is no wait.
bool trackAndWait(Event event, void* context, std::chrono::milliseconds timeLimit);

// Every later event carries the super properties, except those that it has itself.

void addSuperProperty(const std::string& name, PropertyValue value);
void addDynSuperPropertyValue(const std::string& name, PropertyGetter getter);

/// For a getter of a string or a list.
template <typename Getter>
void addDynSuperProperty(const std::string& name, Getter getter)
{
    addDynSuperPropertyValue(name, [get = std::move(getter)](void* context) { return PropertyValue(get(context)); });
}

/// The user's switch, kept in the registry: on unless it was turned off.
bool isTransferAllowed();

/// Switching off queues "Opt out" and waits for the requests that are under way.
void setTransferAllowed(bool allowed);

} // namespace kv::uret
