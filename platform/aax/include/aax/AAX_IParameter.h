#pragma once

#include <aax/AAX_IAutomationDelegate.h>
#include <aax/ParameterDelegates.h>

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <variant>

enum class AAX_ParameterType : std::int32_t { Discrete = 0, Continuous = 1 };

/// A parameter's value in its own units. The kinds name the alternatives, in order.
using AAX_Value = std::variant<bool, std::int32_t, float, double, std::string>;
enum class AAX_ValueKind { Bool, Int32, Float, Double, String };

/// One host parameter: its names, its steps and its link to the host's automation. A subclass holds the value and
/// converts it. Any thread but the audio thread; the traits and delegates are set before the host first sees it.
class AAX_IParameter : public AAX_Interface {
public:
    struct Traits {
        bool automatable = true;
        /// 0 when there are none.
        std::int32_t numberOfSteps = 0;
        AAX_ParameterType type = AAX_ParameterType::Continuous;
        std::int32_t orientation = 0;
        double normalizedDefault = 0.0;
    };

    ~AAX_IParameter() override;

    const std::string& Identifier() const noexcept { return identifier; }

    /// Tells the host when the name is a new one.
    void SetName(const std::string& text);
    std::string Name() const;

    void AddShortenedName(const std::string& text);
    void ClearShortenedNames();

    /// The longest name that fits, or else the shortest that there is.
    std::string ShortenedName(std::size_t maxLength) const;

    const Traits& GetTraits() const noexcept { return traits; }
    void SetTraits(const Traits& newTraits) noexcept { traits = newTraits; }

    /// Moves the parameter's registration from the previous delegate to this one, which may be null.
    void SetAutomationDelegate(AAX_IAutomationDelegate* delegate);
    void Touch();
    void Release();

    /// Asks for a value: the host answers with `UpdateNormalizedValue`, which is what applies it.
    virtual void SetNormalizedValue(double normalized) = 0;
    virtual void UpdateNormalizedValue(double normalized) = 0;
    virtual double GetNormalizedValue() const = 0;
    void SetToDefaultValue() { SetNormalizedValue(traits.normalizedDefault); }

    double NormalizedFromStep(std::uint32_t step) const noexcept;
    std::uint32_t StepFromNormalized(double normalized) const noexcept;
    std::uint32_t GetStepValue() const { return StepFromNormalized(GetNormalizedValue()); }
    void SetStepValue(std::uint32_t step) { SetNormalizedValue(NormalizedFromStep(step)); }

    virtual std::optional<std::string> TextFromNormalized(double normalized) const = 0;
    virtual std::optional<double> NormalizedFromText(const std::string& text) const = 0;
    std::optional<std::string> GetValueText() const { return TextFromNormalized(GetNormalizedValue()); }
    bool SetValueFromText(const std::string& text) { return SetIfAny(NormalizedFromText(text)); }

    /// These answer nothing for a kind of value that the parameter does not have.
    virtual std::optional<AAX_Value> ValueFromNormalized(double normalized, AAX_ValueKind kind) const = 0;
    virtual std::optional<double> NormalizedFromValue(const AAX_Value& value) const = 0;
    std::optional<AAX_Value> GetValue(AAX_ValueKind kind) const;
    bool SetValue(const AAX_Value& value) { return SetIfAny(NormalizedFromValue(value)); }

    /// The value in the kind that is the parameter's own; nothing when it has no such kind.
    virtual std::optional<AAX_Value> CloneValue() const { return std::nullopt; }

    /// A parameter that converts its values by itself ignores these.
    virtual void SetTaperDelegate(const std::shared_ptr<const AAX_ITaperDelegate>& /*taper*/) {}
    virtual void SetDisplayDelegate(const std::shared_ptr<const AAX_IDisplayDelegate>& /*display*/) {}

protected:
    explicit AAX_IParameter(std::string identifier) : identifier(std::move(identifier)) {}

    bool HasAutomationDelegate() const noexcept { return automation != nullptr; }

    /// Sends the host a value: within the gesture that is open, or else as one of its own. Nothing without a delegate.
    void RequestValue(double normalized);
    void PostCurrentValue(double normalized);

private:
    bool SetIfAny(std::optional<double> normalized);

    const std::string identifier;
    Traits traits;
    std::atomic<AAX_IAutomationDelegate*> automation = nullptr;
    std::atomic<bool> touched = false;

    mutable std::mutex namesMutex;
    std::string name;
    std::map<std::size_t, std::string> shortenedNames;
};
