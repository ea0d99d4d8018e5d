#pragma once

#include <utility>

namespace windows {

/// Holds one reference to a COM object. One thread at a time.
template <typename Interface>
class ComPtr {
public:
    ComPtr() = default;

    /// Takes a reference of its own.
    explicit ComPtr(Interface* object) : object(object)
    {
        if (object)
            object->AddRef();
    }

    ComPtr(const ComPtr& other) : ComPtr(other.object) {}
    ComPtr(ComPtr&& other) noexcept : object(std::exchange(other.object, nullptr)) {}
    ~ComPtr() { reset(); }

    ComPtr& operator=(ComPtr other) noexcept
    {
        std::swap(object, other.object);
        return *this;
    }

    void reset() noexcept
    {
        if (Interface* held = std::exchange(object, nullptr))
            held->Release();
    }

    /// Empties the pointer and gives the place where a call leaves a new reference.
    Interface** put() noexcept
    {
        reset();
        return &object;
    }

    void** putVoid() noexcept { return reinterpret_cast<void**>(put()); }

    Interface* get() const noexcept { return object; }
    Interface* operator->() const noexcept { return object; }
    explicit operator bool() const noexcept { return object != nullptr; }

private:
    Interface* object = nullptr;
};

} // namespace windows
