#pragma once

#include <host/Description.h>
#include <host/Library.h>

namespace host {

/// One start of a library, from `ACFStartup` to `ACFShutdown`, and the description that it gave. It must outlive the
/// instances of its effects. Main thread only.
class Module final : private AAX_IHost {
public:
    /// Without a display the plug-in's toolkit is told to work off screen. Throws `Error` when the library does not
    /// start or describes no effect.
    explicit Module(const Library& library);
    ~Module() override;

    const Description& description() const noexcept { return described; }
    const Effect& effect() const noexcept { return described.effects.front(); }

private:
    AAX_ICollection* GetCollection() override { return collection; }

    const Library& library;
    AAX_ICollection* collection = nullptr;
    Description described;
};

} // namespace host
