#pragma once

#include <gp/Settings.h>

namespace KV::GP::DETAIL {

/// A store of one product's settings. It has no lock: its owner holds the registry mutex around every call.
class IRegistryImpl {
public:
    using Scope = Settings::Scope;

    virtual ~IRegistryImpl() = default;

    /// These take any value of up to four bytes, and answer false, with the default in `out`, when there is none.
    virtual bool readFloat(const char* name, float defaultValue, float& out, Scope scope) = 0;
    virtual bool readUnsigned(const char* name, std::uint32_t defaultValue, std::uint32_t& out, Scope scope) = 0;
    virtual bool readInt(const char* name, std::int32_t defaultValue, std::int32_t& out, Scope scope) = 0;

    /// A value that is no string counts as missing, and `out` then stays as it is.
    virtual bool readString(const char* name, std::string& out, Scope scope) = 0;

    virtual bool writeFloat(const char* name, float value, Scope scope) = 0;
    virtual bool writeUnsigned(const char* name, std::uint32_t value, Scope scope) = 0;
    virtual bool writeInt(const char* name, std::int32_t value, Scope scope) = 0;
    virtual bool writeString(const char* name, const std::string& value, Scope scope) = 0;

    /// Chooses the view of the machine's registry that elevated writes go to.
    virtual bool selectElevatedBase(bool view32) = 0;

    /// Any scope but the user's means the machine's 64-bit view. A key goes with all that is below it.
    virtual bool deleteValue(const char* name, Scope scope) = 0;
    virtual bool deleteKey(const char* subKey, Scope scope) = 0;

    /// Always false.
    virtual bool reservedQuery() = 0;
    virtual void flush() = 0;

    /// Whether the machine's key cannot be written directly.
    virtual bool needsElevation() = 0;

    /// Refuses writes of the machine scope from now on; the next opening does not ask for write access either.
    virtual void setMachineReadOnly() = 0;
};

} // namespace KV::GP::DETAIL
