#pragma once

// What a host offers a plug-in to describe itself with. Main thread only. The host owns every descriptor and map, and
// a `New...` operation answers null when it has none to give.

#include <aax/Types.h>

#include <memory>

/// What the host keeps for one instance: a pointer for each field that the component described, null in between.
struct AAX_ProcessContext {
    std::span<void* const> fields;

    template <typename T>
    T* Field(AAX_FieldIndex index) const noexcept
    {
        return index < fields.size() ? static_cast<T*>(fields[index]) : nullptr;
    }
};

/// Renders one block for each of the instances, on the host's audio thread.
using AAX_ProcessProc = void (*)(std::span<const AAX_ProcessContext> instances) noexcept;

/// Makes the object that its selector names: an `AAX_IEffectParameters` or an `AAX_IEffectGUI`.
using AAX_Factory = std::unique_ptr<AAX_Interface> (*)();
enum class AAX_FactorySelector : std::int32_t { EffectParameters = 0, EffectGUI = 1 };

enum class AAX_Category : std::uint32_t { Delay = 0x10 };
enum class AAX_DataInPortType : std::int32_t { Unbuffered = 0, Buffered = 1 };
enum class AAX_MIDINodeType : std::int32_t { LocalInput = 0, LocalOutput = 1 };

enum class AAX_Property : std::int32_t {
    ManufacturerId = 11,
    ProductId = 12,
    PlugInId = 13,
    RelatedPlugIns = 23,
    InputStemFormat = 51,
    OutputStemFormat = 52,
    SampleRateMask = 56,
    CanBypass = 60,
    Property308 = 308,
};

struct AAX_PlugInIdentity {
    AAX_TypeId manufacturerId = 0;
    AAX_TypeId productId = 0;
    AAX_TypeId plugInId = 0;

    bool operator==(const AAX_PlugInIdentity&) const = default;
};

class AAX_IPropertyMap : public AAX_Interface {
public:
    virtual void AddProperty(AAX_Property property, std::uint32_t value) = 0;
    virtual void AddIdentities(AAX_Property property, std::span<const AAX_PlugInIdentity> identities) = 0;
};

/// One plug-in type: the fields of its context, its properties and its process procedure.
class AAX_IComponentDescriptor : public AAX_Interface {
public:
    /// The fields are a table of `float*`, a table of `float*`, an `int32_t` and a `float`.
    virtual void AddAudioIn(AAX_FieldIndex field) = 0;
    virtual void AddAudioOut(AAX_FieldIndex field) = 0;
    virtual void AddAudioBufferLength(AAX_FieldIndex field) = 0;
    virtual void AddSampleRate(AAX_FieldIndex field) = 0;

    /// One more input channel behind the main ones; the field is its number, an `int32_t`.
    virtual void AddSideChainIn(AAX_FieldIndex field) = 0;

    /// More channels in the output table, from `firstChannel` on.
    virtual void AddAuxOutputStem(std::uint32_t firstChannel, AAX_StemFormat format, std::string_view name) = 0;

    /// The field holds the packet that was last posted to it, and zeros before the first.
    virtual void AddDataInPort(AAX_FieldIndex field, std::size_t packetSize, AAX_DataInPortType type) = 0;

    /// The field is an `AAX_IMIDINode`.
    virtual void AddMIDINode(AAX_FieldIndex field, AAX_MIDINodeType type, std::string_view name,
                             std::uint32_t channelMask) = 0;

    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual void AddProcessProc(AAX_ProcessProc procedure, const AAX_IPropertyMap& properties) = 0;
};

class AAX_IEffectDescriptor : public AAX_Interface {
public:
    virtual void AddName(std::string_view name) = 0;
    virtual void AddCategory(AAX_Category category) = 0;
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
    virtual void AddComponent(const AAX_IComponentDescriptor& component) = 0;
    virtual void AddProcPtr(AAX_Factory factory, AAX_FactorySelector selector) = 0;
};

/// Everything that one library offers.
class AAX_ICollection : public AAX_Interface {
public:
    virtual AAX_IEffectDescriptor* NewDescriptor() = 0;
    virtual void AddEffect(std::string_view identifier, const AAX_IEffectDescriptor& effect) = 0;
    virtual void SetManufacturerName(std::string_view name) = 0;
    virtual void AddPackageName(std::string_view name) = 0;
    virtual void SetPackageVersion(std::uint32_t version) = 0;
};
