#pragma once

#include <kv-sound/Repository.h>

#include <gtest/gtest.h>

#include <string_view>
#include <vector>

namespace KV::SOUND {

void PrintTo(Status status, std::ostream* out);

using Bytes = std::vector<std::uint8_t>;
using Pairs = std::vector<PropertyList::Pair>;

// Stored forms put together by hand, without the library's writer.

Bytes operator+(Bytes left, const Bytes& right);
Bytes words(std::initializer_list<std::uint32_t> values);
Bytes u64(std::uint64_t value);
Bytes text(std::string_view ascii);

/// `body` starts with the body version.
Bytes frame(std::uint32_t type, const Bytes& base, const Bytes& body, std::uint32_t domain = soundDomain);
Bytes itemFrame();
Bytes authorizationFrame();
Bytes presetFrame(std::string_view version = "1.3.7.0", std::uint8_t factoryFlag = 0);
Bytes rootFrame();
Bytes blobFrame(const Bytes& plain);

/// With an all-zero identifier.
Bytes item(const Bytes& frames, const std::vector<Bytes>& entries = {});
Bytes entry(std::uint32_t key, const Bytes& item);

/// A repository with this item as its root's only child.
Bytes fileWith(const Bytes& child);

/// Fields up to and with the bank lists, then the rest.
Bytes soundInfoRecord(std::uint32_t deviceKind, const Bytes& bankLists, const Bytes& rest);

Bytes written(Item& item);
Bytes written(Repository& repository);
Status read(Repository& repository, const Bytes& bytes, ReadContext context = {});
Status statusOfReading(const Bytes& bytes);

Pairs propertiesOf(const Item& item);
PropertyList listOf(const Pairs& pairs);
std::vector<std::uint32_t> keysOf(const Item& item);

ChunkWriter writerOf(Bytes bytes);
/// Everything that the reader's stream holds, if the reader is called.
std::optional<Bytes> chunkOf(Repository& repository, HPreset preset);
HPreset firstPreset(const Repository& repository);

template <class T>
T& add(Item& parent)
{
    return dynamic_cast<T&>(*parent.addNew(T::classId));
}

/// Puts an item of every class under the root, with fields that differ from the defaults.
void addEveryClass(Repository& repository, bool compressed = true);

/// Runs with the library started as application 30, version 1.3.7.
class SoundTest : public testing::Test {
protected:
    SoundTest();
    ~SoundTest() override;

    Item& root() { return *repository->getRoot().get(); }

    std::optional<Repository> repository;
};

} // namespace KV::SOUND
