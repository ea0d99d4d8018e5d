#pragma once

#include <host/Error.h>

namespace host::cli {

/// A mistake in the command line: the program ends with its own exit status, whether the mistake is found as the line
/// is read or only when the plug-in has told what it takes.
class UsageError : public Error {
public:
    using Error::Error;
};

} // namespace host::cli
