/*
 * Holds the fixed vocabulary of types, subtypes and modes, one taxonomy for instruments and one
 * for effects, and answers whether a name belongs to it. The device kind is read as bits, which
 * selectedBy turns into a range over a static pair of taxonomies. The three yes-or-no queries look
 * only at the first taxonomy in that range, while findSoundInfoParentType goes through all of it.
 * Attribute encoding and decoding both rest on these answers, so that a name stored bare is
 * recognised again.
 */
#include <kv-sound/SoundInfoTaxonomy.h>

#include <algorithm>
#include <map>
#include <set>
#include <span>

namespace KV::SOUND {

namespace {

using Names = std::set<std::string_view>;

// The names are views of string literals, which live as long as the program, so no text is owned
// here. They compare exactly: "bass" does not match "Bass".
struct Taxonomy {
    std::map<std::string_view, Names> subTypesOfType;
    // Modes belong to the taxonomy as a whole and are not tied to a type.
    Names modes;

    // Returns a pointer to the map's own key, or null if no type has the subtype. The pointer
    // holds as long as the taxonomy does, which for the static pair in selectedBy is until the
    // program ends.
    const std::string_view* parentOf(std::string_view subType) const
    {
        // Goes through the types in sorted order, so a subtype listed under two types would belong
        // to the first of them. "Viola" fails under "Bass" and is found under "Bowed Strings".
        const auto found =
            std::ranges::find_if(subTypesOfType, [&](const auto& type) { return type.second.contains(subType); });
        return found != subTypesOfType.end() ? &found->first : nullptr;
    }
};

// Renaming or removing a name affects stored data, because decodePlainAttribute drops a bare type,
// subtype or mode that it cannot find. A name added here is written bare from then on, and a
// reader whose list lacks it will drop it.
Taxonomy instrumentTaxonomy()
{
    // The containers sort the names themselves, so their order in this list has no effect.
    return {
        .subTypesOfType =
            {
                {"Bass",
                 {"Analog Bass", "Bass Line", "Digital Bass", "Distorted Bass", "Fingered Bass", "Fretless Bass",
                  "Picked Bass", "Slapped Bass", "Sub Bass", "Upright Bass"}},
                {"Bowed Strings", {"Cello", "Double Bass", "String Ensemble", "Synth Strings", "Viola", "Violin"}},
                {"Brass", {"Brass Ensemble", "French Horn", "Synthetic Brass", "Trombone", "Trumpet", "Tuba"}},
                {"Drums",
                 {"Acoustic Drum Kit", "Analog Drum Kit", "Closed Hihat", "Cymbal", "Digital Drum Kit", "Drum Pattern",
                  "Kick Drum", "Open Hihat", "Ride", "Sliced Drum Loop", "Snare Drum", "Tom"}},
                {"Flute", {"Airy Flute", "Concert Flute", "Didgeridoo", "Pan Pipe", "Synthetic Flute", "Whistle"}},
                {"Guitar",
                 {"Acoustic Guitar", "Classical Guitar", "Clean E-Guitar", "Digital Guitar", "Distorted E-Guitar",
                  "Jazz Guitar"}},
                {"Mallet Instruments",
                 {"Bell", "Celesta", "Chime", "Glockenspiel", "Gong", "Marimba", "Other Mallet", "Vibraphone",
                  "Xylophone"}},
                {"Multitrack",
                 {"Ambient/Electronica", "Avantgarde", "Dance/Trance", "Drum&Bass/Breaks", "Ethnic/World", "Film Music",
                  "Folk/Country", "Funk/Soul", "HipHop/Downbeat", "House", "Industrial", "Jazz", "Latin/Afro-Cuban",
                  "Orchestral/Classical", "Pop", "Reggae/Dub", "Rock", "Techno/Electro"}},
                {"Organ", {"Accordion", "Digital Organ", "Electric Organ", "Other Organ", "Pipe Organ", "Reed Organ"}},
                {"Percussion",
                 {"Acoustic Perc Kit", "Bongo", "Clap", "Conga", "Cowbell", "Other Percussion", "Percussion Loop",
                  "Shaker", "Small Metal", "Synthetic Perc Kit", "Timpani", "Wooden"}},
                {"Piano/Keys",
                 {"Clavinet", "Digital Piano", "Electric Piano", "Grand Piano", "Harpsichord", "Other Piano/Keys",
                  "Upright Piano"}},
                {"Plucked Strings", {"Banjo", "Harp", "Koto", "Mandolin", "Other Plucked Strings", "Sitar"}},
                {"Reed Instruments",
                 {"Bag Pipe", "Bassoon", "Clarinet", "Harmonica", "Melodica", "Oboe", "Saxophone", "Wind Ensemble"}},
                {"Sound Effects",
                 {"Big & Bad", "Machines", "Metal", "Nature", "Noise", "Other FX", "Shots", "Vinyl", "Water"}},
                {"Soundscapes",
                 {"Ambivalent", "Destructive", "Gloomy", "Heavenly", "Hypnotizing", "Insanity", "Peaceful",
                  "Wind & Noise"}},
                {"Synth Lead",
                 {"Classic Mono Lead", "Classic Poly Lead", "Dirty Lead", "Huge Lead", "Other Lead", "Soft Lead",
                  "Sync Lead", "Vox Lead"}},
                {"Synth Misc",
                 {"Classic Synth", "FX Synth", "Melodic Sequences", "Other Sequences", "Percussive Synth",
                  "Stabs & Hits", "Sweeps & Swells"}},
                {"Synth Pad",
                 {"Airy Pad", "Basic Pad", "Bright Pad", "Chime Pad", "Chord Pad", "Deep Pad", "Dirty Pad",
                  "Evolving Pad", "Layered Pad", "Other Pad"}},
                {"Vocal", {"Female Choir", "Male Choir", "Mixed Choir", "Solo Voice", "Synth Choir", "Vocoded"}},
            },
        .modes = {"Additive", "Arpeggiated", "Chord", "Dry", "FM", "Glide/Pitch Mod", "Granular", "Long Release",
                  "Long/Evolving", "Monophonic", "Percussive", "Physical Model", "Processed", "Sample-based",
                  "Sequence/Loop", "Slow Attack", "Surround", "Synthetic", "Tempo-synced"},
    };
}

// A type with an empty set, such as "Enhancer", is still known as a type. "Granular" and
// "Tempo-synced" are modes in both taxonomies, so they are known for either kind.
Taxonomy effectTaxonomy()
{
    return {
        .subTypesOfType =
            {
                {"Amp Simulator", {}},
                {"Chorus", {"Ensemble", "Multi Stage Chorus", "Rotary", "Single Stage Chorus"}},
                {"Combination", {"Channelstrip Parallel", "Channelstrip Serial"}},
                {"Delay",
                 {"Modulated/FX Delay", "Mono Delay", "Multi Tap Delay", "Single Tap Delay", "Space Echo",
                  "Spectral Delay"}},
                {"Distortion",
                 {"Clipper", "Distorted", "Feedback", "Frequency Modulation", "Overdrive", "Tape Saturation",
                  "Tube Saturation", "Waveshaper"}},
                {"Dynamics",
                 {"Amplitude Modulation", "Expander", "Limiter", "Multi Band Compressor", "Single Band Compressor",
                  "Transient Shaper", "Tremolo"}},
                {"Enhancer", {}},
                {"Filter/EQ",
                 {"Auto Filter", "Bandpass Filter", "Comb Filter", "Filterbank", "Graphic EQ", "Highpass Filter",
                  "Lowpass Filter", "Notch Filter", "Parametric EQ", "Spectral Filter", "Wah Wah"}},
                {"Gate/NR", {"Denoiser", "Gate", "Noise Gate"}},
                {"Lo-Fi", {"Bit Reduction", "Downsampling"}},
                {"Panning", {"Panning Rotator", "Stereo Enhancer", "Stereo Maker"}},
                {"Phaser/Flanger", {"Discreet Flanger", "Jet Flanger", "Multi Stage Phaser", "Single Stage Phaser"}},
                {"Pitch Shift",
                 {"Autotuner", "Doubler", "Formant Shifter", "Frequency Shifter", "Granular Shifter", "Octaver",
                  "Pitch Shifter", "Ring Modulator", "Vibrato"}},
                {"Re-Sampler", {}},
                {"Resonator", {}},
                {"Restoration", {"Click Remover", "Crackle Remover", "De-Esser"}},
                {"Reverb",
                 {"Convolution Reverb", "Halls", "Modulated/FX Reverb", "Plates", "Post Production Reverb", "Rooms",
                  "Spring Reverb"}},
                {"Speaker Simulator", {}},
                {"Vocoder", {}},
            },
        .modes = {"Adaptive", "Chain",        "Channel strip",    "Envelope Follower",
                  "Gated",    "Granular",     "Impulse Response", "LFO",
                  "Mono",     "Multi-band",   "Overdriven",       "Parallel",
                  "Random",   "Selective",    "Side-chain",       "Step",
                  "Stereo",   "Tempo-synced", "Tuned/MIDI",       "Vintage"},
    };
}

// Kind 1 gives the instruments, 2 the effects, 3 both with the instruments first. A kind with
// neither bit, such as 0 or 4, gives an empty range.
std::span<const Taxonomy> selectedBy(std::uint32_t kind)
{
    // Built once, on the first call, and static so that the returned span stays valid. The
    // arithmetic below needs the instruments to come first.
    static const Taxonomy both[] = {instrumentTaxonomy(), effectTaxonomy()};
    const bool instruments = (kind & 1) != 0;
    const bool effects = (kind & 2) != 0;
    // The first pointer steps over unwanted instruments, the second stops before unwanted effects.
    // Kind 2 runs from both + 1 to both + 2, while kind 0 has both + 1 twice.
    return {both + (instruments ? 0 : 1), both + (effects ? 2 : 1)};
}

} // namespace

// For kind 3 only instrument types count: "Reverb" gives false there, and encodeTypes puts it
// behind a marker.
bool isSoundInfoType(std::uint32_t kind, std::string_view name)
{
    const auto selected = selectedBy(kind);
    // Calling front() on an empty span is undefined, so the emptiness test has to come first.
    return !selected.empty() && selected.front().subTypesOfType.contains(name);
}

// Tells only that some type has the subtype; findSoundInfoParentType tells which.
bool isSoundInfoSubType(std::uint32_t kind, std::string_view name)
{
    const auto selected = selectedBy(kind);
    return !selected.empty() && selected.front().parentOf(name) != nullptr;
}

bool isSoundInfoMode(std::uint32_t kind, std::string_view name)
{
    const auto selected = selectedBy(kind);
    return !selected.empty() && selected.front().modes.contains(name);
}

// Searches the effects too for kind 3, where "Limiter" gives "Dynamics". The type is written only
// on success.
bool findSoundInfoParentType(std::uint32_t kind, std::string_view subType, std::string& type)
{
    for (const Taxonomy& taxonomy : selectedBy(kind)) {
        if (const std::string_view* const parent = taxonomy.parentOf(subType)) {
            type = *parent;
            return true;
        }
    }
    return false;
}

} // namespace KV::SOUND
