/*
 * Registers keywords that set, reset and read parameters by identifier, with the logic written
 * once as templates and instantiated for three types of value. A small struct for each type
 * supplies the stored and sent types, the conversion, the test for a matching parameter and the
 * words for the texts. The parameter is looked up anew on each call, and a failed lookup reaches
 * the test as an exception.
 */
#include "RobotParameter.h"

#include <algorithm>
#include <cmath>

namespace KV::FXF::ROBOT {
namespace {

using COMP::ParameterBase;
using namespace std::string_literals;

constexpr const char* identifierName = "Parameter identifier";

// A type of parameter: the value that it stores, the value that is sent for it and how the one becomes the other, and
// its words in the keywords' texts.

struct Float {
    using Stored = float;
    using Sent = double;
    // The title becomes part of the keyword's name, as in "Set Float Parameter Value"; the nouns
    // go into its description.
    static constexpr auto title = "Float", setNoun = "float", getNoun = "float", valueName = "Value (-1 to 1)";
    static constexpr auto matches = &ParameterBase::isFloat;
    /// A value beyond the range is taken as its end. NaN and infinity have no place in it, and are refused.
    static float toStored(const std::string& id, double sent)
    {
        if (!std::isfinite(sent))
            throw std::runtime_error("Failed to set parameter " + id + ": " + std::to_string(sent) +
                                     " is not a finite number");
        // The clamp works on the double, before the narrowing, so 1e300 becomes 1 and never has to
        // fit a float as it is.
        return float(std::clamp(sent, 0.0, 1.0));
    }
};

struct Bool {
    using Stored = bool;
    using Sent = bool;
    static constexpr auto title = "Bool", setNoun = "bool", getNoun = "bool", valueName = "Value (true, false)";
    static constexpr auto matches = &ParameterBase::isBool;
    // The identifier is unused here, but `addSetters` calls all three conversions in the same way.
    static bool toStored(const std::string&, bool sent) { return sent; }
};

struct Int {
    using Stored = int;
    using Sent = int;
    static constexpr auto title = "Int", setNoun = "int", getNoun = "integer", valueName = "Value (as integer)";
    static constexpr auto matches = &ParameterBase::isInt;
    static int toStored(const std::string&, int sent) { return sent; }
};

} // namespace

void RobotParameter::addActionKeywords()
{
    addSetters<Float>();
    addSetters<Bool>();
    addSetters<Int>();
}

void RobotParameter::addVerificationKeywords()
{
    addGetter<Float>();
    addGetter<Bool>();
    addGetter<Int>();
}

template <typename Type>
void RobotParameter::addSetters()
{
    const auto set = [this](const std::string& id, typename Type::Sent value) {
        // The lookup comes first, so an unknown identifier is reported before the value is judged.
        ParameterBase& parameter = find<Type>(id);
        parameter.setValue(Type::toStored(id, value));
    };
    const auto reset = [this](const std::string& id) {
        ParameterBase& parameter = find<Type>(id);
        typename Type::Stored value{};
        // The call fills `value` through its argument, and the result is then set like one that a
        // test sent.
        parameter.getPresetOrDefaultValue(value);
        parameter.setValue(value);
    };

    // The `s` suffix makes the first part a `std::string`; two character pointers could not be
    // added.
    const std::string name = "Set "s + Type::title + " Parameter";
    const std::string documentation = "Set value of "s + Type::setNoun + " parameter";
    add(name + " Value", documentation, set, {identifierName, Type::valueName});
    add(name + " Last Loaded Value", documentation + " to last loaded", reset, {identifierName, Type::valueName});
}

template <typename Type>
void RobotParameter::addGetter()
{
    // A float is widened to double on return, while bool and int go out unchanged.
    const auto get = [this](const std::string& id) -> typename Type::Sent {
        typename Type::Stored value{};
        find<Type>(id).getValue(value);
        return value;
    };
    add("Get "s + Type::title + " Parameter Value", "Get value of "s + Type::getNoun + " parameter", get,
        {identifierName});
}

template <typename Type>
ParameterBase& RobotParameter::find(const std::string& id) const
{
    ParameterBase* parameter = audio.findParameter(id);
    // The null test must stand first, as the second test calls a member of the parameter. One of
    // another type counts as not found: asking for a Bool parameter with a Float keyword gives the
    // same message as an unknown identifier.
    if (parameter == nullptr || !(parameter->*Type::matches)())
        throw std::runtime_error("Failed to find parameter " + id);
    return *parameter;
}

} // namespace KV::FXF::ROBOT
