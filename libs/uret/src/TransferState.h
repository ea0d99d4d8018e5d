#pragma once

// The user's switch. It is read from the registry once, and holds in memory even if it cannot be stored. Any thread.

namespace kv::uret {

enum class TransferState { NotRead = 0, NoValue = 1, Forbidden = 2, Allowed = 3 };

/// The product's value, else the one that the maker's products share.
TransferState readTransferAllowed();

void storeTransferAllowed(bool allowed);
void forgetTransferState();

} // namespace kv::uret
