/*
 * Holds the process-wide list of plug-in types and a flag that is cleared with it. Product
 * registration replaces the list, whereas defaultPlugInTypes fills it just when it is empty and so
 * has to run after any other registration.
 */
#include <ab/aax/PlugInTypes.h>

namespace KV::AAX {

namespace {

using enum AAX_StemFormat;

std::vector<PlugInTypeInfo> types;
bool property308 = false;

} // namespace

// Returns the live list: adding or clearing types can invalidate pointers into it.
const std::vector<PlugInTypeInfo>& plugInTypes()
{
    return types;
}

void addPlugInType(const PlugInTypeInfo& type)
{
    types.push_back(type);
}

void clearPlugInTypes()
{
    types.clear();
    property308 = false;
}

void setPlugInTypeProperty308()
{
    property308 = true;
}

bool hasPlugInTypeProperty308()
{
    return property308;
}

void registerProductPlugInTypes()
{
    clearPlugInTypes();
    setPlugInTypeProperty308();
    addPlugInType({AAX_FourCharacters("fxMM"), Mono, Mono});
    addPlugInType({AAX_FourCharacters("fxMS"), Mono, Stereo});
    addPlugInType({AAX_FourCharacters("fxSS"), Stereo, Stereo});
}

void defaultPlugInTypes()
{
    if (!types.empty())
        return;
    addPlugInType({AAX_FourCharacters("kvMS"), Mono, Stereo});
    addPlugInType({AAX_FourCharacters("kvSS"), Stereo, Stereo});
}

} // namespace KV::AAX
