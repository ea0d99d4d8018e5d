/*
 * Gives clipboard format names their numbers, enumerates format descriptions and releases storage
 * media. The names live in one list for the whole process, and a name's place in it is its number.
 */
#include <windows/OleDragDrop.h>

#include "Immortal.h"
#include "Text.h"

#include <windows/ComObject.h>

#include <algorithm>
#include <vector>

using namespace windows;

namespace {

struct RegisteredFormats {
    std::vector<WideString> names;
};

class FormatEnumerator final : public ComObject<IEnumFORMATETC, IID_IEnumFORMATETC> {
public:
    explicit FormatEnumerator(std::vector<FORMATETC> formats) : formats(std::move(formats)) {}

    HRESULT Next(ULONG count, FORMATETC* out, ULONG* fetched) override
    {
        ULONG given = 0;
        while (given < count && position < formats.size())
            out[given++] = formats[position++];
        if (fetched)
            *fetched = given;
        // With three formats and requests for two, the first call gives two and S_OK, the second
        // gives one and S_FALSE.
        return given == count ? S_OK : S_FALSE;
    }

    HRESULT Reset() override
    {
        position = 0;
        return S_OK;
    }

private:
    std::vector<FORMATETC> formats;
    std::size_t position = 0;
};

} // namespace

UINT RegisterClipboardFormatA(LPCSTR name)
{
    constexpr UINT firstRegistered = 0xC000;
    if (!name || !*name)
        return 0;
    const WideString wide = toWide(name);
    auto& names = immortal<RegisteredFormats>().names;
    // Names are only ever appended, so a name's index never moves: the first gets 0xC000, the next
    // 0xC001, and the first again in another case 0xC000.
    auto found = std::ranges::find_if(names, [&](const WideString& other) { return equalIgnoringCase(other, wide); });
    if (found == names.end())
        found = names.insert(found, wide);
    return firstRegistered + static_cast<UINT>(found - names.begin());
}

void ReleaseStgMedium(STGMEDIUM* medium)
{
    // Cleared before anything is released, so the caller's struct holds no dead handle while a
    // Release runs.
    const STGMEDIUM held = *medium;
    *medium = {};
    // With `pUnkForRelease` set the memory belongs to the provider, and releasing that object is
    // what frees it.
    if (held.tymed == TYMED_HGLOBAL && !held.pUnkForRelease)
        GlobalFree(held.hGlobal);
    if ((held.tymed == TYMED_ISTREAM || held.tymed == TYMED_ISTORAGE) && held.pstm)
        held.pstm->Release();
    if (held.pUnkForRelease)
        held.pUnkForRelease->Release();
}

HRESULT SHCreateStdEnumFmtEtc(UINT count, const FORMATETC* formats, IEnumFORMATETC** enumerator)
{
    *enumerator = new FormatEnumerator({formats, formats + count});
    // The enumerator copies the array, so the caller's need not outlive this call.
    return S_OK;
}
