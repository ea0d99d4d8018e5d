/*
 * Defines the one shared level table, initialised at compile time.
 */
#include <dsp/primitives/LevelTable.h>

namespace KV::DSP {

constinit const LevelTable levelTable;

} // namespace KV::DSP
