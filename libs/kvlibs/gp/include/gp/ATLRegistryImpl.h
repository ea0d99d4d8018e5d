#pragma once

#include <gp/IRegistryImpl.h>

#include <windows/ComPtr.h>
#include <windows/Registry.h>
#include <windows/RegistryWriter.h>

#include <memory>
#include <vector>

namespace KV::GP::DETAIL {

/// The settings store over the product's three registry keys: the user's, and the machine's in both views. One thread
/// at a time; elevated writes need COM, and belong to the thread that made the first.
class ATLRegistryImpl final : public IRegistryImpl {
public:
    /// Creates the user's key, and the machine's if the process may.
    void open(const std::string& product);
    void close();

    /// Creates the store's own elevated writer if need be, and points it at the product's key.
    bool connectElevatedWriter();

    bool readFloat(const char* name, float defaultValue, float& out, Scope scope) override;
    bool readUnsigned(const char* name, std::uint32_t defaultValue, std::uint32_t& out, Scope scope) override;
    bool readInt(const char* name, std::int32_t defaultValue, std::int32_t& out, Scope scope) override;
    bool readString(const char* name, std::string& out, Scope scope) override;
    bool writeFloat(const char* name, float value, Scope scope) override;
    bool writeUnsigned(const char* name, std::uint32_t value, Scope scope) override;
    bool writeInt(const char* name, std::int32_t value, Scope scope) override;
    bool writeString(const char* name, const std::string& value, Scope scope) override;
    bool selectElevatedBase(bool view32) override;
    bool deleteValue(const char* name, Scope scope) override;
    bool deleteKey(const char* subKey, Scope scope) override;
    bool reservedQuery() override { return false; }
    void flush() override;
    bool needsElevation() override { return machineReadOnly; }
    void setMachineReadOnly() override { forceMachineReadOnly = true; }

private:
    struct CloseKey {
        void operator()(HKEY key) const { RegCloseKey(key); }
    };
    using OwnedKey = std::unique_ptr<std::remove_pointer_t<HKEY>, CloseKey>;

    template <typename Number>
    bool readNumber(const char* name, Number defaultValue, Number& out, Scope scope) const;
    std::vector<HKEY> keysToRead(Scope scope) const;
    HKEY keyOf(Scope scope) const;
    HKEY keyToWrite(Scope scope) const;
    bool writesElevated(Scope scope) const { return scope == Scope::Both && machineReadOnly; }

    OwnedKey userKey;
    OwnedKey machineKey;
    OwnedKey machineKey32;
    bool machineReadOnly = true;
    bool forceMachineReadOnly = false;
    windows::ComPtr<IRegistryWriter> writer;
    std::string productName;
};

} // namespace KV::GP::DETAIL
