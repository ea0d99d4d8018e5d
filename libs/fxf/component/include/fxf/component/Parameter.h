#pragma once

#include <fxf/component/ParameterBase.h>
#include <fxf/component/ValueAdaptor.h>

#include <limits>
#include <memory>
#include <type_traits>

namespace KV::FXF::COMP {

/// A float or bool parameter, bound to the effect by its value adaptor. Threads: see ParameterBase.
template <typename T>
class Parameter final : public ParameterBase {
public:
    /// Starts at 0.5 or false.
    Parameter(std::string name, std::string id, Component& owner, std::unique_ptr<ValueAdaptor<T>> adaptor);

    void setValue(int newValue) override;
    void setValue(bool newValue) override;
    void setValue(float newValue) override;
    void getValue(int& result) const override;
    void getValue(bool& result) const override;
    void getValue(float& result) const override;

    void setNormalized(float normalized) override;
    float getNormalized() const override;
    float getNormalizedDefault() const override;
    float getNormalizedResetValue() const override;

    void setDefaultValue(int newValue) override;
    void setDefaultValue(bool newValue) override;
    void setDefaultValue(float newValue) override;
    void getDefaultValue(int& result) const override;
    void getDefaultValue(bool& result) const override;
    void getDefaultValue(float& result) const override;

    void setPresetValue(int newValue) override;
    void setPresetValue(bool newValue) override;
    void setPresetValue(float newValue) override;
    void getPresetOrDefaultValue(int& result) const override;
    void getPresetOrDefaultValue(bool& result) const override;
    void getPresetOrDefaultValue(float& result) const override;

    void applyValue() override;
    void applyDefaultValue() override;
    void applyPresetOrDefaultValue() override;
    void refreshValue() override;

    bool getState(StateMap& state, ChunkType type) override;
    void getChunk(GP::Stream& stream, ChunkType type) override;
    bool setState(const StateMap& state, ChunkType type) override;
    bool setChunk(GP::Stream& stream, ChunkType type) override;
    bool skipChunk(GP::Stream& stream) override;
    void reapplyLoadedValue() override;

    bool isFloat() const override { return std::is_same_v<T, float>; }
    bool isInt() const override { return false; }
    bool isBool() const override { return std::is_same_v<T, bool>; }

private:
    T readValueFromDsp() const;
    T presetOrDefaultValue() const;
    T valueToSave(ChunkType type);
    void recordPresetValue(T newValue);
    void restore(float loaded, ChunkType type);
    void store(T newValue);
    void applyToDsp(T newValue);
    void applyLatestValue(T newValue);

    std::unique_ptr<ValueAdaptor<T>> adaptor;
    std::atomic<T> value;
    std::atomic<T> defaultValue;
    std::atomic<T> presetValue;
    std::atomic<bool> hasPresetValue = false;
    /// As the last load gave it; NaN, which no setter takes, if it gave none. Only the loading thread uses it.
    float loadedValue = std::numeric_limits<float>::quiet_NaN();
    /// How many threads have stored a value that has not reached the effect yet.
    std::atomic<unsigned> storesUnderWay = 0;
};

extern template class Parameter<float>;
extern template class Parameter<bool>;

} // namespace KV::FXF::COMP
