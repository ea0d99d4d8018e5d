/*
 * Brings the library's tables, window classes and event targets up in a fixed order and takes them
 * down again. A step that fails or throws ends the set-up, and whatever had been done by then is
 * torn down.
 */
#include <uia/Initialize.h>

#include "WindowClasses.h"
#include "WindowingDragDropDelegate.h"

#include <uia/AsyncEventTargetRegistry.h>
#include <uia/CursorTable.h>
#include <uia/Keyboard.h>

namespace KV::UIA {
namespace {

bool initialised = false;

bool setUp()
{
    if (!DETAIL::buildKeyboardTables() || !DETAIL::registerWindowClasses())
        return false;
    CursorTable::build();
    IDragDropDelegate::setWindowingFactory(
        []() -> std::unique_ptr<IDragDropDelegate> { return std::make_unique<WindowingDragDropDelegate>(); });
    return initAsyncEventTargets(false);
}

} // namespace

bool initialize()
{
    try {
        initialised = setUp();
    } catch (...) {
        initialised = false;
    }
    // This runs after a partial set-up too, so each teardown step has to cope with a part that was
    // not set up.
    if (!initialised)
        shutdown();
    return initialised;
}

void shutdown()
{
    // The reverse of the order in setUp. The keyboard tables and the drag factory stay in place.
    destroyAsyncEventTargets();
    CursorTable::destroy();
    DETAIL::unregisterWindowClasses();
    initialised = false;
}

bool isInitialised()
{
    return initialised;
}

} // namespace KV::UIA
