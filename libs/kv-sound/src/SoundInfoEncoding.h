#pragma once

#include <kv-sound/SoundInfo.h>
#include <kv-sound/SoundInfoData.h>

// Packs the structured parts of a SoundInfoData into a record's attributes and properties, and back. Names that the
// taxonomy knows are stored bare, all others behind a marker. What cannot be decoded is kept as it is.

namespace KV::SOUND {

/// The record must have its device kind already.
void encodeAttributes(const SoundInfoData& data, SoundInfo& record);
void encodeProperties(const SoundInfoData& data, SoundInfo& record);

/// The data must be new but for the plain fields. Throws if a version cannot be represented.
void decodeProperties(const SoundInfo& record, SoundInfoData& data);
void decodeAttributes(const SoundInfo& record, SoundInfoData& data);

} // namespace KV::SOUND
