#include <gp/Uuid.h>

#include <boost/uuid/random_generator.hpp>
#include <boost/uuid/uuid_io.hpp>

#include <mutex>

namespace KV::GP {

Uuid createRandomUuid()
{
    return boost::uuids::random_generator_pure()();
}

std::string uuidToString(const Uuid& uuid)
{
    return boost::uuids::to_string(uuid);
}

} // namespace KV::GP

KV::GP::Uuid kv::commons::fastRandomUuid()
{
    static std::mutex mutex;
    static boost::uuids::random_generator_mt19937 generator;
    const std::lock_guard lock(mutex);
    return generator();
}
