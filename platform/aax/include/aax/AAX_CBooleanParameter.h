/*
 * Declares a host parameter whose whole state is one atomic flag, read and written as a normalized
 * number, text or a typed value, with a taper and a display delegate that can be exchanged.
 */
#pragma once

#include <aax/AAX_IParameter.h>

/// An on/off parameter that holds its own value. Threads as for its base.
class AAX_CBooleanParameter final : public AAX_IParameter {
public:
    AAX_CBooleanParameter(std::string identifier, const std::string& name, bool defaultValue,
                          std::shared_ptr<const AAX_ITaperDelegate> taper,
                          std::shared_ptr<const AAX_IDisplayDelegate> display);

    void SetNormalizedValue(double normalized) override;
    void UpdateNormalizedValue(double normalized) override;
    double GetNormalizedValue() const override;

    std::optional<std::string> TextFromNormalized(double normalized) const override;
    std::optional<double> NormalizedFromText(const std::string& text) const override;
    std::optional<AAX_Value> ValueFromNormalized(double normalized, AAX_ValueKind kind) const override;
    std::optional<double> NormalizedFromValue(const AAX_Value& value) const override;
    // The loaded flag is a plain bool, so the variant holds its first alternative, the Bool kind.
    std::optional<AAX_Value> CloneValue() const override { return AAX_Value(on.load()); }

    // Assigning a shared pointer takes no lock here, so it must not overlap with a conversion on
    // another thread.
    void SetTaperDelegate(const std::shared_ptr<const AAX_ITaperDelegate>& newTaper) override { taper = newTaper; }
    void SetDisplayDelegate(const std::shared_ptr<const AAX_IDisplayDelegate>& newDisplay) override
    {
        display = newDisplay;
    }

private:
    std::shared_ptr<const AAX_ITaperDelegate> taper;
    std::shared_ptr<const AAX_IDisplayDelegate> display;
    // Atomic because several threads may read and update the value without a lock.
    std::atomic<bool> on;
};
