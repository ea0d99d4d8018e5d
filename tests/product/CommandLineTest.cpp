/*
 * Runs the built command-line host through the shell, as a user would, and checks its exit status,
 * its two output streams and the files that it leaves. A typical test writes its inputs into a
 * work folder, passes an argument string to run(), and compares the Outcome that comes back;
 * render() wraps that path for runs that must succeed without a word, and decodes the sound they
 * wrote. The captured streams lie beside the work folder and not in it, so that a listing of the
 * folder shows what the test and the program made. Tests that harm installed files first copy the
 * built tree and point the fixture's program at the copy. Across the tests, status 0 is success, 2
 * a mistake in the command line and 1 another failure.
 */
#include "Track.h"

#include <support/TemporaryHome.h>

#include <sndfile.hh>

#include <array>
#include <climits>
#include <fcntl.h>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <sys/stat.h>
#include <thread>
#include <unistd.h>

namespace {

using namespace testing;
namespace fs = std::filesystem;

// The rate of inputs that are written without one of their own. Expected lengths are worked out
// from it: a tail of 0.5 seconds adds rate / 2, or 22050 frames.
constexpr int rate = 44100;

// The order of the fields is part of the contract: FieldsAre(status, output, errors) and the
// structured bindings in the tests match them by position, so a field moved or added here changes
// the meaning of every such check or stops it compiling.
struct Outcome {
    int status;
    std::string output;
    std::string errors;

    // GoogleTest finds this by argument-dependent lookup when an expectation on an Outcome fails.
    // PrintToString quotes the texts and escapes their tabs and line breaks, which matter in these
    // comparisons and would be hard to see if printed raw.
    friend void PrintTo(const Outcome& outcome, std::ostream* stream)
    {
        *stream << "exit " << outcome.status << ", output " << PrintToString(outcome.output) << ", errors "
                << PrintToString(outcome.errors);
    }
};

/// Runs tessaro-host in a folder of its own.
struct CommandLine : Test {
    // The member initializers have run by the time this body starts, so folder already holds its
    // path although it is declared at the end of the struct.
    CommandLine() { fs::create_directory(folder); }

    // Gives a file's bytes as they are. A file that cannot be opened reads as an empty string,
    // without an error, so a test that expects emptiness does not by itself show that the file
    // exists.
    static std::string contentOf(const fs::path& file)
    {
        std::ifstream stream(file, std::ios::binary);
        return {std::istreambuf_iterator<char>(stream), {}};
    }

    // Runs the program in the work folder with arguments spliced into a shell line unquoted: the
    // caller quotes names with blanks, and may use shell syntax such as $(...) or a second command
    // after &&. The preparation runs in the same shell before it, so an export, an exec or a
    // ulimit there holds for the program too; its default, "true", does nothing.
    Outcome run(const std::string& arguments, const std::string& preparation = "true") const
    {
        // The redirections bind to the last command of the && chain alone. Both targets are in the
        // parent folder, since files made in the work folder would turn up in files() and upset
        // the tests that compare its listing.
        const std::string command = "cd '" + folder.string() + "' && " + preparation + " && '" + program.string() +
                                    "' " + arguments + " >../output 2>../errors";
        // system() waits for the shell to end, so both streams are complete by the time they are
        // read below.
        const int status = std::system(command.c_str());
        return {WEXITSTATUS(status), contentOf(folder / "../output"), contentOf(folder / "../errors")};
    }

    // Writes audio as a sound file in the work folder, in the given libsndfile format. The sample
    // rate goes into the header as it is and nothing is resampled, so the same frames last longer
    // at a lower rate.
    void write(const std::string& name, const host::Audio& audio, int format = SF_FORMAT_WAV | SF_FORMAT_FLOAT,
               int sampleRate = rate) const
    {
        // The handle closes the file when it goes out of scope at the end of this method. That
        // completes the header, which must have happened before a test runs the program on the
        // file.
        SndfileHandle file(folder / name, SFM_WRITE, format, static_cast<int>(audio.channelCount()), sampleRate);
        for (std::size_t frame = 0; frame < audio.frameCount(); ++frame) {
            // Audio keeps each channel apart while libsndfile takes interleaved samples, so one
            // frame at a time is gathered across the channels and written. With no frames the loop
            // does not run and the file holds a header alone, as the test of empty input needs.
            std::vector<float> samples(audio.channelCount());
            for (std::size_t channel = 0; channel < samples.size(); ++channel)
                samples[channel] = audio[channel][frame];
            file.writef(samples.data(), 1);
        }
    }

    /// What a render that must succeed in silence wrote.
    host::Audio render(const std::string& input, const std::string& options) const
    {
        // The output is always out.wav, so each call replaces the sound of the one before; callers
        // compare the returned Audio and not the file. The checks here are EXPECT and not ASSERT
        // because ASSERT needs a function that returns void, so the method goes on to read the
        // file even after a failed run.
        EXPECT_THAT(run("render " + input + " out.wav " + options), FieldsAre(0, "", ""));
        SndfileHandle file(folder / "out.wav");
        EXPECT_EQ(file.format(), SF_FORMAT_WAV | SF_FORMAT_FLOAT);
        // The output keeps the input's rate. The built-in ":phrase" is no file that could be
        // opened to ask, so its 48000 Hz is stated here.
        EXPECT_EQ(file.samplerate(), input == ":phrase" ? 48000 : SndfileHandle(folder / input).samplerate());

        // Sized for all channels of all frames, because readf counts frames and not samples: a
        // stereo file of 1000 frames needs 2000 floats.
        std::vector<float> samples(file.frames() * file.channels());
        file.readf(samples.data(), file.frames());
        host::Audio audio(file.channels(), file.frames());
        // Takes the interleaved samples apart again. In stereo, index 5 is channel 5 % 2 = 1 at
        // frame 5 / 2 = 2.
        for (std::size_t index = 0; index < samples.size(); ++index)
            audio[index % audio.channelCount()][index / audio.channelCount()] = samples[index];
        return audio;
    }

    // The names in the work folder, without their contents. A directory iterator gives them in no
    // particular order, and the set makes two listings comparable.
    std::set<fs::path> files() const { return {fs::directory_iterator(folder), {}}; }

    /// A copy of the built tree, whose factory presets a test may harm: its top folder.
    static fs::path copyOfTheTree()
    {
        // The program is in the tree's bin folder, so two steps up from it is the top that bin,
        // lib and share hang from.
        const fs::path built = fs::path(HOST_PROGRAM).parent_path().parent_path();
        const fs::path tree = support::home() / "tree";
        fs::create_directory(tree);
        // All three parts are copied with their places kept, so that the copied program can be run
        // with the copied plug-in and the copied presets.
        for (const char* part : {"bin", "lib", "share"})
            fs::copy(built / part, tree / part, fs::copy_options::recursive);
        return tree;
    }

