/*
 * Describes the delay to the effect framework as one Product value: names, ids, version, preset
 * identity and two callbacks. Building it creates no component and registers no QML type; that
 * waits until the framework calls createComponent or registerEditorElements.
 */
#include "DelayProduct.h"

#include <ab/aax/ProductIdentity.h>
#include <fxf/app/EditorQt.h>
#include <gp/MakerName.h>
#include <product/CreateUI.h>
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
    FXF::APP::registerEditorQmlType();
    COMP::registerQmlTypes();
    kv::quick::initAnimatedSpriteResources();
    kv::quick::registerShapesQmlTypes();
    kv::quick::registerSupportQmlTypes();
    initEditorResources();
}

std::unique_ptr<FXF::COMP::Component> createComponent()
{
    // The component keeps no dependency on the UI code: it gets this callback and builds its UI
    // through it. The pointer that createUI returns can be dropped, because the UI object is a
    // child of the editor and is handed to the component there.
    return std::make_unique<COMP::FXFDelayZR>(
        [](COMP::FXFDelayZR& component, FXF::APP::EditorQt& editor) { COMP::createUI(component, editor); });
}

} // namespace

FXF::APP::Product delayProduct()
{
    // The AAX name serves as both product name and factory folder name, so changing it also
    // changes the folder name given to the framework.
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
            .createComponent = createComponent,
            .registerEditorElements = registerEditorElements,
            .sourceFolderName = "FXFDelayZR"};
}

} // namespace KV::FXFDELAYZR
