/*
 * Lists a session's parameters as tab-separated lines, gathered in one string before anything is
 * printed.
 */
#include "Commands.h"
#include "Output.h"

#include <fmt/core.h>

namespace host::cli {

void listParameters(const SessionOptions& sessionOptions)
{
    Session session(sessionOptions, {});
    std::string list;
    for (const AAX_IParameter* parameter : session.instance().parameters())
        list +=
            fmt::format("{}\t{}\t{}\t{}\n", parameter->Identifier(), parameter->Name(),
                        static_cast<float>(parameter->GetNormalizedValue()), parameter->GetValueText().value_or(""));

    // Saved first, since print throws when the reader has gone.
    session.saveState();
    print(list);
}

} // namespace host::cli
