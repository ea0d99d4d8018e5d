#include "Commands.h"

#include <host/Error.h>

#include <fmt/core.h>

#include <cstring>

namespace host::cli {

void listParameters(const SessionOptions& sessionOptions)
{
    Session session(sessionOptions, {});
    std::string list;
    for (const AAX_IParameter* parameter : session.instance().parameters())
        list +=
            fmt::format("{}\t{}\t{}\t{}\n", parameter->Identifier(), parameter->Name(),
                        static_cast<float>(parameter->GetNormalizedValue()), parameter->GetValueText().value_or(""));

    session.saveState();
    if (std::fputs(list.c_str(), stdout) == EOF || std::fflush(stdout) == EOF)
        throw Error(std::string("cannot write the list: ") + std::strerror(errno));
}

} // namespace host::cli
