#include <robot/keyword.h>

#include <xmlrpc-c/base.h>

namespace kv::robot::detail {
namespace {

template <typename Type>
const Type* find(arguments given, std::size_t index)
{
    return index < given.size() ? std::get_if<Type>(&given[index].content) : nullptr;
}

template <typename Type>
Type convertExactly(arguments given, std::size_t index, const std::string& typeName)
{
    if (const auto* found = find<Type>(given, index))
        return *found;
    throw std::runtime_error("Parameter conversion error: not " + typeName + " at idx=" + std::to_string(index));
}

fault wrongType(arguments given, std::size_t index, const std::string& wanted)
{
    // A missing argument is reported with the type number of nil.
    const int typeNumber = index < given.size() ? given[index].typeNumber : int(XMLRPC_TYPE_NIL);
    return {fault_code::valueAccess, "Not " + wanted + ", type=" + std::to_string(typeNumber)};
}

} // namespace

std::string keywordDocumentation(const keyword& keyword)
{
    std::string types;
    for (const std::string& type : keyword.argumentTypes)
        types += types.empty() ? type : ' ' + type;
    return "Arguments: " + types + "\n\n" + keyword.documentation;
}

std::vector<std::string> keywordArguments(const keyword& keyword)
{
    // There is one name for each type: "factor" with two types gives "factor", "arg2", and a third
    // name for two types is cut off.
    std::vector<std::string> names = keyword.argumentNames;
    while (names.size() < keyword.argumentTypes.size())
        names.push_back("arg" + std::to_string(names.size() + 1));
    names.resize(keyword.argumentTypes.size());
    return names;
}

int toInt(arguments given, std::size_t index)
{
    return convertExactly<int>(given, index, "an int");
}

bool toBool(arguments given, std::size_t index)
{
    return convertExactly<bool>(given, index, "a bool");
}

double toDouble(arguments given, std::size_t index)
{
    if (const auto* number = find<double>(given, index))
        return *number;
    // A client sends a whole number such as 2 as an int, so that is accepted too.
    if (const auto* number = find<int>(given, index))
        return *number;
    throw wrongType(given, index, "number");
}

std::string toString(arguments given, std::size_t index)
{
    if (const auto* text = find<std::string>(given, index))
        return *text;
    throw wrongType(given, index, "String");
}

} // namespace kv::robot::detail
