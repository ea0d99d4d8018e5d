/*
 * Builds the description that a scanning host reads: one effect, with a component for each
 * registered plug-in type and the factories for its parameters and its editor. Each component
 * lists the context fields that the audio procedure will find, then its properties, and last the
 * procedure itself. The field indices and packet sizes given here have to agree with what
 * `processAlgorithm` reads, as both sides share `ContextField` and `InstancePacket`.
 */
#include <ab/aax/EffectDescription.h>

#include <ab/aax/EffectGUI.h>
#include <ab/aax/Parameters.h>
#include <ab/aax/PlugInTypes.h>
#include <ab/aax/ProcessAlgorithm.h>
#include <ab/aax/ProductIdentity.h>

#include <gp/MakerName.h>

namespace KV::AAX {

namespace {

constexpr std::uint32_t allMidiChannels = 0xFFFFFFFF;

void describeAudio(AAX_IComponentDescriptor& component, const PlugInTypeInfo& type)
{
    component.AddAudioIn(AudioInputsField);
    component.AddAudioOut(AudioOutputsField);
    component.AddAudioBufferLength(BufferLengthField);
    component.AddSampleRate(SampleRateField);
    if (type.sideChain)
        component.AddSideChainIn(SideChainField);

    // Auxiliary outputs are numbered on from the main output's channels. With a stereo main
    // output, a mono stem starts at 2 and the stem after it at 3.
    std::uint32_t firstChannel = AAX_ChannelCount(type.outputStem);
    for (std::size_t index = 0; index < type.auxOutputStems.size(); ++index) {
        const AAX_StemFormat stem = type.auxOutputStems[index];
        // The names may be fewer than the stems; a stem without one gets a placeholder instead of
        // a read past the end of the list.
        component.AddAuxOutputStem(firstChannel, stem,
                                   index < type.auxOutputNames.size() ? type.auxOutputNames[index] : "<invalid>");
        firstChannel += AAX_ChannelCount(stem);
    }
}

// The input node is always declared, the output node only for types that ask for it.
void describeMidi(AAX_IComponentDescriptor& component, const PlugInTypeInfo& type)
{
    const std::string name = productName;
    component.AddMIDINode(MidiInputField, AAX_MIDINodeType::LocalInput, name + " MIDI In", allMidiChannels);
    if (type.midiOutput)
        component.AddMIDINode(MidiOutputField, AAX_MIDINodeType::LocalOutput, name + " MIDI Out", allMidiChannels);
}

void describeProperties(AAX_IPropertyMap& properties, const PlugInTypeInfo& type)
{
    properties.AddProperty(AAX_Property::ManufacturerId, manufacturerId);
    properties.AddProperty(AAX_Property::ProductId, productId);
    properties.AddProperty(AAX_Property::PlugInId, type.typeId);
    properties.AddProperty(AAX_Property::InputStemFormat, static_cast<std::uint32_t>(type.inputStem));
    properties.AddProperty(AAX_Property::OutputStemFormat, static_cast<std::uint32_t>(type.outputStem));
    properties.AddProperty(AAX_Property::CanBypass, 1);

    std::vector<AAX_PlugInIdentity> related;
    related.reserve(type.relatedPlugIns.size());
    // Related plug-ins are stored without a manufacturer, so each is given this product's own.
    for (const PlugInTypeInfo::RelatedPlugIn& other : type.relatedPlugIns)
        related.push_back({manufacturerId, other.productId, other.typeId});
    if (!related.empty())
        properties.AddIdentities(AAX_Property::RelatedPlugIns, related);
    // A mask of 0 stands for every rate, so the property is left out rather than sent as 0.
    if (type.sampleRateMask != 0)
        properties.AddProperty(AAX_Property::SampleRateMask, type.sampleRateMask);
    if (hasPlugInTypeProperty308())
        properties.AddProperty(AAX_Property::Property308, 1);
}

// The effect joins the collection only at the end, so a failure to get a descriptor returns before
// anything incomplete is added.
AAX_Result describeEffect(AAX_ICollection& collection)
{
    AAX_IEffectDescriptor* effect = collection.NewDescriptor();
    if (effect == nullptr)
        return AAX_Result::NullObject;
    effect->AddName(productName);
    effect->AddCategory(AAX_Category::Delay);

    // Has to come before the loop: it gives an application that registered no types a usable list,
    // and leaves a filled one as it is.
    defaultPlugInTypes();
    for (const PlugInTypeInfo& type : plugInTypes()) {
        AAX_IComponentDescriptor* component = effect->NewComponentDescriptor();
        if (component == nullptr)
            return AAX_Result::NullObject;
        describeComponent(*component, type);
        effect->AddComponent(*component);
    }

    effect->AddProcPtr(createEffectParameters, AAX_FactorySelector::EffectParameters);
    effect->AddProcPtr(createEffectGUI, AAX_FactorySelector::EffectGUI);
    collection.AddEffect(effectIdentifier, *effect);
    return AAX_Result::Success;
}

} // namespace

void describeComponent(AAX_IComponentDescriptor& component, const PlugInTypeInfo& type)
{
    describeAudio(component, type);
    component.AddDataInPort(BypassField, sizeof(std::int32_t), AAX_DataInPortType::Buffered);
    // The port carries the packet with the instance pointer, not the instance, so its size follows
    // the struct.
    component.AddDataInPort(InstanceField, sizeof(InstancePacket), AAX_DataInPortType::Buffered);
    describeMidi(component, type);

    if (AAX_IPropertyMap* properties = component.NewPropertyMap()) {
        describeProperties(*properties, type);
        component.AddProcessProc(processAlgorithm, *properties);
    }
}

} // namespace KV::AAX

AAX_Result GetEffectDescriptions(AAX_ICollection& collection)
{
    // The result is held back so that the manufacturer, package name and version are set even when
    // describing the effect failed.
    const AAX_Result result = KV::AAX::describeEffect(collection);
    collection.SetManufacturerName(KV::GP::makerName);
    collection.AddPackageName(KV::AAX::productName);
    collection.SetPackageVersion(KV::AAX::packageVersion);
    return result;
}
