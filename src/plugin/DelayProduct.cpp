#include "DelayProduct.h"

#include <ab/aax/ProductIdentity.h>
#include <gp/MakerName.h>
#include <product/FXFDelayZR.h>
#include <product/FactoryPresetNames.h>
#include <product/PresetIdentity.h>
#include <product/Resources.h>
#include <quick/Registration.h>
#include <windows/VersionResource.h>

WINDOWS_VERSION_RESOURCE(VERSION_TEXT);

namespace KV::FXFDELAYZR {

namespace {

void registerEditorElements()
{
    kv::quick::initAnimatedSpriteResources();
    kv::quick::registerShapesQmlTypes();
    kv::quick::registerSupportQmlTypes();
    initEditorResources();
}

} // namespace

FXF::APP::Product delayProduct()
{
    return {.framework = {.productName = AAX::productName,
                          .factoryFolderName = AAX::productName,
                          .vendorName = GP::makerName,
                          .productId = "561",
                          .chunkId = AAX::productId,
                          .presetFormat = FXF::DB::PresetFormat::KVS},
            .applicationId = presetApplicationId,
            .version = {VERSION_NUMBERS},
            .buildNumber = 34,
            .factoryPresetNames = factoryPresetNames(),
            .soundType = presetSoundType,
            .soundSubType = presetSoundType,
            .hostSlotCount = COMP::FXFDelayZR::hostSlotCount,
            .createComponent = [] { return std::make_unique<COMP::FXFDelayZR>(); },
            .registerEditorElements = registerEditorElements};
}

} // namespace KV::FXFDELAYZR
