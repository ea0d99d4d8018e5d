#pragma once

#include <host/Audio.h>

namespace host {

/// A few plucked notes with rests for echoes to fill: four seconds, mono. Any thread.
Audio builtInPhrase(double sampleRate);

} // namespace host
