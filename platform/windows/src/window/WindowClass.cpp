/*
 * Keeps the process's window classes in one table under a mutex, where they are found by name or
 * by atom. Entries are constant and shared: each window record holds a share of its class, and the
 * number of shares tells whether a class may be unregistered.
 */
#include "window/WindowClass.h"

#include "Failure.h"
#include "Immortal.h"
#include "Text.h"

#include <algorithm>
#include <mutex>
#include <vector>

using namespace windows;

namespace {

constexpr ATOM firstAtom = 0xC000;

// An atom travels as a small number in place of the name's address. Null falls in that range as
// well, so RegisterClassW refuses a missing name by this same test.
bool isAtom(LPCWSTR name)
{
    return reinterpret_cast<UINT_PTR>(name) <= 0xFFFF;
}

struct ClassTable {
    std::mutex mutex;
    std::vector<std::shared_ptr<const WindowClass>> classes;

    auto find(LPCWSTR name, HINSTANCE module)
    {
        return std::ranges::find_if(classes, [&](const auto& entry) {
            const HINSTANCE owner = entry->attributes.hInstance;
            const bool named = isAtom(name) ? MAKEINTATOM(entry->atom) == name : equalIgnoringCase(entry->name, name);
            // A null module on either side matches any module, so a class registered without one
            // clashes with every class of the same name.
            return named && (!module || !owner || module == owner);
        });
    }

    // The caller must hold the mutex until the entry is added, or two classes could get the same
    // atom. With 0xC000 and 0xC002 taken it answers 0xC001.
    ATOM freeAtom()
    {
        ATOM atom = firstAtom;
        while (find(MAKEINTATOM(atom), nullptr) != classes.end())
            ++atom;
        return atom;
    }
};

} // namespace

std::shared_ptr<const WindowClass> windows::findWindowClass(LPCWSTR name, HINSTANCE module)
{
    auto& table = immortal<ClassTable>();
    const std::lock_guard lock(table.mutex);
    const auto found = table.find(name, module);
    // The share is copied under the lock and keeps the class alive for the caller.
    return found != table.classes.end() ? *found : failWith<std::nullptr_t>(ERROR_CANNOT_FIND_WND_CLASS);
}

ATOM RegisterClassW(const WNDCLASSW* windowClass)
{
    if (!windowClass || !windowClass->lpfnWndProc || isAtom(windowClass->lpszClassName) || windowClass->cbWndExtra < 0)
        return failWith<ATOM>(ERROR_INVALID_PARAMETER);
    auto& table = immortal<ClassTable>();
    const std::lock_guard lock(table.mutex);
    if (table.find(windowClass->lpszClassName, windowClass->hInstance) != table.classes.end())
        return failWith<ATOM>(ERROR_CLASS_ALREADY_EXISTS);

    WindowClass entry{table.freeAtom(), windowClass->lpszClassName, *windowClass};
    // The caller's texts may be gone after this call, so their addresses are not kept.
    entry.attributes.lpszClassName = entry.attributes.lpszMenuName = nullptr;
    return table.classes.emplace_back(std::make_shared<const WindowClass>(std::move(entry)))->atom;
}

BOOL UnregisterClassW(LPCWSTR className, HINSTANCE module)
{
    auto& table = immortal<ClassTable>();
    const std::lock_guard lock(table.mutex);
    const auto found = table.find(className, module);
    if (found == table.classes.end())
        return failWith(ERROR_CLASS_DOES_NOT_EXIST);
    // The table's own share counts as 1. The lock keeps findWindowClass from handing out another
    // between this test and the removal.
    if (found->use_count() > 1)
        return failWith(ERROR_CLASS_HAS_WINDOWS);
    table.classes.erase(found);
    return TRUE;
}
