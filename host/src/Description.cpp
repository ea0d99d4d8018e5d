/*
 * Turns the calls with which a plug-in library describes itself into plain values. A collection
 * hands out effect descriptors, these hand out component descriptors, and these property maps.
 * Each is filled first and then passed back to its parent, which copies what it holds at that
 * moment, so anything written to it later is lost. The recorders live only while recordDescription
 * runs; the lookups further down read the finished values.
 */
#include <host/Description.h>

#include <host/Error.h>

#include <algorithm>
#include <deque>

namespace host {

namespace {

struct PropertyRecorder final : AAX_IPropertyMap {
    void AddProperty(AAX_Property property, std::uint32_t value) override { properties[property] = value; }

    void AddIdentities(AAX_Property property, std::span<const AAX_PlugInIdentity> identities) override
    {
        // Identity lists for other properties are dropped, and a second list for this one replaces
        // the first.
        if (property == AAX_Property::RelatedPlugIns)
            relatedPlugIns.assign(identities.begin(), identities.end());
    }

    std::map<AAX_Property, std::uint32_t> properties;
    std::vector<AAX_PlugInIdentity> relatedPlugIns;
};

struct ComponentRecorder final : AAX_IComponentDescriptor {
    using enum Field::Kind;

    void AddAudioIn(AAX_FieldIndex field) override { type.fields[field] = {AudioIn}; }
    void AddAudioOut(AAX_FieldIndex field) override { type.fields[field] = {AudioOut}; }
    void AddAudioBufferLength(AAX_FieldIndex field) override { type.fields[field] = {BufferLength}; }
    void AddSampleRate(AAX_FieldIndex field) override { type.fields[field] = {SampleRate}; }
    void AddSideChainIn(AAX_FieldIndex field) override { type.fields[field] = {SideChainIn}; }

    void AddAuxOutputStem(std::uint32_t firstChannel, AAX_StemFormat format, std::string_view name) override
    {
        type.auxOutputs.push_back({firstChannel, format, std::string(name)});
    }

    void AddDataInPort(AAX_FieldIndex field, std::size_t packetSize, AAX_DataInPortType) override
    {
        type.fields[field] = {DataInPort, packetSize};
    }

    void AddMIDINode(AAX_FieldIndex field, AAX_MIDINodeType nodeType, std::string_view name, std::uint32_t) override
    {
        // Every node type but LocalInput is recorded as an output.
        type.fields[field] = {nodeType == AAX_MIDINodeType::LocalInput ? MidiIn : MidiOut, 0, std::string(name)};
    }

    AAX_IPropertyMap* NewPropertyMap() override { return &propertyMaps.emplace_back(); }

    void AddProcessProc(AAX_ProcessProc procedure, const AAX_IPropertyMap& properties) override
    {
        // The cast needs a PropertyRecorder, such as NewPropertyMap hands out; any other map would
        // be undefined behaviour.
        const auto& recorded = static_cast<const PropertyRecorder&>(properties);
        type.process = procedure;
        type.properties = recorded.properties;
        type.relatedPlugIns = recorded.relatedPlugIns;
    }

    PlugInType type;
    // A deque, because growing at the end leaves earlier elements in place, and the plug-in holds
    // pointers to them.
    std::deque<PropertyRecorder> propertyMaps;
};

struct EffectRecorder final : AAX_IEffectDescriptor {
    void AddName(std::string_view name) override { effect.name = name; }
    void AddCategory(AAX_Category category) override { effect.categories.push_back(category); }
    AAX_IComponentDescriptor* NewComponentDescriptor() override { return &components.emplace_back(); }
    void AddProcPtr(AAX_Factory factory, AAX_FactorySelector selector) override
    {
        effect.factories[selector] = factory;
    }

    void AddComponent(const AAX_IComponentDescriptor& component) override
    {
        effect.types.push_back(static_cast<const ComponentRecorder&>(component).type);
    }

    Effect effect;
    std::deque<ComponentRecorder> components;
};

struct CollectionRecorder final : AAX_ICollection {
    AAX_IEffectDescriptor* NewDescriptor() override { return &effects.emplace_back(); }
    void SetManufacturerName(std::string_view name) override { description.manufacturerName = name; }
    void AddPackageName(std::string_view name) override { description.packageName = name; }
    void SetPackageVersion(std::uint32_t version) override { description.packageVersion = version; }

    void AddEffect(std::string_view identifier, const AAX_IEffectDescriptor& effect) override
    {
        description.effects.emplace_back(static_cast<const EffectRecorder&>(effect).effect).identifier = identifier;
    }

    Description description;
    std::deque<EffectRecorder> effects;
};

} // namespace

std::uint32_t PlugInType::property(AAX_Property which) const
{
    const auto found = properties.find(which);
    return found != properties.end() ? found->second : 0;
}

std::size_t PlugInType::inputChannels() const
{
    const auto isSideChain = [](const auto& entry) { return entry.second.kind == Field::Kind::SideChainIn; };
    // Each side-chain field counts as one channel: stereo with one side chain gives 2 + 1 = 3.
    return AAX_ChannelCount(inputFormat()) + std::ranges::count_if(fields, isSideChain);
}

std::size_t PlugInType::outputChannels() const
{
    std::size_t channels = AAX_ChannelCount(outputFormat());
    // Auxiliary stems are placed by channel index, so the count is the furthest end and not a sum.
    // A stereo main output with a stereo stem at channel 2 gives max(2, 2 + 2) = 4; the same stem
    // at channel 0 leaves it at 2.
    for (const AuxOutput& output : auxOutputs)
        channels = std::max<std::size_t>(channels, output.firstChannel + AAX_ChannelCount(output.format));
    return channels;
}

const PlugInType& Effect::findType(AAX_StemFormat input, AAX_StemFormat output) const
{
    for (const PlugInType& type : types) {
        // A type without a process procedure is passed over even if its formats fit. The first
        // match wins, and the reference points into the effect's own vector, so it lasts only
        // while that is unchanged.
        if (type.process != nullptr && type.inputFormat() == input && type.outputFormat() == output)
            return type;
    }
    throw Error(name + " cannot be inserted with " + std::to_string(AAX_ChannelCount(input)) + " input and " +
                std::to_string(AAX_ChannelCount(output)) + " output channels");
}

Description recordDescription(const std::function<void(AAX_ICollection&)>& describe)
{
    CollectionRecorder collection;
    describe(collection);
    // A member is not moved out by a plain return; without std::move the whole description would
    // be copied.
    return std::move(collection.description);
}

} // namespace host
