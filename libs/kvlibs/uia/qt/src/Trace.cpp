/*
 * Interns the log channel names at static initialisation, so initialisers in other source files
 * cannot count on them being set.
 */
#include "Trace.h"

namespace KV::UIA::DETAIL {

const GP::InternedName* const layerChannel = GP::intern("uia");
const GP::InternedName* const hiDpiChannel = GP::intern("uia.hidpi");

} // namespace KV::UIA::DETAIL