    // The tests rely on ".." from here being a folder where run() may leave its captured streams.
    const fs::path folder = support::home() / "work";
    // Not const, so that a test can run a copied program through run(). Code that uses
    // HOST_PROGRAM directly is not affected by a change here.
    fs::path program = HOST_PROGRAM;
};

// A mono input gives two channels unless --mono is given, and the tail is 2 seconds unless --tail
// says otherwise.
TEST_F(CommandLine, RendersTheInputAndItsTailInStereoUnlessToldToStayMono)
{
    // A single click in 1000 frames makes both the length and the place of the echo easy to tell.
    write("click.flac", impulse(1, 1000), SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    const host::Audio stereo = render("click.flac", "--set Mix=1");
    // 1000 frames of input and two seconds of tail at 44100 Hz make 89200 frames.
    ASSERT_EQ(std::pair(stereo.channelCount(), stereo.frameCount()), std::pair(2UL, 1000UL + 2 * rate));
    // With Mix=1 the echo alone is heard, and the delay is half a second when none is set, so the
    // loudest frame is near 22050. The 44 frames of tolerance are about one millisecond.
    EXPECT_NEAR(loudestFrame(stereo[1]), rate / 2.0, 44);

    // Half a second of tail gives 1000 + 22050 = 23050 frames. The input is no multiple of 33
    // frames long, so the render must also cope with a last block that is not full.
    const host::Audio mono = render("click.flac", "--mono --tail 0.5 --block 33");
    EXPECT_EQ(std::pair(mono.channelCount(), mono.frameCount()), std::pair(1UL, 1000UL + rate / 2));
}

// Tries a rate below the 88.2 kHz mark and two above it. If the reported delay were not made up
// for, the dry click would come out later than frame 1000.
TEST_F(CommandLine, MakesUpForThePlugInsLatencySoThatTheDrySoundKeepsItsFrame)
{
    // From 88.2 kHz on the plug-in resamples inside, and reports the delay that this makes.
    constexpr std::size_t clickFrame = 1000;
    for (const int sampleRate : {48000, 96000, 192000}) {
        // Both channels carry the same click, so that checking one of them is enough for its
        // place.
        host::Audio click(2, 4000);
        click[0][clickFrame] = click[1][clickFrame] = 0.5f;
        write("click.wav", click, SF_FORMAT_WAV | SF_FORMAT_FLOAT, sampleRate);
        // The length is checked along with the place, since dropping the delayed start must not
        // shorten the end: at 96000 Hz the result is 4000 + 48000 frames.
        const host::Audio dry = render("click.wav", "--set Mix=0 --tail 0.5");
        EXPECT_EQ(dry.frameCount(), click.frameCount() + sampleRate / 2) << sampleRate;
        EXPECT_EQ(loudestFrame(dry[0]), clickFrame) << sampleRate;
        // A bypassed render is compared sample for sample, which catches a shift of a single frame
        // as well as any change of level.
        EXPECT_EQ(render("click.wav", "--bypass --tail 0"), click) << sampleRate;

        // As does the host's bypass, from the start, or switched either way during the render.
        host::Audio clicks(2, 4000);
        // One click right at the start and two later ones. The first is at 5 because the window
        // below begins five frames before each click, and an earlier one would make that unsigned
        // subtraction wrap around.
        for (const std::size_t frame : {5, 1000, 3000})
            clicks[0][frame] = clicks[1][frame] = 0.5f;
        write("clicks.wav", clicks, SF_FORMAT_WAV | SF_FORMAT_FLOAT, sampleRate);
        EXPECT_EQ(render("clicks.wav", "--set 'Master Bypass=on' --tail 0"), clicks) << sampleRate;
        // The switch at 0.01 seconds falls on frame 480, 960 or 1920 at the three rates, so it
        // always lies between two of the clicks, and clicks are checked on both sides of it in
        // both directions.
        for (const char* switched :
             {"--at 0.01:MasterBypassID=1", "--set 'Master Bypass=on' --at 0.01:MasterBypassID=0"}) {
            // Mix=0 leaves the dry sound while the bypass is off, so the clicks should stay in
            // place whichever path is in use.
            const host::Audio output = render("clicks.wav", std::string(switched) + " --set Mix=0 --tail 0");
            for (const std::size_t frame : {5, 1000, 3000}) {
                // Forty frames from five before the click, so a click in its place is at index 5
                // of the window. The last window ends at frame 3035, inside the 4000 of the input.
                const std::span<const float> around = output[0].subspan(frame - 5, 40);
                EXPECT_EQ(loudestFrame(around), 5U) << sampleRate << " " << switched << " " << frame;
                // The loudest frame of a window that is nearly silent could be at 5 by chance, so
                // the click must also have kept a real level.
                EXPECT_GT(peak(around), 0.1f) << sampleRate << " " << switched << " " << frame;
            }
        }
    }
}

// Checks both sides of the limit: at 3200 Hz the delay times are right over their whole range, and
// at 3199 Hz the input is refused before an output file exists.
TEST_F(CommandLine, PlaysTheLowestRateAtWhichTheDelayTimesHoldAndRefusesLowerOnes)
{
    constexpr int lowest = 3200;
    // Three seconds long, so that the longest delay, 2000 ms or 6400 frames, still falls inside
    // the 9600 frames with no tail.
    write("slow.wav", impulse(2, lowest * 3), SF_FORMAT_WAV | SF_FORMAT_FLOAT, lowest);
    for (const int milliseconds : {1, 100, 1000, 2000}) {
        const host::Audio echo =
            render("slow.wav", "--tail 0 --set Mix=1 'Delay Time=" + std::to_string(milliseconds) + " ms'");
        // The division is one of integers: 1 ms at 3200 Hz is 3.2 frames, which counts as 3 and
        // expects the echo at frame 5, and 2000 ms expects it at 6402.
        EXPECT_EQ(loudestFrame(echo[0]), lowest * milliseconds / 1000 + 2) << milliseconds;
    }

    // This rate hides the constant of the same name inside the loop. The first value is one below
    // the limit, which catches a comparison that is off by one.
    for (const int rate : {lowest - 1, 1000, 1}) {
        write("slower.wav", impulse(2, 3000), SF_FORMAT_WAV | SF_FORMAT_FLOAT, rate);
        EXPECT_THAT(run("render slower.wav slower-out.wav"),
                    FieldsAre(1, "",
                              "tessaro-host: cannot read slower.wav: its sample rate is " + std::to_string(rate) +
                                  " Hz, and only rates from 3200 to 768000 Hz can be played\n"));
        // The refusal must come before the output is opened, or an empty or partial file would be
        // left behind.
        EXPECT_FALSE(fs::exists(folder / "slower-out.wav")) << rate;
    }
}

TEST_F(CommandLine, BypassGivesTheInputBack)
{
    // Noise differs from frame to frame, so a shift, a swapped channel or a change of level breaks
    // the equality.
    const host::Audio input = noise(2, 40000);
    write("in.wav", input);
    EXPECT_EQ(render("in.wav", "--bypass --tail 0"), input);
    // The phrase has no file to compare with, so it is enough that its second channel carries
    // sound.
    EXPECT_GT(peak(render(":phrase", "--bypass --tail 0")[1]), 0.2f);
}

// The extension alone chooses container and sample format, and its letter case does not count. A
// format with a fixed full scale warns of clipped samples and still succeeds; the float WAV can
// hold them and stays silent.
TEST_F(CommandLine, WritesTheFormatThatOutsNameSaysAndTellsWhenItClips)
{
    write("in.wav", noise(2, 4410));
    const std::pair<const char*, int> formats[] = {
        {"out.flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_24},
        {"out.AIFF", SF_FORMAT_AIFF | SF_FORMAT_PCM_24},
        {"out.aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_24},
        {"out.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
    };
    for (const auto& [name, format] : formats) {
        EXPECT_THAT(run(std::string("render in.wav ") + name + " --tail 0.5"), FieldsAre(0, "", "")) << name;
        SndfileHandle file(folder / name);
        EXPECT_EQ(file.format(), format) << name;
        // The tail is counted in every format alike: 4410 + 22050 = 26460 frames.
        EXPECT_EQ(file.frames(), 4410 + rate / 2) << name;
    }

    // A float WAV's format chunk has the empty extension that readers look for.
    render("in.wav", "--tail 0");
    const std::string wave = contentOf(folder / "out.wav");
    // The chunk's name is at byte 12, after the 12 bytes of the RIFF header. Its size is 0x12, or
    // 18: the usual 16 bytes and a two-byte extension length; the format tag 3 stands for float
    // samples. The explicit length of 10 is needed because the literal holds zero bytes, at which
    // it would otherwise end.
    EXPECT_EQ(wave.substr(12, 10), std::string("fmt \x12\0\0\0\x03\0", 10));
    // The format data starts at byte 20 and its first 16 bytes end at 36. The two zeros there are
    // the extension's length, and the next chunk, "fact", must follow at once.
    EXPECT_EQ(wave.substr(36, 6), std::string("\0\0fact", 6));

    // With Mix=0 the noise goes straight through both gains, 24 dB together, which takes it past
    // full scale. The leading blank lets the options be appended to a file name.
    const char* const loud = " --tail 0 --set In=12dB Out=12dB Mix=0";
    for (const std::string name : {"loud.flac", "loud.ogg"}) {
        EXPECT_THAT(run("render in.wav " + name + loud),
                    FieldsAre(0, "",
                              MatchesRegex("tessaro-host: " + name +
                                           " clipped: [0-9]+ samples went past full scale, by up to [0-9.]+ dB\n")));
        // Clipping changes the values of samples and not their number.
        EXPECT_EQ(SndfileHandle(folder / name).frames(), 4410);
    }
    EXPECT_THAT(run(std::string("render in.wav loud.wav") + loud), FieldsAre(0, "", ""));
}

// A pipe cannot be rewound, so formats whose header is completed at the end must be refused before
// anything is written to it, while FLAC and Ogg must come through as files that decode in full.
TEST_F(CommandLine, WritesIntoAPipeTheFormatsThatStreamWholeAndRefusesTheOthersBeforePlaying)
{
    write("in.wav", noise(2, 4410));
    const std::pair<const char*, const char*> pipes[] = {
        {"pipe.flac", ""},
        {"pipe.ogg", ""},
        {"pipe.wav", "tessaro-host: cannot write pipe.wav: a .wav file's header is completed at its end, and a pipe "
                     "cannot seek back to it\n"},
        {"pipe.aif", "tessaro-host: cannot write pipe.aif: a .aif file's header is completed at its end, and a pipe "
                     "cannot seek back to it\n"},
    };
    for (const auto& [name, refusal] : pipes) {
        const fs::path pipe = folder / name;
        // Each round has its own pipe, named by its extension, since mkfifo fails on a name that
        // exists.
        ASSERT_EQ(mkfifo(pipe.c_str(), 0600), 0);
        std::string streamed;
        // Opening a FIFO for reading blocks until a writer opens it, and a writer blocks until
        // there is a reader. The reader therefore needs a thread of its own, started before the
        // program.
        std::thread reader([&] { streamed = contentOf(pipe); });
        const Outcome outcome = run(std::string("render in.wav ") + name + " --tail 0");
        // Should the program not have opened it, the reader still waits for a writer.
        close(open(pipe.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
        // The thread writes to streamed, so it may not be read before the join.
        reader.join();
        if (*refusal != '\0') {
            EXPECT_THAT(outcome, FieldsAre(1, "", refusal));
            // An empty stream shows that the refusal came before the first byte of a header.
            EXPECT_EQ(streamed, "") << name;
            continue;
        }
        EXPECT_THAT(outcome, FieldsAre(0, "", "")) << name;
        const fs::path copy = folder / (std::string("streamed") + pipe.extension().string());
        // The temporary stream is closed at the end of this statement, so the copy is complete
        // when it is opened below. The FLAC copy is read once more at the end of the test.
        std::ofstream(copy, std::ios::binary) << streamed;
        SndfileHandle file(copy);
        // Room for 8192 frames of two channels.
        std::vector<float> samples(2 * 8192);
        sf_count_t frames = 0;
        // Counts by decoding until nothing more comes, because a streamed header need not state a
        // length. The last round adds the 0 that ends the loop.
        for (sf_count_t got = 1; got > 0; frames += got)
            got = file.readf(samples.data(), 8192);
        EXPECT_EQ(frames, 4410) << name;
    }

    // A FLAC stream is the file but for what its header's summary leaves unknown: the checksum, the length and the
    // frame sizes, which the encoder fills in at the end.
    constexpr std::size_t afterSummary = 4 + 4 + 34;
    EXPECT_THAT(run("render in.wav file.flac --tail 0"), FieldsAre(0, "", ""));
    const std::string file = contentOf(folder / "file.flac");
    const std::string stream = contentOf(folder / "streamed.flac");
    // The late values overwrite bytes that are there already, so they change no sizes.
    EXPECT_EQ(stream.size(), file.size());
    // Compared inside EXPECT_TRUE, so that a mismatch does not print two binary files.
    EXPECT_TRUE(stream.substr(afterSummary) == file.substr(afterSummary));
}

// An input that ends early plays as far as it goes, with one warning and status 0, and its real
// length is what counts from then on. One with no sound at all is an error.
TEST_F(CommandLine, PlaysWhatThereIsOfAnInputThatWasCutOff)
{
    // An Ogg stream states no length, and one that was cut off lacks the mark of its end. Its pages hold some 10000
    // frames each.
    const std::tuple<const char*, int, const char*> formats[] = {
        {".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16, "though its header says 100000"},
        {".aiff", SF_FORMAT_AIFF | SF_FORMAT_PCM_24, "though its header says 100000"},
        {".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16, "though its header says 100000"},
        {".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS, "without the mark that ends its stream"},
    };
    for (const auto& [extension, format, shortOf] : formats) {
        const std::string whole = std::string("whole") + extension;
        const std::string cut = std::string("cut") + extension;
        write(whole, noise(2, 100000), format);
        const std::string content = contentOf(folder / whole);
        // Half of the bytes is about half of the frames, with the header intact.
        std::ofstream(folder / cut, std::ios::binary) << content.substr(0, content.size() / 2);

        const auto [status, output, errors] = run("render " + cut + " out.wav --tail 0");
        std::smatch found;
        // The group captures the number of frames that the program claims to have found, which is
        // then held against what it wrote.
        const std::regex warning("tessaro-host: " + cut + " ends after ([0-9]+) frames, " + shortOf +
                                 "; what is there plays\n");
        // The match keeps iterators into errors, so errors must outlive its use below. This is an
        // ASSERT because the captured number would be missing without a match.
        ASSERT_TRUE(std::regex_match(errors, found, warning)) << errors;
        EXPECT_EQ(status, 0);
        const sf_count_t frames = std::stoll(found[1]);
        // Half of 100000 frames, less what is lost where a compressed block or page was cut, must
        // still leave more than 30000.
        EXPECT_GT(frames, 30000) << cut;
        EXPECT_EQ(SndfileHandle(folder / "out.wav").frames(), frames) << cut;
        // 1.5 seconds is frame 66150: inside the 100000 frames that the header states, past the
        // half that is there. The refusal shows that times are checked against the real length.
        EXPECT_THAT(run("render " + cut + " out.wav --tail 0 --at 1.5:Mix=1"),
                    FieldsAre(2, "", HasSubstr("--at 1.5: the render ends at")))
            << cut;
    }

    // Of one that was cut before any of its sound, nothing plays. An Ogg stream's sound begins on the first page that
    // counts frames, and a page decodes only whole.
    const std::string ogg = contentOf(folder / "whole.ogg");
    // In an Ogg page header the 8-byte position comes after the 4 bytes of "OggS", one byte of
    // version and one of flags.
    constexpr std::size_t pageFramesAt = 6;
    std::size_t firstSound = 0;
    // Steps from page to page while the position is zero, as it is on pages that hold headers.
    // Starting one byte on skips the page that was just looked at. The test for npos comes first,
    // since substr with an offset past the end throws.
    do
        firstSound = ogg.find("OggS", firstSound + 1);
    while (firstSound != std::string::npos && ogg.substr(firstSound + pageFramesAt, 8) == std::string(8, '\0'));
    ASSERT_NE(firstSound, std::string::npos);
    // The headers are whole, but the first page with sound breaks off after 100 bytes.
    std::ofstream(folder / "soundless.ogg", std::ios::binary) << ogg.substr(0, firstSound + 100);
    // 44 bytes of header and a single byte of sound, less than the 4 bytes that a 16-bit stereo
    // frame takes.
    std::ofstream(folder / "soundless.wav", std::ios::binary) << contentOf(folder / "whole.wav").substr(0, 45);
    for (const std::string soundless : {"soundless.ogg", "soundless.wav"}) {
        EXPECT_THAT(
            run("render " + soundless + " out.wav"),
            FieldsAre(1, "",
                      "tessaro-host: cannot read " + soundless + ": it is damaged: it ends before any of its sound\n"));
    }

    // A streamed file's header states no length, so all that it holds plays without a word: its data size is
    // 0xFFFFFFFF, or 0 as a recording that was not finished leaves it.
    write("whole.wav", noise(2, 20000), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    for (const std::string& unknownSize : {std::string(4, '\xff'), std::string(4, '\0')}) {
        std::string streamed = contentOf(folder / "whole.wav");
        // In the 44-byte header of a plain PCM file, the size of the data chunk is the four bytes
        // from 40 on.
        streamed.replace(40, 4, unknownSize);
        std::ofstream(folder / "streamed.wav", std::ios::binary) << streamed;
        EXPECT_THAT(run("render streamed.wav out.wav --tail 0"), FieldsAre(0, "", ""));
        // All 20000 frames must be found by reading on to the end of the file, whichever of the
        // two values is in the header.
        EXPECT_EQ(SndfileHandle(folder / "out.wav").frames(), 20000);
        EXPECT_EQ(contentOf(folder / "out.wav").substr(12, 10), std::string("fmt \x12\0\0\0\x03\0", 10));
        // 20000 frames and a tail of 4410 make 24410, or 0.554 seconds. An --at of 0.6 is past
        // that, so the check of times must also know the true length when the header does not.
        EXPECT_THAT(run("render streamed.wav out.wav --tail 0.1 --at 0.6:Mix=1"),
                    FieldsAre(2, "", HasSubstr("the render ends at 0.554 seconds")));
    }
}

// Each input is rendered from the disk and from a pipe, and the two results must agree in their
// bytes and in their messages but for the name. The inputs cover headers with no length, a file
// that was cut short, and two compressed formats.
TEST_F(CommandLine, PlaysAnInputFromAPipeAsTheSameFileFromTheDisk)
{
    write("whole.wav", noise(2, 20000), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
    const std::string wave = contentOf(folder / "whole.wav");
    std::ofstream(folder / "streamed.wav", std::ios::binary) << std::string(wave).replace(40, 4, 4, '\xff');
    std::ofstream(folder / "unfinished.wav", std::ios::binary) << std::string(wave).replace(40, 4, 4, '\0');
    // Half of the 80044 bytes is 40022, which leaves 9994 whole frames after the header; with the
    // tail of 4410 the result still passes the check for more than 10000 below.
    std::ofstream(folder / "cut.wav", std::ios::binary) << wave.substr(0, wave.size() / 2);
    write("whole.flac", noise(2, 20000), SF_FORMAT_FLAC | SF_FORMAT_PCM_16);
    write("whole.ogg", noise(2, 20000), SF_FORMAT_OGG | SF_FORMAT_VORBIS);

    for (const std::string input : {"streamed.wav", "unfinished.wav", "cut.wav", "whole.flac", "whole.ogg"}) {
        const Outcome fromDisk = run("render " + input + " disk.wav --tail 0.1");
        ASSERT_EQ(fromDisk.status, 0) << input;
        EXPECT_GT(SndfileHandle(folder / "disk.wav").frames(), 10000) << input;

        // As `cat input | tessaro-host render /dev/stdin ...` has it.
        const std::string feed = "mkfifo feed && { cat " + input + " >feed & } && exec <feed";
        const Outcome fromPipe = run("render /dev/stdin pipe.wav --tail 0.1", feed);
        // The next round's mkfifo would fail if the name were still there.
        fs::remove(folder / "feed");
        // A warning such as the one for the cut file names the input, so the name is replaced
        // before the messages are compared.
        EXPECT_THAT(fromPipe, FieldsAre(0, "", std::regex_replace(fromDisk.errors, std::regex(input), "/dev/stdin")))
            << input;
        EXPECT_TRUE(contentOf(folder / "pipe.wav") == contentOf(folder / "disk.wav")) << input;
    }
}

TEST_F(CommandLine, KnowsAnInputWithoutAHeaderByItsExtension)
{
    // Raw GSM 6.10 holds no word of its format, which its extension gives: mono at 8000 Hz.
    const host::Audio input = noise(1, 8000);
    // GSM 6.10 codes 160 samples at a time, and 8000 is exactly 50 such blocks, so no padding
    // alters the frame count that is compared below.
    write("headerless.gsm", input, SF_FORMAT_RAW | SF_FORMAT_GSM610, 8000);
    const host::Audio output = render("headerless.gsm", "--tail 0 --set 'Master Bypass=on'");
    ASSERT_EQ(output.frameCount(), input.frameCount());
    // The coding loses detail, so the output cannot be compared with the noise; it must only be
    // clearly louder than silence.
    EXPECT_GT(*std::ranges::max_element(output[0]), 0.05F);
}

// Covers when a change takes effect, in which order changes are read, and that what they did ends
// up in the saved state. A name such as "Ph Depth" is known only once the modulation mode that
// brings it has been set.
TEST_F(CommandLine, AutomationStartsAtItsFrameAndMayUseANameThatAModeBrings)
{
    const host::Audio input = noise(2, 8000);
    write("in.wav", input);
    // The times are given out of order on purpose: the changes at 0.15 seconds come before the one
    // at 0.1 on the command line, and each must still happen at its own time.
    const host::Audio output = render("in.wav", "--tail 0 --set Mix=1 --at '0.15:Modulation Mode=0.2' "
                                                "--at '0.15:Ph Depth=@1' --at 0.1:MasterBypassID=1 --save-state saved");
    // 0.1 seconds is frame 4410. Before it the sound is all wet, and the first echo would come
    // only after half a second, so there is near silence; from that frame on the bypass gives the
    // input back exactly.
    EXPECT_LT(peak(output[0].first(4410)), 1e-3f);
    EXPECT_TRUE(std::ranges::equal(output[0].subspan(4410), input[0].subspan(4410)));
    EXPECT_THAT(run("params --state saved").output, HasSubstr("0017\tPh Depth\t1\t"));
    // One at the very end of the render is in the state that it leaves.
    EXPECT_THAT(run("render :phrase out.wav --tail 1 --at 5:Mix=1 --save-state saved"), FieldsAre(0, "", ""));
    EXPECT_THAT(run("params --state saved").output, HasSubstr("0004\tMix\t1\t"));

    // A list ends with the first argument that is not of its form, and "--" ends the options.
    EXPECT_THAT(run("render --set Mix=0 Feedback=50% in.wav --at 0.1:Mix=0.25 0.1:Feedback=20% --save-state saved -- "
                    "out.wav"),
                FieldsAre(0, "", ""));
    // The later changes win over the first settings. Feedback runs to 120 %, so 20 % is the
    // fraction 20 / 120 = 0.1666667.
    EXPECT_THAT(run("params --state saved").output,
                AllOf(HasSubstr("0004\tMix\t0.25\t"), HasSubstr("\tFeedback\t0.1666667\t20.0 %")));

    // Changes at one moment are read in the order given, each against the ones before it, as --set reads them; at the
    // very end of the render too.
    const std::pair<const char*, const char*> sameMoment[] = {
        {"in.wav out.wav --tail 0 --at '0.1:Time Mode=Straight' --at '0.1:Delay Time=1/4'",
         "'Time Mode=Straight' 'Delay Time=1/4'"},
        {"in.wav out.wav --tail 0 --at '0.1:Delay Time=250 ms' --at '0.1:Time Mode=Straight'",
         "'Delay Time=250 ms' 'Time Mode=Straight'"},
        {":phrase out.wav --tail 1.5 --at '5.5:Time Mode=Straight' '5.5:Delay Time=1/8'",
         "'Time Mode=Straight' 'Delay Time=1/8'"},
    };
    for (const auto& [changes, settings] : sameMoment) {
        EXPECT_THAT(run(std::string("render --save-state saved ") + changes), FieldsAre(0, "", "")) << changes;
        EXPECT_EQ(run("params --state saved").output, run(std::string("params --set ") + settings).output) << changes;
    }
}

// A state is loaded first and the settings are applied on top, wherever they stand on the command
// line. The list has one line for each parameter, with its id, name, fraction and shown text.
TEST_F(CommandLine, ListsParametersWithTheStateFirstAndThenEachSetting)
{
    // A parameter may be named by its id, as 0004 is here for Mix, and Mix is saved at 0.1 so that
    // the next command can show a setting winning over the state.
    EXPECT_THAT(run("params --set 'Modulation Mode=0.2' --set 'Ph Depth=@0.75' --set 0004=0.1 --save-state saved"),
                FieldsAre(0, _, ""));
    EXPECT_THAT(contentOf(folder / "saved"), StartsWith("C$vK"));

    // --set stands before --state on purpose: Mix must read 1 and not the saved 0.1. The listing
    // must also work without a complaint when the environment names display 4711 and has an empty
    // runtime folder.
    const auto [status, list, errors] =
        run("params --set Mix=1 --state saved", "export DISPLAY=:4711 XDG_RUNTIME_DIR=");
    EXPECT_EQ(errors, "");
    EXPECT_EQ(std::ranges::count(list, '\n'), 57);
    // Three tabs on each of the 57 lines separate four columns.
    EXPECT_EQ(std::ranges::count(list, '\t'), 57 * 3);
    EXPECT_THAT(list, AllOf(StartsWith("MasterBypassID\tMaster Bypass\t0\tbypass\n"), HasSubstr("0004\tMix\t1\t"),
                            HasSubstr("0001\tDelay Time\t0.25\t 500 ms\n"), HasSubstr("0017\tPh Depth\t0.75\t")));

    // A state may be saved back where it came from.
    EXPECT_THAT(run("params --state saved --set Mix=1 --save-state saved"), FieldsAre(0, list, ""));
    // Read back in a run of its own, which shows that the file was replaced and not just that the
    // list was printed.
    EXPECT_THAT(run("params --state saved").output, HasSubstr("0004\tMix\t1\t"));
}

// A value may be typed as the text that the plug-in shows or as a fraction of its travel. The
// first table pairs the two forms, the second checks that a typed text is shown again, and the
// third lists what is refused and the words of the refusal.
TEST_F(CommandLine, TakesAValueAsThePlugInShowsItOrAsAFraction)
{
    // Each left side must give the same list as its right side. The fractions follow from the
    // ranges: 250 of 2000 ms is 0.125, Phaser is step 1 of 7 and so 0.14285715, 10 % Lag is 0.5 +
    // 0.1 / 2 = 0.55, a shift of +1 between -12 and 12 is 13 / 24 = 0.5416667, and 96 BPM between
    // 20 and 300 is 76 / 280 = 0.2714286.
    const std::pair<const char*, const char*> alike[] = {
        {"--set 'Delay Mode=Tape Echo' --set 'Delay Time=250 ms'", "--set 'Delay Mode=0.5' --set 'Delay Time=0.125'"},
        {"--set Mix=40% 'Feedback=60.0 %' 'LoCut=off' 'Modulation Mode=phaser'",
         "--set Mix=0.4 Feedback=0.5 LoCut=0 'Modulation Mode=0.14285715'"},
        {"--set 'Mix= 60% /  40%' 'Width=Stereo' 'Pan dry=30 % Left' 'Feel=10% Lag'",
         "--set Mix=0.4 Width=0.5 'Pan dry=0.35' Feel=0.55"},
        // A bare number that the parameter shows is that value, from 0 to 1 as well. Elsewhere a bare number from 0
        // to 1, signed or not, is a fraction, and "@" makes a fraction of any.
        {"--set 'Modulation Mode=Phaser' 'Ph Fbk=4'", "--set 'Modulation Mode=Phaser' 'Ph Fbk=@0.8'"},
        {"--set 'Modulation Mode=Pitch Shifter' 'PS Shift L=-12' 'PS Shift R=12'",
         "--set 'Modulation Mode=Pitch Shifter' 'PS Shift L=@0' 'PS Shift R=@1'"},
        {"--set 'Modulation Mode=Filter' 'Flt Depth=1.40'", "--set 'Modulation Mode=Filter' 'Flt Depth=@0.14'"},
        {"--set 'Modulation Mode=Pitch Shifter' 'PS Shift L=0' 'PS Shift R=+1'",
         "--set 'Modulation Mode=Pitch Shifter' 'PS Shift L=@0.5' 'PS Shift R=@0.5416667'"},
        {"--set 'Modulation Mode=Phaser' 'Ph Fbk=1' 'Ph Depth=0.10'",
         "--set 'Modulation Mode=Phaser' 'Ph Fbk=@0.2' 'Ph Depth=@0.01'"},
        {"--set Saturation=0.10 Mix=@0.4", "--set Saturation=@0.01 Mix=0.4"},
        {"--set Mix=+0.5 'Delay Time=+0.25' In=@-0", "--set Mix=0.5 'Delay Time=0.25' In=0"},
        {"--set Mix=-0.0 'Delay Time=-0' Feedback=-0e3", "--set Mix=0 'Delay Time=0' Feedback=0"},
        // The typed number as closely as the texts tell it: where "-0.0dB" turns into "0.0dB", and the middle of
        // those that show "50.0 %".
        {"--set 'In=0 dB' 'Out=-0 dB' Feedback=50%", "--set In=0.7624031 Out=0.762403 Feedback=0.4166667"},
        // An end of the travel, or a round fraction, where it shows the text or the word that stands for it.
        {"--set Mix=0% 'Feel=100% Rush' 'Feedback=0.0 %'", "--set Mix=0 Feel=0 Feedback=0"},
        {"--set Mix=100% 'Feel=100% Lag' Width=100% 'Delay Time=2000 ms'",
         "--set Mix=1 Feel=1 Width=0.5 'Delay Time=1'"},
        {"--set 'Feel=0% Rush' 'Pan dry=0 % Left'", "--set Feel=0.49875 'Pan dry=0.49875'"},
        // A text that tells the tempo in effect, and the one shown now keeps its value.
        {"--set 'Host Sync=Off' 'Bpm=96 BPM'", "--set 'Host Sync=Off' Bpm=0.2714286"},
        {"--set 'Host Sync=Off' 'Bpm=160.0 BPM'", "--set 'Host Sync=Off' Bpm=0.5"},
    };
    for (const auto& [shown, fractions] : alike) {
        const Outcome byText = run(std::string("params ") + shown);
        EXPECT_THAT(byText, FieldsAre(0, _, "")) << shown;
        // The whole lists are compared, so a text that changed another parameter by mistake would
        // show as well.
        EXPECT_EQ(byText.output, run(std::string("params ") + fractions).output) << shown;
    }
    // Two equal lists could also mean that neither setting did anything, so one result is held
    // against fixed words.
    EXPECT_THAT(run("params --set 'Delay Mode=Tape Echo'").output, HasSubstr("0008\tDelay Mode\t0.5\tTape Echo\n"));
    // Within a render too, where the tempo is tried elsewhere than on the instance that plays.
    const std::string synced = "--tail 0 --set 'Host Sync=Off' 'Time Mode=Straight' Mix=1 Feedback=0.5 --at ";
    // Both renders write out.wav, but each is read into memory before the other starts or the two
    // are compared.
    EXPECT_EQ(render(":phrase", synced + "'1:Bpm=96 BPM'"), render(":phrase", synced + "1:Bpm=0.2714286"));

    // The text typed is the one then shown, beside a word at an end of the travel too.
    const std::pair<const char*, const char*> shownAsTyped[] = {
        {"'HiCut=19990 Hz'", "\tHiCut\t[^\t]+\t19990 Hz\n"},
        {"'HiCut=20000 Hz'", "\tHiCut\t[^\t]+\t20000 Hz\n"},
        {"'LoCut=10 Hz'", "\tLoCut\t[^\t]+\t  10 Hz\n"},
        {"'In=-95.0dB'", "\tIn\t[^\t]+\t-95.0dB\n"},
        {"Width=0%", "\tWidth\t[^\t]+\t  0%\n"},
        // Both "9.98 Hz" and, rounded, "10.0 Hz" hold the 9.98 typed; the first shows it as typed.
        {"'Modulation Mode=Freq Shifter' 'FS Shift=9.98 Hz'", "\tFS Shift\t[^\t]+\t9.98 Hz\n"},
        {"'Modulation Mode=Freq Shifter' 'FS Shift=10.00 Hz'", "\tFS Shift\t[^\t]+\t10.00 Hz\n"},
    };
    for (const auto& [setting, row] : shownAsTyped)
        EXPECT_THAT(run(std::string("params --set ") + setting), FieldsAre(0, ContainsRegex(row), "")) << setting;

    // Longer than any double can hold.
    const std::string huge(400, '7');
    // Each entry is refused with status 2 and a message that contains the given words, such as the
    // range, the list of choices or the value as it was typed. The number of 309 fours is about
    // 4.4e308 and so just past the largest double, about 1.8e308. In the last entry the shell's
    // printf makes a real line break and an escape character, which the message must spell out.
    const std::pair<std::string, const char*> refused[] = {
        {"'Delay Mode=Tape'",
         "\"Delay Mode\" takes one of \"Modern\", \"Analogue\", \"Tape Echo\", \"Vintage Digital\", \"Diffusion\""},
        {"'Delay Time=5 s'", "\"Delay Time\" takes a value from \"0 ms\" to \"2000 ms\""},
        {"'Delay Time=3000 ms'", "from \"0 ms\" to \"2000 ms\""},
        {"Mix=7", "\"Mix\" takes a value from \"100% / 0%\" to \"0% / 100%\", or a fraction from 0 to 1; not \"7\""},
        {"'Delay Time=+250'", "from \"0 ms\" to \"2000 ms\", or a fraction from 0 to 1; not \"+250\""},
        {"'Modulation Mode=Phaser' 'Ph Fbk=7'", "one of \"0\", \"1\", \"2\", \"3\", \"4\", \"5\", or a fraction"},
        {"'Mix=" + std::string(309, '4') + "%'", "\"Mix\" takes a value from \"100% / 0%\" to \"0% / 100%\""},
        {"Mix=" + huge, "\"Mix\" takes a value from"},
        {"'Delay Time=" + huge + " ms'", "\"Delay Time\" takes a value from \"0 ms\" to \"2000 ms\""},
        // Every number in its place, and a note's dot is its own.
        {"'Time Mode=Straight' 'Delay Time=3/16'", "\"Delay Time\" takes one of \"1/64\", \"1/32\", \"1/16\", \"1/8\""},
        {"'Time Mode=Straight' 'Delay Time=9/4'", "\"2/1\", or a fraction from 0 to 1; not \"9/4\""},
        {"'Time Mode=Straight' 'Delay Time=1/4.'", "not \"1/4.\""},
        {"'Time Mode=Dotted' 'Delay Time=1/1'", "\"Delay Time\" takes one of \"1/64.\", \"1/32.\""},
        {"'Mix=50% / 10%'", "\"Mix\" takes a value from \"100% / 0%\" to \"0% / 100%\""},
        {"'Pan dry=40%'", "\"Pan dry\" shows \"40%\" in two places, as \"40 % Left\" and as \"40 % Right\""},
        {"'Feel=10%'", "\"Feel\" shows \"10%\" in two places, as \"10% Rush\" and as \"10% Lag\""},
        {"'Mix=4 0%'", "not \"4 0%\""},
        {"'Delay Time=1 0 ms'", "not \"1 0 ms\""},
        {"'Modulation Mode=Phaser' 'Ph Fbk=@1.5'", "or a fraction from @0 to @1; not \"@1.5\""},
        {"'Host Sync=Off' 'Bpm=500 BPM'", "\"Bpm\" takes a value from \"20.0 BPM\" to \"300.0 BPM\""},
        {"'Bpm=96 BPM'", "\"Bpm\" follows --tempo while \"Host Sync\" is on"},
        {"\"$(printf 'Mix=lou\\ndly\\033')\"", "not \"lou\\ndly\\x1b\"; see --help\n"},
    };
    for (const auto& [setting, message] : refused)
        EXPECT_THAT(run(std::string("params --set ") + setting), FieldsAre(2, "", HasSubstr(message))) << setting;
}

/// The longest argument that Linux passes, and so the longest value, time, tempo or name that the host is given.
constexpr std::size_t longestArgument = 128 * 1024 - 1;

/// A preset file whose items nest, each the only child of the one before, as deep as `levels`.
std::string nestedPreset(std::size_t levels)
{
    // The layout is built from the inside out: words() makes the numbers, frame() puts a header
    // around a body and item() puts one around frames.
    constexpr std::uint32_t domain = 0x4B565344;
    constexpr std::uint32_t itemTag = 0x6B767368;
    // Packs each value with its lowest byte first, in 4 bytes or in the given number: 24 in 8
    // bytes is 0x18 and seven zeros. The shift binds more tightly than the mask, so each round
    // takes one byte.
    const auto words = [](std::initializer_list<std::uint64_t> values, std::size_t bytesEach = 4) {
        std::string bytes;
        for (const std::uint64_t value : values) {
            for (std::size_t byte = 0; byte < bytesEach; ++byte)
                bytes += static_cast<char>(value >> 8 * byte & 0xFF);
        }
        return bytes;
    };
    const auto frame = [&](std::uint32_t type, const std::string& body) {
        // The size counts the whole frame: 8 bytes of its own, 12 for the three words, and the
        // body. A body of 4 bytes gives 24.
        return words({20 + body.size()}, 8) + words({domain, type, 1}) + body;
    };
    // An item with one child to come, and the child's key and ids before the child, which nothing compares.
    const auto item = [&](const std::string& frames) {
        const std::string rest = frames + words({1, 1});
        // The 40 bytes are the size itself, four words and 16 zero bytes. What follows the item is
        // not counted, so an item's size does not depend on how deep its children go.
        return words({40 + rest.size()}, 8) + words({1, itemTag, 1, 0}) + std::string(16, '\0') + rest;
    };
    const std::string plain = frame(1, words({1}));
    std::string preset = item(frame(118, frame(106, plain + words({1})) + words({1, 0x0010700E, 0, 1, 1, 0, 0, 0})));
    // Each level adds 12 zero bytes and an item of 72, or 84 bytes. Since a parent's size leaves
    // out its child, the file can be made by appending alone, and 100000 levels take about 8.4
    // million bytes, well under the limit on preset files.
    for (std::size_t level = 0; level < levels; ++level)
        preset += std::string(12, '\0') + item(plain);
    return preset;
}

// Pushes arguments, states, presets and the settings file to their limits and past them. Each must
// be taken, or refused with a single line and the status given for it; a crash, a hang or a flood
// of text would fail the case.
TEST_F(CommandLine, EachReaderOfOutsideInputTakesItsLargestOrRefusesItOnOneLine)
{
    // The largest state or preset file that the host reads, and the largest settings file that the plug-in and the
    // host read.
    constexpr std::size_t largestFile = (64 << 20) - 1;
    // 64 KiB, and this size itself is still read; the test below goes one byte past it.
    constexpr std::size_t largestSettings = 64 << 10;
    // Repeats the pattern after the start and trims the result to exactly the size wanted. The
    // pattern may not be empty while the start is shorter than the size, or the loop would not
    // end.
    const auto filled = [](std::string start, std::string_view pattern, std::size_t size) {
        while (start.size() < size)
            start += pattern;
        start.resize(size);
        return start;
    };
    // Gives a shell expression that expands to the long argument. The text goes through a file
    // because the shell receives its whole command line as one argument, which is under the same
    // limit and would have no room for it.
    const auto argument = [&](const std::string& start, std::string_view pattern, std::size_t size = longestArgument) {
        // Each call adds a file to the folder, so the count gives a new name each time.
        const std::string name = "argument" + std::to_string(files().size());
        std::ofstream(folder / name, std::ios::binary) << filled(start, pattern, size);
        return "\"$(cat " + name + ")\"";
    };
    // Returns the name, so that a file can be made in the same expression that builds the command
    // for it.
    const auto file = [&](const std::string& name, const std::string& start, std::string_view pattern,
                          std::size_t size) {
        std::ofstream(folder / name, std::ios::binary) << filled(start, pattern, size);
        return name;
    };
    std::string controlBytes;
    // Begins at 1, since a zero byte would end an argument.
    for (char byte = 1; byte < ' '; ++byte)
        controlBytes += byte;
    std::string noise;
    // A simple generator whose 32-bit state wraps around. It starts from a fixed value, so a
    // failing case can be run again with the same 65536 bytes. The highest 8 bits of each state
    // are taken.
    for (std::uint32_t state = 1; noise.size() < (1U << 16U);) {
        state = state * 1664525U + 1013904223U;
        noise += static_cast<char>(state >> 24U);
    }
    ASSERT_EQ(run("params --save-state saved.state").status, 0);
    const std::string saved = contentOf(folder / "saved.state");
    const fs::path tree = fs::path(HOST_PROGRAM).parent_path().parent_path();
    const std::string preset = contentOf(tree / "share/Korvo/Tessaro ZR/Guitar/Crazy Phaser.kvfx");
    std::ofstream(folder / "nested.kvfx", std::ios::binary) << nestedPreset(100000);

    // Sizes are chosen so that what is appended outside the $(...) still fits: "=1" takes 2 bytes,
    // ":Mix=1" 6 and ".kvfx" 5 from the longest argument. Among the files, a state with noise
    // after its end is still accepted, while a preset with the same is refused, and one byte over
    // the limit is refused for its size.
    const std::tuple<std::string, int, std::string> cases[] = {
        // Values, in every shape that a number's reader might recurse or loop on.
        {"params --set " + argument("Mix=", "1"), 2, "\"Mix\" takes a value from"},
        {"params --set " + argument("Mix=", "1."), 2, "\"Mix\" takes a value from"},
        {"params --set " + argument("Mix=", "-+."), 2, "\"Mix\" takes a value from"},
        {"params --set " + argument("Mix=", "4 0% /"), 2, "\"Mix\" takes a value from"},
        {"params --set " + argument("Mix=", controlBytes), 2, "\"Mix\" takes a value from"},
        {"params --set " + argument("Delay Time=", "9"), 2, "\"Delay Time\" takes a value from"},
        {"params --set " + argument("Bpm=", "1"), 2, "\"Bpm\" follows --tempo"},
        {"params --set " + argument("", "M", longestArgument - 2) + "=1", 2, "unknown parameter"},
        {"render :phrase out.wav --at " + argument("1:Mix=", "7"), 2, "\"Mix\" takes a value from"},
        {"render :phrase out.wav --at " + argument("", "1", longestArgument - 6) + ":Mix=1", 2, "the time of --at"},
        {"render :phrase out.wav --tempo " + argument("", "9"), 2, "--tempo must be a number from 1 to 1000"},
        // Preset names: the nearest are found for one as long as a path can be, and a longer one names none.
        {"params --preset " + argument("", "Dubman/", PATH_MAX), 2, "the nearest are"},
        {"params --preset " + argument("", "Dubman/"), 2, "nor any so long a name"},
        {"params --preset " + argument("", "a", longestArgument - 5) + ".kvfx", 1, "File name too long"},
        // Files as large as the host reads them, of noise, of a good beginning and noise, and nested deep.
        {"params --state " + file("noise.state", "", noise, largestFile), 1, "the plug-in refused noise.state"},
        {"params --state " + file("tail.state", saved, noise, largestFile), 0, ""},
        {"params --state " + file("large.state", saved, noise, largestFile + 1), 1, "too large to be a state file"},
        {"params --preset " + file("noise.kvfx", preset.substr(0, 40), noise, largestFile), 1, "refused the preset"},
        {"params --preset " + file("tail.kvfx", preset, noise, largestFile), 1, "refused the preset"},
        {"params --preset " + file("large.kvfx", preset, noise, largestFile + 1), 1, "too large"},
        {"params --preset nested.kvfx", 1, "the plug-in refused the preset nested.kvfx: it is damaged"},
    };
    for (const auto& [arguments, status, message] : cases) {
        const Outcome outcome = run(arguments);
        EXPECT_EQ(outcome.status, status) << arguments;
        // A case that succeeds must print a full list and no warning, so it is checked apart from
        // the refusals.
        if (status == 0) {
            EXPECT_THAT(outcome, FieldsAre(0, HasSubstr("0004\tMix\t"), "")) << arguments;
        } else {
            EXPECT_THAT(outcome.errors, AllOf(StartsWith("tessaro-host: "), HasSubstr(message))) << arguments;
            // Exactly one line break, so that not even a value of over 100000 bytes spreads the
            // message over several lines.
            EXPECT_EQ(std::ranges::count(outcome.errors, '\n'), 1) << arguments;
        }
    }

    // Settings as large as are read are taken, and a larger file is left as it is.
    const fs::path settings = support::home() / "registry/user.reg";
    std::string keys = contentOf(settings);
    // Adds keys, each with its own number, until the limit is reached or passed; the cut to the
    // exact size that follows may fall in the middle of a line, which the readers must bear.
    for (int key = 0; keys.size() < largestSettings; ++key)
        keys += "\n[HKEY_CURRENT_USER\\Software\\Other\\" + std::to_string(key) + "]";
    keys.resize(largestSettings);
    // The list is built before the loop starts, so each content derives from the settings as the
    // earlier runs left them and not from the round before. Two have exactly the largest size and
    // the third is one byte over.
    for (const std::string& content : {keys, filled(contentOf(settings), controlBytes, largestSettings),
                                       filled(contentOf(settings), "\n", largestSettings + 1)}) {
        std::ofstream(settings, std::ios::binary) << content;
        EXPECT_THAT(run("params"), FieldsAre(0, HasSubstr("0004\tMix\t"), ""));
        // A file that was too large to read must not be replaced, since that would lose what the
        // user had in it.
        if (content.size() > largestSettings) {
            EXPECT_EQ(contentOf(settings), content);
        }
    }
}

// Names that look like a setting or an option are tried as files. Where such a name stands after a
// list of --set or --at, "--" is what keeps it from being read as one more setting.
TEST_F(CommandLine, TwoDashesEndTheOptionsSoThatAnyNameMayFollow)
{
    write("take=2.wav", noise(2, 1000));
    write("-take.wav", noise(2, 1000));
    // No "--" is needed here, as the name comes before the options. Its result is the one that the
    // next command must reproduce byte for byte.
    render("take=2.wav", "--tail 0 --set Mix=50%");
    EXPECT_THAT(run("render --tail 0 --set Mix=50% -- take=2.wav -out.wav"), FieldsAre(0, "", ""));
    EXPECT_EQ(contentOf(folder / "-out.wav"), contentOf(folder / "out.wav"));
    EXPECT_THAT(run("render --tail 0 --at 0:Mix=50% -- -take.wav at.wav"), FieldsAre(0, "", ""));

    // What is left over after them is one argument too many, though it looks like an option.
    const std::pair<const char*, const char*> leftOver[] = {
        {"render -- take=2.wav out.wav --tail 0", "\"--tail\" is one argument too many for render"},
        {"render --set Mix=50% -- take=2.wav -- out.wav", "\"out.wav\" is one argument too many for render"},
        {"params -- --state", "\"--state\" is one argument too many for params"},
    };
    for (const auto& [arguments, message] : leftOver)
        EXPECT_THAT(run(arguments), FieldsAre(2, "", "tessaro-host: " + std::string(message) + "; see --help\n"));
    EXPECT_THAT(run("--help").output, HasSubstr("\"--\" ends the options"));
}

TEST_F(CommandLine, HelpThatCannotBeWrittenFailsAsACommandsOutputDoes)
{
    // /dev/full refuses every write for want of space. The command is put together here because
    // run() would send the output to a file of its own.
    for (const char* command : {"--help", "render --help", "params"}) {
        const std::string line =
            "'" HOST_PROGRAM "' " + std::string(command) + " >/dev/full 2>'" + (folder / "errors").string() + "'";
        EXPECT_EQ(WEXITSTATUS(std::system(line.c_str())), 1) << command;
        EXPECT_EQ(contentOf(folder / "errors"),
                  "tessaro-host: cannot write to the standard output: No space left on device\n")
            << command;
    }
}

/// A style, a modulation mode and a dual mode, with the sync switch of the modulation's rate.
struct Modes {
    // Goes into the command as it is, so it carries the quotes that the shell needs around names
    // with blanks.
    const char* settings;
    // The name of the switch, or an empty string for a mode that has none to set.
    const char* syncSwitch;
};

/// Each style, modulation mode and dual mode, each in a test of its own: they take long under the sanitizers.
struct ShownTexts : CommandLine, WithParamInterface<Modes> {};

// Sets all other parameters to one point of their travel, then sets each again by the text that it
// showed and expects the same texts. The fractions are not compared, because several of them can
// show one text.
TEST_P(ShownTexts, SetByTheTextThatItShowsEveryParameterShowsItAgain)
{
    const auto [mode, syncSwitch] = GetParam();
    // These three are fixed by the instance's settings; moving them to a point would change the
    // mode under test.
    const std::set<std::string> modeNames = {"Delay Mode", "Modulation Mode", "Single/Dual Mode"};
    // The ends, the middle, and a point that makes each time mode Dotted, as the middle makes it Triplets.
    const char* const points[] = {"0", "0.3", "0.5", "1"};
    // The four columns of a line of the list. The third, the fraction, is matched but not
    // captured.
    const std::regex row("([^\t\n]*)\t([^\t\n]*)\t[^\t\n]*\t([^\t\n]*)\n");
    struct Shown {
        std::string id, name, text;
        bool operator==(const Shown&) const = default;
    };
    // Copies the columns out of each match, so the rows stay valid after the list is gone.
    const auto rowsOf = [&](const std::string& list) {
        std::vector<Shown> rows;
        for (auto found = std::sregex_iterator(list.begin(), list.end(), row); found != std::sregex_iterator(); ++found)
            rows.push_back({(*found)[1], (*found)[2], (*found)[3]});
        return rows;
    };

    // Every mode has the same slots, and the three that choose the mode are known by their names.
    const std::vector<Shown> parameters = rowsOf(run("params").output);
    ASSERT_EQ(parameters.size(), 57U);
    for (const std::string point : points) {
        std::string fractions = std::string("params --save-state shown --set ") + mode;
        for (const Shown& parameter : parameters) {
            if (!modeNames.contains(parameter.name))
                fractions += " " + parameter.id + "=@" + point;
        }
        // A sync switch at its very middle shows "On" and leaves the rate free; the editor sets it at its ends.
        if (point == "0.5" && *syncSwitch != 0)
            fractions += std::string(" '") + syncSwitch + "=On'";
        const Outcome set = run(fractions);
        ASSERT_THAT(set, FieldsAre(0, _, "")) << mode << " at " << point;

        // Starts from the saved state, so a text that is ambiguous or depends on another parameter
        // is read with the others already in place.
        std::string texts = "params --state shown --set";
        for (const Shown& parameter : rowsOf(set.output)) {
            // The texts are put between single quotes for the shell, and one that held such a
            // quote would break the command.
            ASSERT_EQ(parameter.text.find('\''), std::string::npos);
            texts += " '" + parameter.id + "=" + parameter.text + "'";
        }
        const Outcome again = run(texts);
        EXPECT_THAT(again, FieldsAre(0, _, "")) << mode << " at " << point;
        EXPECT_EQ(rowsOf(again.output), rowsOf(set.output)) << mode << " at " << point;
    }
}

// Each of the eight modulation modes appears once, with the five styles and Single or Dual taken
// in turn. That makes eight runs in place of the 80 that all combinations would need.
INSTANTIATE_TEST_SUITE_P(
    EveryMode, ShownTexts,
    Values(Modes{"'Delay Mode=Modern' 'Modulation Mode=No FX' 'Single/Dual Mode=Single'", ""},
           Modes{"'Delay Mode=Analogue' 'Modulation Mode=Phaser' 'Single/Dual Mode=Dual'", "Ph Sync"},
           Modes{"'Delay Mode=Tape Echo' 'Modulation Mode=Flanger' 'Single/Dual Mode=Single'", "Fl Sync"},
           Modes{"'Delay Mode=Vintage Digital' 'Modulation Mode=Chorus' 'Single/Dual Mode=Dual'", "Ch Sync"},
           Modes{"'Delay Mode=Diffusion' 'Modulation Mode=Freq Shifter' 'Single/Dual Mode=Single'", ""},
           Modes{"'Delay Mode=Modern' 'Modulation Mode=Filter' 'Single/Dual Mode=Dual'", "Flt Sync"},
           Modes{"'Delay Mode=Analogue' 'Modulation Mode=Pitch Shifter' 'Single/Dual Mode=Single'", ""},
           Modes{"'Delay Mode=Tape Echo' 'Modulation Mode=Micro Pitcher' 'Single/Dual Mode=Dual'", ""}));

// One preset is reached by name, by file, with its extension, through a user's copy and through a
// saved state, and each way must give the same list. The rest covers names that collide, are close
// to one, or would overwrite the preset.
TEST_F(CommandLine, LoadsAFactoryOrAUserPresetByNameOrByFile)
{
    const fs::path factory = fs::path(HOST_PROGRAM).parent_path().parent_path() / "share/Korvo/Tessaro ZR";
    const fs::path mine = support::home() / "Documents/Korvo/Tessaro ZR/Mine";
    fs::create_directories(mine);
    fs::copy_file(factory / "Classics/Dubman.kvfx", mine / "Copy.kvfx");

    const auto [status, list, errors] = run("presets");
    EXPECT_EQ(errors, "");
    // 290 factory presets, numbered 0 to 289, and the one user preset that was just copied.
    EXPECT_EQ(std::ranges::count(list, '\n'), 291);
    EXPECT_THAT(list, AllOf(StartsWith("factory\t0\tClassics/INIT - Tessaro ZR\n"),
                            HasSubstr("factory\t20\tClassics/Dubman\n"), HasSubstr("factory\t289\t"),
                            EndsWith("user\t\tMine/Copy\n")));

    const std::string dubman = run("params --preset Classics/Dubman").output;
    EXPECT_THAT(dubman, AllOf(HasSubstr("0000\tTime Mode\t0.6666667\tTriplets\n"), HasSubstr("0004\tMix\t0.36\t")));
    // In the entry with "&&" the first program's list is thrown away, and the redirections that
    // run() appends catch the second one's.
    for (const std::string& other :
         {"--preset '" + (factory / "Classics/Dubman.kvfx").string() + "'", std::string("--preset Mine/Copy"),
          "--preset '" + (mine / "Copy.kvfx").string() + "'",
          std::string("--preset Mine/Copy --save-state kept >/dev/null && '" HOST_PROGRAM "' params --state kept"),
          std::string("--preset Classics/Dubman.kvfx")})
        EXPECT_THAT(run("params " + other), FieldsAre(0, dubman, "")) << other;
    // A state saved onto the preset's own file would take the preset's place, and the preset would no longer load. The
    // factory's is tried in a tree of its own, in case it is harmed.
    const fs::path copiedFactory = copyOfTheTree() / "share/Korvo/Tessaro ZR";
    // Three steps up from the preset folder is the top of the copied tree.
    program = copiedFactory.parent_path().parent_path().parent_path() / "bin/tessaro-host";
    const std::string copy = contentOf(mine / "Copy.kvfx");
    const std::string original = contentOf(copiedFactory / "Classics/Dubman.kvfx");
    const auto quoted = [](const fs::path& file) { return " '" + file.string() + "'"; };
    // The second entry reaches the same file through "..", so comparing the names as typed would
    // not be enough to notice it.
    for (const std::string& onto :
         {"params --preset Mine/Copy --save-state" + quoted(mine / "Copy.kvfx"),
          "render :phrase out.wav --preset" + quoted(mine / "Copy.kvfx") + " --save-state" +
              quoted(mine / "../Mine/Copy.kvfx"),
          "params --preset Classics/Dubman --save-state" + quoted(copiedFactory / "Classics/Dubman.kvfx")})
        EXPECT_THAT(run(onto),
                    FieldsAre(2, "", HasSubstr("is the preset's file: the state would overwrite the preset")))
            << onto;
    EXPECT_EQ(contentOf(mine / "Copy.kvfx"), copy);
    EXPECT_EQ(contentOf(copiedFactory / "Classics/Dubman.kvfx"), original);
    // The refusal of the render must come before it writes anything.
    EXPECT_FALSE(fs::exists(folder / "out.wav"));
    // What follows expects messages and lists from the built tree again.
    program = HOST_PROGRAM;
    // The settings come after the preset.
    EXPECT_THAT(run("params --preset Classics/Dubman --set Mix=50%").output, HasSubstr("0004\tMix\t0.5\t"));

    // A name's blanks at the ends of its parts need not be typed.
    EXPECT_THAT(
        run("params --preset ' Classics/Dotted Slap'"),
        FieldsAre(0, run("params --preset '" + (factory / "Classics/Dotted Slap .kvfx").string() + "'").output, ""));
    // One of the user's with a factory preset's name is warned of.
    fs::create_directories(mine.parent_path() / "Classics");
    // The user's file has another preset's content, so loading the wrong one of the two would
    // change the list.
    fs::copy_file(factory / "Classics/Simplex.kvfx", mine.parent_path() / "Classics/Dubman.kvfx");
    EXPECT_THAT(
        run("params --preset Classics/Dubman"),
        FieldsAre(0, dubman,
                  MatchesRegex("tessaro-host: --preset \"Classics/Dubman\" loads the factory's preset; yours of "
                               "that name is .*/Classics/Dubman.kvfx\n")));

    // Both spellings are looked for when the name has the extension: the file as typed, and the
    // preset without it.
    EXPECT_THAT(run("params --preset Classics/Dubmann.kvfx"),
                FieldsAre(2, "", HasSubstr("no file \"Classics/Dubmann.kvfx\", nor a preset \"Classics/Dubmann\"")));
    EXPECT_THAT(
        run("params --preset Classics/Dubmann"),
        FieldsAre(2, "", HasSubstr("there is no preset \"Classics/Dubmann\"; the nearest are \"Classics/Dubman\"")));
    EXPECT_THAT(run("params --state '" + (mine / "Copy.kvfx").string() + "'"),
                FieldsAre(2, "", HasSubstr("is a preset, not a state: load it with --preset")));
}

// Sounds are compared sample for sample, which also shows that loading a preset and loading its
// state leave the plug-in equally ready at the first frame.
TEST_F(CommandLine, APresetSoundsAsTheStateSavedFromIt)
{
    // The digital line adds no noise, so that only a different start could tell the two apart.
    const host::Audio preset = render(":phrase", "--preset 'Classics/Pong Ping' --save-state chosen");
    EXPECT_EQ(render(":phrase", "--state chosen"), preset);

    // The plug-in holds it as the factory preset that it is, its current entry, and steps on from there.
    const fs::path factoryFile =
        fs::path(HOST_PROGRAM).parent_path().parent_path() / "share/Korvo/Tessaro ZR/Classics/Pong Ping.kvfx";
    // The state keeps the path in UTF-16 units, little-endian, which a folder's name outside ASCII shows.
    const std::u16string path = factoryFile.lexically_normal().u16string();
    std::string pathAsStored;
    for (const char16_t unit : path)
        pathAsStored += {static_cast<char>(unit & 0xFFU), static_cast<char>(unit >> 8U)};
    EXPECT_THAT(contentOf(folder / "chosen"), HasSubstr(pathAsStored));
}

// Renders 16 combinations twice, once from settings and once from the state that the first render
// saved, and expects equal samples. The mode comes before Mix in the list, so settings made after
// a mode change are covered too.
TEST_F(CommandLine, SettingsSoundAsTheStateSavedFromThem)
{
    // In every style whose sound is not random by design, with every modulation mode switched on before other settings.
    for (const std::string style : {"Modern", "Vintage Digital"}) {
        for (const std::string mode :
             {"No FX", "Phaser", "Flanger", "Chorus", "Freq Shifter", "Filter", "Pitch Shifter", "Micro Pitcher"}) {
            const host::Audio set =
                render(":phrase", "--tail 1 --save-state saved --set 'Delay Mode=" + style +
                                      "' 'Modulation Mode=" + mode + "' Mix=30% 'Single/Dual Mode=Dual'");
            EXPECT_EQ(render(":phrase", "--tail 1 --state saved"), set) << style << ", " << mode;
        }
    }
}

// The factory's numbers are positions among the presets that can be read, so a damaged file shifts
// all that come after it. Loading by name must still find the right one.
TEST_F(CommandLine, AFactoryPresetThatIsDamagedFailsAloneAndTheFactorysListTheProgramsThatThePlugInGives)
{
    const fs::path tree = copyOfTheTree();
    const fs::path factory = tree / "share/Korvo/Tessaro ZR";
    const fs::path mine = support::home() / "Documents/Korvo/Tessaro ZR/Mine";
    fs::create_directories(mine);
    fs::copy_file(factory / "Classics/Dubman.kvfx", mine / "Copy.kvfx");
    // One preset shortly after the damaged one, one further on and the last of all, so that a
    // shift would show at each distance.
    const char* const others[] = {"Classics/Dubmatic Tape", "Classics/Dubman", "Artists/Tundra Postcard/TP Whiteout"};
    std::map<std::string, std::string> intact;
    for (const std::string name : others)
        intact[name] = run("params --preset '" + name + "'").output;
    // Set only now, so that the lists above come from the undamaged built tree.
    program = tree / "bin/tessaro-host";

    // Cut short, or whole in length but garbled after its first bytes: the plug-in can read neither, and numbers only
    // what it can read. A program change 3 then loads Dubmatic Tape.
    const fs::path harmed = factory / "Classics/Kristallin.kvfx";
    const std::string original = contentOf(harmed);
    const std::function<void()> harms[] = {
        [&] { fs::resize_file(harmed, 1000); },
        [&] {
            // Written from the saved original and not from the file, which the first harm has
            // already cut to 1000 bytes.
            std::ofstream(harmed, std::ios::binary)
                << original.substr(0, 64) << std::string(original.size() - 64, '\xAB');
        },
    };
    // With one preset gone, Dubman moves from 20 to 19 and the last from 289 to 288. The pointer
    // difference names the harm, 0 or 1, in a failure.
    for (const auto& harm : harms) {
        harm();
        EXPECT_THAT(
            run("presets"),
            FieldsAre(0,
                      AllOf(HasSubstr("factory\t2\tClassics/Classic Ping Pong\nfactory\t3\tClassics/Dubmatic Tape\n"),
                            HasSubstr("factory\t19\tClassics/Dubman\n"), Not(HasSubstr("Kristallin")),
                            HasSubstr("factory\t288\tArtists/Tundra Postcard/TP Whiteout\nuser\t\tMine/Copy\n")),
                      ""))
            << &harm - harms;
        for (const std::string name : others)
            EXPECT_THAT(run("params --preset '" + name + "'"), FieldsAre(0, intact[name], "")) << name;
        EXPECT_THAT(
            run("params --preset Classics/Kristallin"),
            FieldsAre(1, "", "tessaro-host: the plug-in refused the preset " + harmed.string() + ": it is damaged\n"));
    }

    // A second one shifts those after it once more, and the factory's list of names beside them is not needed.
    {
        // Opened for reading as well as writing, since writing alone would empty the file. 64
        // bytes in its middle are overwritten and its length stays the same. The block around it
        // closes the stream before the program runs.
        std::fstream garbled(factory / "Classics/Chorus Slap.kvfx", std::ios::in | std::ios::out | std::ios::binary);
        garbled.seekp(fs::file_size(factory / "Classics/Chorus Slap.kvfx") / 2);
        garbled << std::string(64, '\xAB');
    }
    fs::remove(factory / "Program Names.txt");
    EXPECT_THAT(run("presets"),
                FieldsAre(0,
                          AllOf(HasSubstr("factory\t3\tClassics/Dubmatic Tape\nfactory\t4\tClassics/U-Vibe-Ish\n"),
                                HasSubstr("factory\t18\tClassics/Dubman\n")),
                          ""));
    EXPECT_THAT(run("params --preset Classics/Dubman"), FieldsAre(0, intact["Classics/Dubman"], ""));
    EXPECT_THAT(run("params --preset 'Classics/Chorus Slap'"), FieldsAre(1, "", HasSubstr("it is damaged\n")));
    EXPECT_THAT(run("params --preset Mine/Copy"), FieldsAre(0, intact["Classics/Dubman"], ""));
}

// Links that lead to themselves or back up the tree must neither stop the program nor make it list
// a preset twice.
TEST_F(CommandLine, PassesOverWhatCannotBeReadInTheUsersPresets)
{
    const fs::path factory = fs::path(HOST_PROGRAM).parent_path().parent_path() / "share/Korvo/Tessaro ZR";
    const fs::path mine = support::home() / "Documents/Korvo/Tessaro ZR";
    fs::create_directories(mine / "Mine");
    fs::copy_file(factory / "Classics/Dubman.kvfx", mine / "Mine/Copy.kvfx");
    // A relative link is resolved from its own folder, so this one points at itself and any
    // attempt to follow it fails. The next does the same under a preset's extension.
    fs::create_symlink("Loop", mine / "Loop");
    fs::create_symlink("Round.kvfx", mine / "Mine/Round.kvfx");
    // Leads from Mine back to the folder above it. A search that followed it would go round and
    // meet Copy again under longer and longer names.
    fs::create_directory_symlink("..", mine / "Mine/Up");

    EXPECT_THAT(run("params --set Mix=1"), FieldsAre(0, HasSubstr("0004\tMix\t1\t"), ""));
    // The end of the list is fixed from the last factory entry on, so a second or a broken user
    // entry would show.
    EXPECT_THAT(run("presets"),
                FieldsAre(0, EndsWith("factory\t289\tArtists/Tundra Postcard/TP Whiteout\nuser\t\tMine/Copy\n"), ""));
    EXPECT_THAT(run("params --preset Mine/Copy"), FieldsAre(0, HasSubstr("0004\tMix\t0.36\t"), ""));
}

TEST_F(CommandLine, TellsItsVersionsAndWhatItsExitStatusesMean)
{
    // The plug-in's version is the one that its About screen shows.
    EXPECT_THAT(run("--version"), FieldsAre(0, "Tessaro ZR by Korvo, version 1.3.7\ntessaro-host 1.3.7\n", ""));
    // --tail lacks its value here, and --version is answered all the same.
    EXPECT_EQ(run("render --version --tail").output, run("--version").output);
    EXPECT_THAT(run("--help").output, HasSubstr("2 for a mistake in the command line, and 1 for any other failure"));
}

// Puts likely candidates in the current folder and then asks the dynamic loader's own log which
// files it really used.
TEST_F(CommandLine, LoadsNoneOfTheLibrariesThatLieInTheFolderItStartsIn)
{
    // Copies of every library that the host and its plug-in are linked with, as they might lie in any folder.
    const std::string copyLibraries =
        "ldd '" HOST_PROGRAM "' \"$(dirname '" HOST_PROGRAM "')\"/../lib/*.aaxplugin | "
        R"(sed -n 's/^\s*\S* => \(.*\) (0x[0-9a-f]*)$/\1/p' | sort -u | xargs -d '\n' cp -t .)";
    ASSERT_EQ(std::system(("cd '" + folder.string() + "' && " + copyLibraries).c_str()), 0);
    // Without this the test could pass because nothing had been copied.
    ASSERT_TRUE(fs::exists(folder / "libfmt.so.9"));

    // The loader names each library that it starts by the path that it found it at.
    const std::regex started(R"(^\s*\d+:\s*calling init: (.*)$)");
    for (const std::string arguments : {"--version", "render :phrase out.wav --tail 0"}) {
        // LD_DEBUG=libs makes glibc's loader tell what it does, and LD_DEBUG_OUTPUT sends that to
        // files whose names start with "loader." beside the work folder, so the program's own
        // streams stay as they are.
        ASSERT_EQ(run(arguments, "export LD_DEBUG=libs LD_DEBUG_OUTPUT=../loader").status, 0) << arguments;
        std::vector<std::string> libraries;
        for (const fs::directory_entry& entry : fs::directory_iterator(folder.parent_path())) {
            if (!entry.path().filename().string().starts_with("loader."))
                continue;
            std::istringstream lines(contentOf(entry.path()));
            for (std::string line; std::getline(lines, line);)
                if (std::smatch match; std::regex_match(line, match, started))
                    libraries.push_back(match[1]);
            // Removed so that the second command's check reads only its own log.
            fs::remove(entry.path());
        }
        // Each() also holds for an empty list, so Contains() makes sure that the log was found and
        // understood.
        EXPECT_THAT(libraries, AllOf(Contains(EndsWith("/libfmt.so.9")),
                                     Each(AllOf(StartsWith("/"), Not(StartsWith(folder.string()))))))
            << arguments;
    }
}

// A directory is listed in an order that the test cannot choose, so it adds stray files until one
// of them happens to come first.
TEST_F(CommandLine, LoadsItsOwnPlugInThoughOtherFilesOfItsKindLieBesideIt)
{
    // Libraries that are no plug-in under the plug-in's extension, as a backup or another plug-in might lie there,
    // until the folder lists one of them before the plug-in.
    const fs::path lib = copyOfTheTree() / "lib";
    program = lib.parent_path() / "bin/tessaro-host";
    std::set<fs::path> strays;
    // The first entry with the plug-in's extension in the order that the iterator gives. The
    // copied plug-in guarantees that there is one, without which the end iterator would be
    // dereferenced. The path is returned by value, as the iterator is gone afterwards.
    const auto listedFirst = [&] {
        return std::ranges::find(fs::directory_iterator(lib), fs::directory_iterator(), ".aaxplugin",
                                 [](const fs::directory_entry& entry) { return entry.path().extension(); })
            ->path();
    };
    // At least one stray is added, since the set starts empty. The limit of 64 ends the search
    // where the order never turns out as wanted, and the ASSERT below then fails the test.
    while (!strays.contains(listedFirst()) && strays.size() < 64) {
        const fs::path stray = lib / ("Backup " + std::to_string(strays.size() + 1) + ".aaxplugin");
        fs::copy_file(lib / "libtessaro-windows.so", stray);
        strays.insert(stray);
    }
    ASSERT_TRUE(strays.contains(listedFirst()));

    EXPECT_THAT(run("--version"), FieldsAre(0, StartsWith("Tessaro ZR by Korvo, version "), ""));
    EXPECT_THAT(run("render :phrase out.wav --tail 0"), FieldsAre(0, "", ""));
}

// A reader that has gone is no failure: the program must end with status 0 and say nothing, and
// still do the rest of its work, such as saving a state.
TEST_F(CommandLine, EndsQuietlyWhenTheReaderOfItsOutputHasGone)
{
    // A pipe whose reading end is closed before the program writes, as `head` closes it once it has its lines.
    std::array<int, 2> ends{};
    ASSERT_EQ(pipe(ends.data()), 0);
    // With no reader left, a write to the other end fails with a broken pipe.
    close(ends[0]);
    // Must be the number in the ">&9" of the commands below. The copy that dup2 makes stays open
    // in child processes, so the shell can redirect to it.
    constexpr int writingEnd = 9;
    ASSERT_EQ(dup2(ends[1], writingEnd), writingEnd);
    close(ends[1]);
    for (const char* command : {"presets", "params", "params --save-state saved", "--version"}) {
        // run() is not used here, because it would send the output to a file and not to the pipe.
        const std::string line = "cd '" + folder.string() + "' && '" HOST_PROGRAM "' " + command + " >&9 2>../errors";
        EXPECT_EQ(WEXITSTATUS(std::system(line.c_str())), 0) << command;
        EXPECT_EQ(contentOf(folder / "../errors"), "") << command;
    }
    close(writingEnd);
    EXPECT_THAT(contentOf(folder / "saved"), StartsWith("C$vK"));
}

// A table of commands that must fail. After each one the folder must list the same names as
// before, and the file that stands in for the user's work must keep its content, even if the
// failure came in the middle of writing.
TEST_F(CommandLine, AFailureIsOneLineAndLeavesEveryFileAsItWas)
{
    constexpr int usage = 2;
    constexpr int failure = 1;
    write("in.wav", noise(2, 1000));
    write("surround.wav", noise(6, 10));
    write("empty.wav", noise(2, 0));
    write("fast.wav", noise(2, 100), SF_FORMAT_WAV | SF_FORMAT_FLOAT, 384000);
    // Not a sound file, so it serves both as an input that cannot be read and as an output that
    // must survive.
    std::ofstream(folder / "kept.wav") << "precious";
    // Another name for the input, as the hard link two lines on is for kept.wav. They show that
    // files are told apart by what they are and not by how they are spelled.
    fs::create_symlink("in.wav", folder / "alias.wav");
    fs::create_directory(folder / "folder.wav");
    fs::create_hard_link(folder / "kept.wav", folder / "kept.state");
    // A link to itself, so that looking up any name beneath it fails.
    fs::create_symlink("loop", folder / "loop");
    // Opening these works and writing to them fails, which tests an error that comes only after
    // the render has begun.
    for (const char* full : {"full.flac", "full.ogg"})
        fs::create_symlink("/dev/full", folder / full);
    // The kernel refuses to read the speed of the loopback device.
    fs::create_symlink("/sys/class/net/lo/speed", folder / "unreadable.wav");
    // Taken after all the files above are in place and before the first command.
    const std::set<fs::path> before = files();
    // Longer than the 255 bytes that Linux file systems commonly allow for one name.
    const std::string longName(300, 'n');

    // Each case holds the arguments, the shell preparation, the status and a part of the message.
    // "ulimit -f" caps the size of files: 1000 frames and the usual 2 seconds of tail make 89200
    // frames of 8 bytes, about 700 kB, far over 100 blocks. Where it stands with a usage error,
    // status 2 shows that the mistake was found before the write could fail. The empty input with
    // a tail of 0.00001 seconds comes to 0.441 of a frame, so there is nothing to write.
    const std::tuple<std::string, const char*, int, std::string> cases[] = {
        {"render absent.wav kept.wav", "true", failure, "absent.wav: No such file"},
        {"render kept.wav out.wav", "true", failure, "cannot read kept.wav"},
        {"render surround.wav kept.wav", "true", failure, "6 channels"},
        {"render folder.wav out.wav", "true", failure, "cannot read folder.wav: it is a folder"},
        {"render unreadable.wav out.wav", "true", failure, "cannot read unreadable.wav: Invalid argument"},
        {"render in.wav folder.wav", "true", failure, "cannot write folder.wav: it is a folder"},
        {"render in.wav .", "true", failure, "cannot write .: it is a folder"},
        {"render in.wav folder.wav/", "true", failure, "cannot write folder.wav/: it is a folder"},
        {"render in.wav absent/", "true", failure, "cannot write absent/: it names a folder"},
        {"render in.wav .WAV", "true", usage, ".WAV: OUT needs a name before its extension"},
        {"render in.wav absent/out.wav", "true", failure, "cannot write absent/out.wav"},
        {"render empty.wav kept.wav --tail 0", "true", failure, "empty.wav holds no sound and the tail is 0"},
        {"render empty.wav new.aiff --tail 0.00001", "true", failure, "nothing to write to new.aiff"},
        {"render in.wav kept.mp3", "true", usage, "kept.mp3: the name of OUT must end in one of .wav, .flac"},
        {"render in.wav ./in.wav", "true", usage, "is IN"},
        {"render in.wav alias.wav", "true", usage, "is IN"},
        {"render in.wav new.wav --save-state ./new.wav", "true", usage, "is also the --save-state file"},
        {"render in.wav new.wav --save-state alias.wav", "true", usage, "--save-state file, alias.wav, is IN"},
        {"open in.wav --save-state ./in.wav", "true", usage, "--save-state file, ./in.wav, is IN"},
        {"render in.wav kept.wav --state kept.state", "true", usage, "is the --state file"},
        // Names that cannot be looked up are no other's, and their own reason is told.
        {"render loop/in.wav out.wav --save-state loop/x.state", "true", failure,
         "cannot read loop/in.wav: Too many levels of symbolic links"},
        {"render in.wav loop/kept.wav", "true", failure,
         "cannot write loop/kept.wav: Too many levels of symbolic links"},
        {"render in.wav " + longName + ".wav --save-state " + longName + ".state", "true", failure,
         "cannot write " + longName + ".wav: File name too long"},
        {"params --state loop/x", "true", failure, "cannot read loop/x: Too many levels of symbolic links"},
        {"params --preset loop/x.kvfx", "true", failure, "cannot read loop/x.kvfx: Too many levels of symbolic links"},
        {"render '' kept.wav", "true", usage, "IN: an empty name is no file"},
        {"render in.wav ''", "true", usage, "OUT: an empty name is no file"},
        {"params --save-state ''", "true", usage, "--save-state: an empty name is no file"},
        {"params --preset folder.wav", "true", usage, "--preset folder.wav is a folder, not a preset"},
        {"render in.wav -", "true", usage, "\"-\""},
        {"render in.wav kept.wav --set Mix=1.5", "true", usage, "from 0 to 1"},
        {"render in.wav kept.wav --set Mix=nan", "true", usage, "from 0 to 1"},
        {"render in.wav kept.wav --set Mix=1 Feedback=loud", "true", usage, "\"Feedback\" takes a value from"},
        {"render in.wav kept.wav --block 0", "true", usage, "--block"},
        {"render in.wav kept.wav --at -1:Mix=1", "true", usage, "--at"},
        {"render in.wav kept.wav --at 2.5:Mix=1 --tail 2", "true", usage, "the render ends at 2.023 seconds"},
        {"render in.wav new.wav --save-state kept.wav --at 1:Mux=1", "true", usage, "unknown parameter \"Mux\""},
        // Before anything plays, and in the order given at one moment.
        {"render in.wav kept.wav --at '2:Ph Depth=1' '2:Modulation Mode=Phaser'", "ulimit -f 100", usage,
         "unknown parameter \"Ph Depth\""},
        {"render in.wav kept.wav --at '2:Time Mode=Straight' '2:Delay Time=250 ms'", "ulimit -f 100", usage,
         "\"Delay Time\" takes one of"},
        {"render in.wav kept.wav --at '1:Delay Time=" + std::string(400, '7') + " ms'", "true", usage,
         "\"Delay Time\" takes a value from"},
        {"render in.wav new.wav --preset Classics/Dubmann", "true", usage, "the nearest are \"Classics/Dubman\""},
        {"render in.wav new.wav --state kept.wav", "true", failure, "refused kept.wav"},
        {"render in.wav new.wav --state folder.wav", "true", failure, "cannot read folder.wav: it is a folder"},
        {"render in.wav kept.wav --save-state new", "ulimit -f 100", failure, "cannot write kept.wav: File too large"},
        {"render in.wav kept.flac --save-state new", "ulimit -f 8", failure, "cannot write kept.flac: File too large"},
        {"render in.wav kept.wav --save-state /dev/full", "true", failure, "No space left"},
        {"render in.wav full.flac", "true", failure, "cannot write full.flac: No space left on device"},
        {"render in.wav full.ogg", "true", failure, "cannot write full.ogg: No space left on device"},
        {"params --state .", "true", failure, "cannot read .: it is a folder"},
        {"play", "true", usage, "--help"},
        {"render fast.wav kept.ogg", "true", failure,
         "cannot write kept.ogg: the format cannot hold 2 channels at 384000"},
        // The command line's mistakes, in the program's own words.
        {"bogus", "true", usage, "\"bogus\" is not a command; the commands are open, render"},
        {"", "true", usage, "a command is needed"},
        {"params --preset a --preset b", "true", usage, "--preset may be given only once"},
        {"params --state a --preset b", "true", usage, "--state and --preset cannot be given together"},
        {"params --tempo 90", "true", usage, "params has no option --tempo"},
        {"--bogus", "true", usage, "there is no option --bogus before a command"},
        {"render in.wav kept.wav --mono=maybe", "true", usage, "--mono takes no value"},
        {"render in.wav kept.wav --block abc", "true", usage, "--block must be a whole number from 1 to 1048576"},
        {"render in.wav kept.wav --tempo", "true", usage, "--tempo needs a value"},
        {"render in.wav", "true", usage, "render needs IN and OUT"},
        {"render --set Mix=50% take=2.wav kept.wav", "true", usage,
         "render needs IN and OUT: the sound to play and the file to write; a list of --set goes on while its "
         "arguments are of its form, and \"--\" before IN ends it"},
        {"render in.wav kept.wav new.wav", "true", usage, "\"new.wav\" is one argument too many for render"},
        {"--set Mix=40% params", "true", usage, "--set stands before params: options follow the command"},
        // What the user typed is quoted with its line breaks and control characters escaped.
        {"\"$(printf 'bo\\ngus\\033')\"", "true", usage, "\"bo\\ngus\\x1b\" is not a command"},
        {"render in.wav kept.wav \"$(printf 'a\\tb c')\"", "true", usage, "\"a\\tb c\" is one argument too many"},
        {"params \"$(printf -- '--a\\nb')\"", "true", usage, "params has no option \"--a\\nb\""},
        {"render \"$(printf 'a\\nb.wav')\" kept.wav", "true", failure, "cannot read \"a\\nb.wav\": No such file"},
        {"render in.wav \"$(printf 'x\\ry/out.wav')\"", "true", failure,
         "cannot write \"x\\ry/out.wav\": No such file"},
        {"params --state \"$(printf 'a\\tb')\"", "true", failure, "cannot read \"a\\tb\": No such file"},
        {"params --preset \"$(printf 'Dub\\nman')\"", "true", usage,
         "there is no preset \"Dub\\nman\"; the nearest are"},
        {"params --set \"$(printf 'Mi\\nx=40%%')\"", "true", usage, "unknown parameter \"Mi\\nx\""},
        {"render in.wav new.wav --at \"$(printf '1\\t:Mix=40%%')\"", "true", usage, "not \"1\\t\""},
    };
    for (const auto& [arguments, preparation, status, message] : cases) {
        // The pattern covers the whole text, so the message is one line that ends in a line break,
        // and the standard output stays empty.
        EXPECT_THAT(run(arguments, preparation), FieldsAre(status, "",
                                                           AllOf(MatchesRegex("tessaro-host: [^\n]*\n"),
                                                                 HasSubstr(message), Not(HasSubstr("System error")))))
            << arguments;
        // Catches new files as well as lost ones, including temporary files that were not cleaned
        // up.
        EXPECT_EQ(files(), before) << arguments;
        // The listing holds names alone, so an overwritten kept.wav would go unnoticed without
        // this.
        EXPECT_EQ(contentOf(folder / "kept.wav"), "precious") << arguments;
    }
}

} // namespace
