#pragma once

// Lets Ctrl-C and its kin end a command through its normal clean-up. Main thread only.

namespace host::cli {

/// Also turns the signals of a broken pipe and of a file-size limit into failed writes.
void catchInterruptions();

bool wasInterrupted() noexcept;

} // namespace host::cli
