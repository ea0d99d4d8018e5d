#pragma once

#include <cstdint>

namespace KV::SOUND {

/// The domain of every class of this container: "KVSD".
inline constexpr std::uint32_t soundDomain = 0x4B565344;

/// The stored ids of the item classes. Files may hold others, so ids travel as plain numbers.
struct ItemType {
    enum Id : std::uint32_t {
        item = 1,
        bank = 100,
        preset = 101,
        bankContainer = 102,
        presetContainer = 103,
        binaryChunkItem = 104,
        authorization = 106,
        soundInfoItem = 108,
        presetChunkItem = 109,
        externalFileReference = 110,
        resources = 111,
        audioSampleItem = 112,
        internalResourceReferenceItem = 113,
        pictureItem = 114,
        subtreeItem = 115,
        encryptionItem = 116,
        appSpecific = 117,
        repositoryRoot = 118,
        automationParameters = 120,
        controllerAssignments = 121,
        module = 122,
        moduleBank = 123,
    };
};

} // namespace KV::SOUND
