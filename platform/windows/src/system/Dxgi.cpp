/*
 * Describes the graphics cards that sysfs lists through a small part of the DXGI interfaces. The
 * factory lists the card folders once, when it is created, and makes an adapter on request that
 * reads its facts from the card's device folder whenever it is asked.
 */
#include <windows/Dxgi.h>

#include "Text.h"
#include "system/SystemFiles.h"

#include <windows/ComObject.h>

using namespace windows;
using std::filesystem::path;

namespace {

class Adapter : public ComObject<IDXGIAdapter, IID_IUnknown> {
public:
    explicit Adapter(path device) : device(std::move(device)) {}

    HRESULT GetDesc(DXGI_ADAPTER_DESC* description) override
    {
        copyTerminated(toWide(name()), description->Description, std::size(description->Description));
        // A driver without this file gives an empty text and thus 0.
        description->DedicatedVideoMemory = leadingNumber(readText(device / "mem_info_vram_total"));
        return S_OK;
    }

private:
    /// Few drivers know the product's name; the others give their own and the card's PCI identifier.
    std::string name() const
    {
        if (std::string product = readText(device / "product_name"); !product.empty())
            return product;
        // DRIVER=amdgpu and PCI_ID=1002:73BF become "amdgpu 1002:73BF"; trimming removes the blank
        // if either is missing.
        const std::string facts = readText(device / "uevent");
        return std::string(trimmed(fieldOf(facts, "DRIVER", '=') + ' ' + fieldOf(facts, "PCI_ID", '=')));
    }

    path device;
};

class Factory : public ComObject<IDXGIFactory, IID_IDXGIFactory> {
public:
    HRESULT EnumAdapters(UINT index, IDXGIAdapter** adapter) override
    {
        *adapter = index < cards.size() ? new Adapter(cards[index] / "device") : nullptr;
        return *adapter ? S_OK : DXGI_ERROR_NOT_FOUND;
    }

private:
    // Connectors such as "card0-DP-1" lie in the same folder and are left out, as more than digits
    // follows the prefix.
    std::vector<path> cards = numberedEntriesOf(systemPath("sys/class/drm"), "card");
};

} // namespace

HRESULT CreateDXGIFactory(REFIID id, void** factory)
{
    return createComObject<Factory>(id, factory);
}
