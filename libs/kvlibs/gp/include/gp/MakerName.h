#pragma once

namespace KV::GP {

/// Names the maker's folders and registry key. A constant: any thread.
inline constexpr char makerName[] = "Korvo";

} // namespace KV::GP
