/*
 * Builds one flat list of preset paths, such as "Classics/Kristallin", and hands out the same list
 * for the life of the program. The first call to `factoryPresetNames` runs `addCategories` and
 * then `addArtists`, and both append through `add`. Position carries meaning, since the host's
 * program numbers follow it, so the order of the two calls, of the folders and of the names inside
 * a folder all matter. Later calls only return a reference.
 */
#include <product/FactoryPresetNames.h>

// Saved projects refer to these names as they are, trailing blanks and all.

namespace KV::FXFDELAYZR {
namespace {

using Names = std::vector<std::string>;

// Joins with one slash, so "Vocal" and "Pop Vocal" give "Vocal/Pop Vocal". Names are appended as
// written, with no sorting, trimming or check for duplicates, so spelling and order are settled
// entirely by the lists below.
void add(Names& names, const std::string& folder, std::initializer_list<const char*> presets)
{
    for (const char* preset : presets)
        names.push_back(folder + '/' + preset);
}

// clang-format off
void addCategories(Names& names)
{
    // Holds 33 presets, so these take indices 0 to 32, with the INIT preset at 0. A name inserted
    // here would move every later preset up by one, and a stored program number would then pick a
    // different one.
    add(names, "Classics", {
        "INIT - Tessaro ZR", "Analogue Dual", "Classic Ping Pong", "Kristallin", "Dubmatic Tape", "Chorus Slap",
        "U-Vibe-Ish", "Shuffled Whispers", "Pad Land", "QuarterInch", "Dotted Phase", "Prime Mover", "Xtra Wide",
        "Tape 15ips", "Tape 30ips", "Jet Delay", "Grey Cluster", "Sequenced", "Analogue Move", "Pong Ping", "Dubman",
        "Micro Wide", "Freq Panner", "Width Warm", "Simplex", "Stereoflex", "Feedback Tape", "Mono Tape Slap",
        "Vintage Darkness", "Haas Stereomaker", "Muffled Quarters", "Wide Slap-Back", "Dotted Slap "});
    // Begins at index 33 and holds 25 presets, so "Rhythmic" begins at 58.
    add(names, "Modulation", {
        "Buenas Notches", "Deep Space Tape", "Bands Trip", "Modern Flange", "Filter Twin", "Diffused Flanger", "Boyz",
        "Midnight Motion", "Liquid Chorus", "Panning Phaser", "Hunter", "Psy Bands", "Solar Wind", "Stereo Ruler",
        "Peakrider", "Stereo Shimmer", "Dense Digital Taps", "Images Of Goa", "Mild Phaser", "Notched Quarters",
        "Subtle Chorus", "Doppler Delay", "Lift Me Up", "Trippy Triplets", "Dirty Panner"});
    add(names, "Rhythmic", {
        "Odd Eight", "Bongo Diddle", "L to R Straight Dual", "Diffuse Heartbeat", "Pulse Train", "Roll The Drums",
        "Staircase", "Nervous Delay", "Parallel Beat", "Digital Shuffle", "Twintage", "Flaming Ring", "Lazer Swing",
        "Weird Steps", "Shimmer Repeats", "Post Slow", "Repeater", "Shuffle Pan", "Vintage Dialogue", "Serial Trip",
        "Railway Flange", "Two Sides", "Retro Run"});
    // The blanks and the plus sign belong to the folder's name in the path.
    add(names, "Synth + Keys", {
        "Choral Waves", "Sundowner", "Atmonicer", "Rhodes On The Water", "Fairy Tail", "Padphaser", "Thin but wide",
        "Fast Tremor", "Auto Pad", "Ducked Keys", "Lazy Filter Shuffle", "Tremolay", "Deep Sustain", "Fallback Delay",
        "Phased And Confused", "Warm Pannings", "Ducked Vibration", "Crystal Grains", "Tunnel", "Tape Shift"});
    add(names, "Vocal", {
        "Pop Vocal", "Vox Angelis", "Kings Choice", "Analog Voc", "Multi Voice", "Etheral Vocal", "Non Linear",
        "Mild Tape", "Thick Vox", "Warm Response", "Micronizer", "Lush Space", "Long 4th", "Vocal Room", "Vox Doubler",
        "Soft Vocal", "Backing Vocals", "Choir Shift", "Stereo Fringe", "Sing Well"});
    add(names, "Guitar", {
        "The Knive", "80s Guitar", "Left Dry Right Tape", "Hurricane", "Backing Mist", "Guitar Shimmer",
        "Analogue Stompbox", "Crazy Phaser", "Guitar Solo", "Axis Shifter in E", "Epic Virtual", "Filtered Solo",
        "Mono Filler", "Bandschleife", "Spaghetti Taps", "Flanging Solo", "Stoned Guitar", "Chorused Tape"});
    add(names, "Drums", {
        "Resopitch", "Groovy Tape", "Philta", "Drums Phat", "Auto Res", "Boss Widner", "Shuffle Pitch", "Drum Flanger",
        "Shorty Filters", "Mighty Dub Taps", "Diffusion Shaker", "Shuffle Stutter", "Flange Bell", "Small Room",
        "Wonky Filter"});
    add(names, "Reverb", {
        "Dark Club", "Down Under", "Soft Clouds", "Tape Verb", "Gymnasius", "Clouds", "Analogue Reflections",
        "Cave Tail", "Cool Chamber", "Miraculous", "Sexy Vox", "Wormhole", "Fizz Verb", "Sigma Draconis",
        "Short Grains", "Rotating Frame", "Echo Canyon", "Bucket Room", "Relay"});
    add(names, "Special FX", {
        "The Moon Hangs Low", "Kill Gate", "Horror Train", "Bottom Wash", "The Swarm", "Auto Drone", "Nonlinear Shift",
        "Pitch Brake", "Deep Answer", "Tsoonami", "Getting Worse", "Dirty Sub", "Apollo", "Drone Descender", "Bigfoot",
        "Mad Stringer", "Move On Down", "Wide Disguise", "Scratched", "Infinite Ramp", "Runter", "Disco Force",
        "Metal Drone", "Loopo", "Drop It", "Under Water", "Shifty Jazza", "Tape Phone", "Warp Reso"});
    add(names, "Lofi", {
        "Dirty Oil Tank", "Analogue Broken", "Drumloop Lofier", "Character Tape", "Ring Echo", "Flexalogue",
        "Lofi Phaser", "Dual Degrade", "Down Below", "Old Ringer", "Junoesque", "Weird Room", "Tape Amp", "Resobot",
        "Up And Down", "Classic Sampler", "Ducked Dirt", "Mister Roboto", "Dark Feedback", "Tape Loop"});
}

// Appended after all categories, so a preset added at the end of the last artist leaves every
// existing index as it was, whereas one added to a category moves all of the artists.
void addArtists(Names& names)
{
    // The folder has two levels here, so a path such as "Artists/Amber Relay/AR Porch Light" has
    // two slashes; anything that splits the folder from the name has to look for the last one.
    add(names, "Artists/Amber Relay", {
        "AR Ballad Halo", "AR Brushed Slap", "AR Late Night Reel", "AR Porch Light", "AR Velvet Eighths"});
    add(names, "Artists/Cinder Loom", {
        "CL Ash Spiral", "CL Basement Dub", "CL Blue Hour Tape", "CL Broken Carousel", "CL Cathedral Dust",
        "CL Copper Wire", "CL Dub Siren", "CL Ember Trails", "CL Fog Horn", "CL Ghost Triplets", "CL Gravel Bounce",
        "CL Half Time Smoke", "CL Iron Stairwell", "CL Lantern Swing", "CL Melting Reel", "CL Moth Wings",
        "CL Night Ferry", "CL Radio Embers", "CL Rust Ring", "CL Skank Chamber", "CL Slow Furnace", "CL Spring Tide ",
        "CL Steppers Echo", "CL Tin Roof Rain", "CL Woven Dots"});
    add(names, "Artists/Glass Meridian", {
        "GM Aurora Fifths", "GM Crystal Ladder", "GM Frozen Lake", "GM Octave Bloom", "GM Polar Chorus",
        "GM Prism Pong", "GM Silver Thread", "GM Skylight Wash", "GM Zenith Shimmer"});
    add(names, "Artists/Kelp Circuit", {
        "KC Abyss Sweep", "KC Bubble Filter", "KC Coral Steps", "KC Diving Bell", "KC Jellyfish Phase",
        "KC Plankton Swarm", "KC Riptide Flange", "KC Sonar Ping.kvfx", "KC Tide Pool", "KC Undertow"});
    add(names, "Artists/Nine Foxgloves", {
        "NF Attic Cassette", "NF Bedroom Double", "NF Daydream Dotted", "NF Faded Photograph", "NF Garden Wall",
        "NF Honey Warble", "NF Lullaby Quarters", "NF Paper Moonlight", "NF Sunday Slapback", "NF Whisper Duck",
        "NF Wildflower Haze"});
    add(names, "Artists/Tundra Postcard", {
        "TP Avalanche Drop", "TP Black Ice", "TP Distant Beacon", "TP Morse Code", "TP Permafrost Drone",
        "TP Sleigh Shuffle", "TP Thaw", "TP Whiteout"});
}
// clang-format on

} // namespace

// The reference stays valid until static objects are destroyed, and the vector is const, so
// callers may keep pointers to its strings.
const std::vector<std::string>& factoryPresetNames()
{
    // A function-local static is initialized once, even when several threads make the first call
    // together; the others wait until the list is complete. After that the list is only read,
    // which needs no lock.
    static const Names names = [] {
        Names all;
        addCategories(all);
        addArtists(all);
        return all;
    }();
    return names;
}

} // namespace KV::FXFDELAYZR
