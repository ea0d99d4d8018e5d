#pragma once

#include <windows/Com.h>

#include <system_error>

namespace windows {

inline WideStringView textOf(BSTR text)
{
    return {text, SysStringLen(text)};
}

/// Owns a BSTR. One thread at a time.
class Bstr {
public:
    /// Throws std::system_error with E_OUTOFMEMORY when the text cannot be allocated.
    explicit Bstr(WideStringView initial) : text(SysAllocStringLen(initial.data(), static_cast<UINT>(initial.size())))
    {
        if (!text)
            throw std::system_error(E_OUTOFMEMORY, std::system_category(), "Could not allocate a BSTR");
    }

    ~Bstr() { SysFreeString(text); }
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;

    BSTR get() const noexcept { return text; }

    /// For a call that frees the text and leaves another in its place.
    BSTR* inOut() noexcept { return &text; }

private:
    BSTR text;
};

} // namespace windows
