#pragma once

// How a parameter maps its values onto 0..1 and shows them as text. They hold no changing state: any thread.

#include <aax/Types.h>

#include <optional>
#include <string>

class AAX_ITaperDelegate : public AAX_Interface {
public:
    virtual double ToNormalized(double plain) const = 0;
    virtual double ToPlain(double normalized) const = 0;
};

class AAX_IDisplayDelegate : public AAX_Interface {
public:
    virtual std::string ToText(double plain) const = 0;
    virtual std::optional<double> FromText(std::string_view text) const = 0;
};

/// Off in the lower half, on from the middle up.
class AAX_CBinaryTaperDelegate final : public AAX_ITaperDelegate {
public:
    double ToNormalized(double plain) const override { return plain != 0.0 ? 1.0 : 0.0; }
    double ToPlain(double normalized) const override { return normalized >= 0.5 ? 1.0 : 0.0; }
};

class AAX_CBinaryDisplayDelegate final : public AAX_IDisplayDelegate {
public:
    AAX_CBinaryDisplayDelegate(std::string falseText, std::string trueText)
        : falseText(std::move(falseText)), trueText(std::move(trueText))
    {
    }

    std::string ToText(double plain) const override { return plain != 0.0 ? trueText : falseText; }

    std::optional<double> FromText(std::string_view text) const override
    {
        if (text != falseText && text != trueText)
            return std::nullopt;
        return text == trueText ? 1.0 : 0.0;
    }

private:
    std::string falseText;
    std::string trueText;
};
