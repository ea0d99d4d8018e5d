/*
 * Holds the constant tables that tie the written keys and routing names to parameter identifiers.
 * The patcher walks the terms in order and takes the first with the right key whose parameter is
 * exposed, then uses the term's form to convert the value and its link to set a switch beforehand.
 * Routing names are matched separately, and each stands for up to two switches.
 */
#include "Vocabulary.h"

namespace generator {
namespace {

constexpr Choice choice;
// The first word is the side below the centre, so swapping the two would mirror the position:
// "100% left" is 0 and "100% right" is 1.
constexpr Sides leftOrRight{"left", "right"};
constexpr Sides lineAOrB{"A", "B"};
constexpr Sides onOrOffBeat{"onbeat", "offbeat"};

// Turned off by the keys that end in -a or -b and set one pattern alone. The lookup tests exposure
// before this switch is flipped, so their parameters must already be exposed by then.
constexpr Switch separatePatterns{"A61", false};
// "pitch" turns this on and then writes only S101. "pitch-l" and "pitch-r" carry no link, so they
// leave the switch as it is.
constexpr Switch linkedPitches{"S103", true};

// Rows that share a key are alternatives for different modes. Should two be exposed together, the
// upper one is used, so the order matters. The identifiers must exist in the component, because
// the patcher dereferences what it finds. Scales are held by address, which lets this table be
// constexpr although their values are defined elsewhere.
constexpr Term terms[] = {
    {"time", "D12", DelayTime{"T15"}},
    {"time-a", "D13", DelayTime{"T16"}},
    {"time-b", "D14", DelayTime{"T17"}},
    {"feedback", "F7", &feedbackPercent},
    {"mix", "M5", &percent},
    {"in", "I1", &level},
    {"out", "O2", &level},
    {"low-cut", "L3", &lowCutHertz},
    {"high-cut", "H4", &highCutHertz},

    {"style", "M67", choice},
    {"saturation", "S71", &percent},
    {"saturation", "S78", &percent},
    {"mod-rate", "R72", &rateHertz},
    {"mod-rate", "R75", &rateHertz},
    {"mod-rate", "R82", &rateHertz},
    {"mod-depth", "D73", &percent},
    {"mod-depth", "D76", &percent},
    {"mod-depth", "D83", &percent},
    {"mod", "S110", choice},
    {"mod", "S111", choice},
    {"mod", "S112", choice},
    {"bbd", "Q74", choice},
    {"quality", "Q81", choice},
    {"age", "A77", &percent},
    {"wow", "W79", &percent},
    {"noise", "W80", choice},
    {"amount", "A84", &percent},
    {"size", "S85", &percent},
    {"movement", "M86", &percent},
    {"dense", "D87", choice},

    {"fx", "M42", choice},
    {"fx-on-dry", "D68", choice},
    {"fx-mix", "M43", &percent},
    {"fx-mix", "M63", &percent},
    {"fx-mix", "M100", &percent},
    {"fx-mix", "M106", &percent},
    {"depth", "D55", &percent},
    {"depth", "D49", &percent},
    {"depth", "D44", &percent},
    {"depth", "D88", &percent},
    {"rate", "R57", Rate{"S58"}},
    {"rate", "R51", Rate{"S52"}},
    {"rate", "R45", Rate{"S46"}},
    {"rate", "R90", Rate{"S95"}},
    {"resonance", "P56", choice},
    {"resonance", "F50", &percent},
    {"resonance", "R89", &percent},
    {"spread", "W60", &percent},
    {"spread", "W54", &percent},
    {"spread", "W48", &percent},
    {"spread", "W92", &percent},
    {"mode", "M65", choice},
    {"mode", "F93", choice},
    {"mode", "M104", choice},
    {"mode", "M107", choice},
    {"in-loop", "F66", choice},
    {"in-loop", "F96", choice},
    {"in-loop", "P105", choice},
    {"shift", "S64", &shiftHertz},
    {"cutoff", "C94", &cutoffHertz},
    {"pitch", "S101", &semitones, linkedPitches},
    {"pitch-l", "S101", &semitones},
    {"pitch-r", "S102", &semitones},

    {"shuffle", "S18", &percent},
    {"shuffle", "S28", &percent},
    {"shuffle-a", "S28", &percent, separatePatterns},
    {"shuffle-b", "S31", &percent, separatePatterns},
    {"feel", "F19", &feelMilliseconds},
    {"feel", "F29", &feelMilliseconds},
    {"feel-a", "F29", &feelMilliseconds, separatePatterns},
    {"feel-b", "F32", &feelMilliseconds, separatePatterns},
    {"accent", "A20", onOrOffBeat},
    {"accent", "A30", onOrOffBeat},
    {"accent-a", "A30", onOrOffBeat, separatePatterns},
    {"accent-b", "A33", onOrOffBeat, separatePatterns},

    {"pan-dry", "P21", leftOrRight},
    {"pan-dry", "P36", leftOrRight},
    {"pan", "P22", leftOrRight},
    {"pan-a", "P37", leftOrRight},
    {"pan-b", "P38", leftOrRight},
    {"offset", "L23", &offsetMilliseconds},
    {"width", "W24", &widthPercent},
    {"width", "W39", &widthPercent},
    {"balance", "L34", lineAOrB},
    {"feedback-balance", "F35", lineAOrB},

    {"duck", "D26", &duckerDepth},
    {"duck-above", "D25", &duckerThreshold},
    {"duck-release", "D27", &duckerRelease},
};

constexpr Switch pingPong{"P9", true};
constexpr Switch dual{"D11", true};

// Only switches to be turned on are listed; the patcher has restored the defaults before it
// applies a routing. "Stereo" therefore flips nothing, while "Parallel" turns on D11 and then P8.
constexpr Routing allRoutings[] = {
    {"Stereo"},       {"Ping Pong", pingPong},          {"Ping Pong Reversed", pingPong, {"P10", true}},
    {"Serial", dual}, {"Parallel", dual, {"P8", true}},
};

} // namespace

std::span<const Term> vocabulary()
{
    // The table has static storage, so the span and pointers to its terms stay valid.
    return terms;
}

std::span<const Routing> routings()
{
    return allRoutings;
}

} // namespace generator
