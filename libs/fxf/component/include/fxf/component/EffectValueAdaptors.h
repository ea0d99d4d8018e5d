#pragma once

// The kinds of value adaptor. `Dsp` is the class of the effect that they will be handed. The "Double" kinds read the
// value back from the effect, and so see what it made of the value; the other writing kinds remember what was last set.

#include <fxf/component/ValueAdaptor.h>

#include <atomic>

namespace KV::FXF::COMP {

/// Remembers the last value that was set.
template <typename T>
class CachingValueAdaptor : public ValueAdaptor<T> {
public:
    void setValue(DSP::EffectBase& effect, T value, bool apply) final
    {
        cache = value;
        if (apply)
            send(effect, value);
    }
    T getValue(const DSP::EffectBase&) const final { return cache; }

private:
    virtual void send(DSP::EffectBase& effect, T value) = 0;

    std::atomic<T> cache{};
};

/// Sets one of the effect's indexed parameters.
template <typename Dsp>
class EffectValueChangeAdaptorIdx final : public CachingValueAdaptor<float> {
public:
    explicit EffectValueChangeAdaptorIdx(unsigned index) : index(index) {}

private:
    void send(DSP::EffectBase& effect, float value) override { static_cast<Dsp&>(effect).setParameter(index, value); }

    unsigned index;
};

/// Calls a named setter.
template <typename T, typename Dsp>
class EffectValueChangeAdaptor final : public CachingValueAdaptor<T> {
public:
    using Setter = void (Dsp::*)(T);

    explicit EffectValueChangeAdaptor(Setter setter) : setter(setter) {}

private:
    void send(DSP::EffectBase& effect, T value) override { (static_cast<Dsp&>(effect).*setter)(value); }

    Setter setter;
};

/// Holds the bypass state, which the audio part acts on itself.
class EffectVST3BypassValueAdaptor final : public CachingValueAdaptor<bool> {
    void send(DSP::EffectBase&, bool) override {}
};

/// Only reads one of the effect's indexed parameters.
template <typename Dsp>
class EffectGetValueAdaptorIdx : public ValueAdaptor<float> {
public:
    explicit EffectGetValueAdaptorIdx(unsigned index) : index(index) {}

    void setValue(DSP::EffectBase&, float, bool) override {}
    float getValue(const DSP::EffectBase& effect) const final
    {
        return static_cast<const Dsp&>(effect).getParameter(index);
    }

protected:
    unsigned index;
};

/// Sets and reads back one of the effect's indexed parameters.
template <typename Dsp>
class EffectValueChangeAdaptorDoubleIdx final : public EffectGetValueAdaptorIdx<Dsp> {
public:
    using EffectGetValueAdaptorIdx<Dsp>::EffectGetValueAdaptorIdx;

    void setValue(DSP::EffectBase& effect, float value, bool apply) override
    {
        if (apply)
            static_cast<Dsp&>(effect).setParameter(this->index, value);
    }
};

/// Only calls a named getter.
template <typename T, typename Dsp>
class EffectGetValueAdaptor : public ValueAdaptor<T> {
public:
    using Getter = T (Dsp::*)() const;

    explicit EffectGetValueAdaptor(Getter getter) : getter(getter) {}

    void setValue(DSP::EffectBase&, T, bool) override {}
    T getValue(const DSP::EffectBase& effect) const final { return (static_cast<const Dsp&>(effect).*getter)(); }

private:
    Getter getter;
};

/// Calls a named setter, and reads back through its getter.
template <typename T, typename Dsp>
class EffectValueChangeAdaptorDouble final : public EffectGetValueAdaptor<T, Dsp> {
public:
    using Setter = void (Dsp::*)(T);
    using Getter = T (Dsp::*)() const;

    EffectValueChangeAdaptorDouble(Setter setter, Getter getter) : EffectGetValueAdaptor<T, Dsp>(getter), setter(setter)
    {
    }

    void setValue(DSP::EffectBase& effect, T value, bool apply) override
    {
        if (apply)
            (static_cast<Dsp&>(effect).*setter)(value);
    }
    /// The setter may move a linked partner too, and would undo what another thread has just given that one.
    bool needsWriteBack() const override { return false; }

private:
    Setter setter;
};

} // namespace KV::FXF::COMP
