#pragma once

#include <aax/Types.h>

#include <string>
#include <vector>

namespace KV::AAX {

/// One arrangement of inputs and outputs in which the host can insert the effect. A plain value.
struct PlugInTypeInfo {
    /// Another plug-in of the same manufacturer, whose state chunks this type accepts too.
    struct RelatedPlugIn {
        AAX_TypeId productId = 0;
        AAX_TypeId typeId = 0;
    };

    PlugInTypeInfo(AAX_TypeId typeId, AAX_StemFormat inputStem, AAX_StemFormat outputStem)
        : typeId(typeId), inputStem(inputStem), outputStem(outputStem)
    {
    }

    AAX_TypeId typeId;
    AAX_StemFormat inputStem;
    AAX_StemFormat outputStem;
    /// Adds a mono input.
    bool sideChain = false;
    bool midiOutput = false;
    /// 0 allows every rate.
    std::uint32_t sampleRateMask = 0;
    std::vector<AAX_StemFormat> auxOutputStems;
    std::vector<std::string> auxOutputNames;
    std::vector<RelatedPlugIn> relatedPlugIns;
};

} // namespace KV::AAX
