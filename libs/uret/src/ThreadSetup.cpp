#include "ThreadSetup.h"

#include <gp/TextConversion.h>

#include <windows/Threads.h>

#include <iostream>
#include <stdexcept>

namespace kv::uret {

void setCurrentThreadDescription(const std::string& name)
{
    if (FAILED(SetThreadDescription(GetCurrentThread(), KV::GP::utf8ToWide(name).c_str())))
        throw std::runtime_error("Call to SetThreadDescription failed for unknown reason.");
}

void setThreadPriorityLowest(HANDLE thread)
{
    if (!SetThreadPriority(thread, THREAD_PRIORITY_LOWEST))
        std::cerr << "Could not set thread priority! error: " + std::to_string(GetLastError()) + '\n';
}

} // namespace kv::uret
