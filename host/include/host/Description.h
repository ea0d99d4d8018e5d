#pragma once

// What a plug-in library has said about itself, as plain values.

#include <aax/Descriptors.h>

#include <functional>
#include <map>
#include <string>
#include <vector>

namespace host {

/// One pointer of a plug-in type's process context.
struct Field {
    enum class Kind { AudioIn, AudioOut, BufferLength, SampleRate, SideChainIn, DataInPort, MidiIn, MidiOut };

    Kind kind = Kind::AudioIn;
    std::size_t packetSize = 0;
    std::string name{};
};

struct AuxOutput {
    std::uint32_t firstChannel = 0;
    AAX_StemFormat format = AAX_StemFormat::None;
    std::string name;
};

struct PlugInType {
    std::map<AAX_FieldIndex, Field> fields;
    std::vector<AuxOutput> auxOutputs;
    std::map<AAX_Property, std::uint32_t> properties;
    std::vector<AAX_PlugInIdentity> relatedPlugIns;
    AAX_ProcessProc process = nullptr;

    /// 0 for a property that was not given.
    std::uint32_t property(AAX_Property which) const;

    AAX_StemFormat inputFormat() const { return AAX_StemFormat{property(AAX_Property::InputStemFormat)}; }
    AAX_StemFormat outputFormat() const { return AAX_StemFormat{property(AAX_Property::OutputStemFormat)}; }

    /// With the side chain and the auxiliary outputs.
    std::size_t inputChannels() const;
    std::size_t outputChannels() const;
};

struct Effect {
    std::string identifier;
    std::string name;
    std::vector<AAX_Category> categories;
    std::vector<PlugInType> types;
    std::map<AAX_FactorySelector, AAX_Factory> factories;

    /// Throws `Error` when the effect has no such type.
    const PlugInType& findType(AAX_StemFormat input, AAX_StemFormat output) const;
};

struct Description {
    std::string manufacturerName;
    std::string packageName;
    std::uint32_t packageVersion = 0;
    std::vector<Effect> effects;
};

/// Hands `describe` a collection and answers what it wrote there.
Description recordDescription(const std::function<void(AAX_ICollection&)>& describe);

} // namespace host
