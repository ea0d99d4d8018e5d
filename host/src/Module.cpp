/*
 * Starts the plug-in library, records the effects it describes and shuts it down again at the end.
 * The Library must outlive the Module, which keeps a reference to it.
 */
#include <host/Module.h>

#include "RuntimeFolder.h"

#include <host/Error.h>

#include <cstdlib>

namespace host {

Module::Module(const Library& library) : library(library)
{
    // Our windows are X11's, also on a desktop where the toolkit would choose something else.
    const char* display = std::getenv("DISPLAY");
    setenv("QT_QPA_PLATFORM", display != nullptr && *display != '\0' ? "xcb" : "offscreen", 1);
    // The folder lives until the end of this if statement, so it covers the startup call and no
    // more.
    if (const RuntimeFolder runtimeFolder; library.exports().startup(this) != ACFResult::Ok)
        throw Error("the plug-in did not start");

    // Counts as a failure if the callback below is not reached.
    ACFResult result = ACFResult::Unexpected;
    described = recordDescription([&](AAX_ICollection& offered) {
        const ACFComponentDefinition* definition = nullptr;
        // Set only while the plug-in registers, since the offered collection belongs to that call.
        collection = &offered;
        result = library.exports().registerPlugin(this, &definition);
        collection = nullptr;
    });
    if (result != ACFResult::Ok || described.effects.empty()) {
        // The destructor does not run when a constructor throws, so the successful startup is
        // undone here.
        library.exports().shutdown();
        throw Error("the plug-in did not describe an effect");
    }
}

Module::~Module()
{
    library.exports().shutdown();
}

} // namespace host
