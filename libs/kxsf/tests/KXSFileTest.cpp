/*
 * Checks the KXS format from both sides: exact bytes on writing, and the results for whole, cut
 * and damaged input on reading. The helpers field, chunk and form build frames by hand,
 * independently of the writer, while bytesOf and readInto go through the real writer and reader.
 * The last tests call the RIFF, plug-in identifier and value map layers directly.
 */
#include <kxsf/KXSReader.h>
#include <kxsf/KXSWriter.h>
#include <kxsf/PluginId.h>
#include <kxsf/ValueMap.h>
#include <support/FuzzCases.h>

#include <gmock/gmock.h>

#include <fstream>
#include <sstream>

using namespace kxsf;
using namespace std::string_literals;
using riff::ReadResult;

namespace {

// Little-endian, with each cast keeping the low byte: 300 gives 2C 01 00 00.
std::string field(std::size_t value)
{
    return {static_cast<char>(value), static_cast<char>(value >> 8), static_cast<char>(value >> 16),
            static_cast<char>(value >> 24)};
}

// The size covers the version, hence the 4, but not the padding. The payload "x" gives a size of 5
// and one zero behind it.
std::string chunk(const std::string& id, const std::string& payload, std::uint32_t version = 1)
{
    return id + field(payload.size() + 4) + field(version) + payload + std::string(payload.size() % 2, '\0');
}

std::string form(const std::string& chunks)
{
    return "RIFF" + field(chunks.size() + 4) + "KVKS" + chunks;
}

std::string bytesOf(const KXSFile& file)
{
    std::ostringstream stream;
    EXPECT_TRUE(KXSWriter::v1::write(file, stream));
    return stream.str();
}

ReadResult readInto(KXSFile& file, const std::string& bytes)
{
    std::istringstream stream(bytes);
    return KXSReader::v1::read(stream, file);
}

KXSFile fullFile()
{
    KXSFile file;
    setString(file.soundInfo, keys::name, "Écho");
    setStringArray(file.soundInfo, keys::bankChain, {"Tessaro ZR", ""});
    setStringArrays(file.soundInfo, keys::types, {{"Delay", "Tape"}});
    file.controllerAssignments.set("depth", 1.0);
    // Zero on purpose: it must be told apart from an absent number.
    file.setVstMagic(0);
    file.setVst3Uid({1, 2, 300, 0xFFFFFFFF});
    file.setPluginName("Tessaro ZR");
    file.setPluginVendor("Korvo");
    file.setPluginState({1, 2, 3, 4});
    return file;
}

TEST(KXSFile, IsWrittenByteForByte)
{
    KXSFile file;
    file.setVstMagic(70000);
    file.setPluginState({7, 8, 9});
    setString(file.soundInfo, keys::name, "A");
    // 0x52 is 82: 4 for the form type, then 20, 14, 28 and 16 for the chunks with headers and
    // padding. The s suffix keeps the zeros inside the literal, and \x41 stands for A because a
    // plain A would be read as part of the escape before it.
    EXPECT_EQ(bytesOf(file), "RIFF\x52\0\0\0KVKS"
                             "KVSI\x0C\0\0\0\x01\0\0\0\x81\xA4name\xA1\x41"
                             "KVCA\x05\0\0\0\x01\0\0\0\x80\0"
                             "PLID\x14\0\0\0\x01\0\0\0\x81\xA9VST.magic\xCE\x00\x01\x11\x70"
                             "PCHK\x07\0\0\0\x01\0\0\0\x07\x08\x09\0"s);

    KXSFile withUid;
    withUid.setVst3Uid({1, 2, 300, 70000});
    withUid.setPluginVendor("V");
    std::ostringstream stream;
    EXPECT_TRUE(writePluginId(stream, withUid));
    // Numbers take their shortest form: 1 and 2 fit one byte, 300 needs CD and two bytes, 70000 CE
    // and four.
    EXPECT_EQ(stream.str(), "\x82\xA8VST3.uid\x94\x01\x02\xCD\x01\x2C\xCE\x00\x01\x11\x70\xACpluginVendor\xA1V"s);
}

TEST(KXSFile, ComesBackWholeFromTheMiddleOfAStream)
{
    const KXSFile original = fullFile();
    std::stringstream stream;
    // Three bytes in front put the form at an odd position, so offsets must count from its start.
    // The text behind it must not be taken for another chunk.
    stream << "odd";
    ASSERT_TRUE(KXSWriter::v1::write(original, stream));
    stream << "more";
    stream.seekg(3);

    KXSFile file;
    ASSERT_EQ(KXSReader::v1::read(stream, file), ReadResult::Ok);
    EXPECT_TRUE(file.soundInfo == original.soundInfo);
    EXPECT_TRUE(file.controllerAssignments == original.controllerAssignments);
    EXPECT_TRUE(file.hasVstMagic());
    EXPECT_EQ(file.vst3Uid(), original.vst3Uid());
    EXPECT_EQ(file.pluginName(), "Tessaro ZR");
    EXPECT_EQ(file.pluginVendor(), "Korvo");
    EXPECT_EQ(file.pluginState(), original.pluginState());
}

TEST(KXSFile, WritingFailsWithoutAnIdentifierAndOnAFullDevice)
{
    std::ostringstream stream;
    EXPECT_FALSE(KXSWriter::v1::write(KXSFile(), stream));
    EXPECT_EQ(stream.str(), "");
    // On Linux this device opens normally but refuses each write for lack of space, so the failure
    // shows only when the stream passes on its buffer.
    std::ofstream full("/dev/full", std::ios::binary);
    ASSERT_TRUE(full.good());
    EXPECT_FALSE(KXSWriter::v1::write(fullFile(), full));
}

TEST(KXSFile, ChunksThatCannotBeUsedAreSkipped)
{
    KXSFile file = fullFile();
    testing::internal::CaptureStderr();
    // In turn: another version, an unknown id, a map that claims far more entries than there are
    // bytes, a number in place of a map, and a good chunk. Only the third throws, hence the single
    // line of error output. The frames are sound, so the result is Ok.
    EXPECT_EQ(readInto(file, form(chunk("KVCA", "\x80", 2) + chunk("JUNK", "x") +
                                  chunk("KVSI", "\xDF\xFF\xFF\xFF\xFF") + chunk("KVSI", "\x01") + chunk("PCHK", "z"))),
              ReadResult::Ok);
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "Caught std::exception: insufficient bytes\n");
    EXPECT_TRUE(file.soundInfo == fullFile().soundInfo);
    EXPECT_TRUE(file.controllerAssignments == fullFile().controllerAssignments);
    EXPECT_THAT(file.pluginState(), testing::ElementsAre('z'));
}

TEST(KXSFile, DamagedFramesGiveTheirResultAndNoState)
{
    // In the case with 0xFFFFFFFE the form and the chunk agree on where they end, so only the real
    // end of the data gives them away. In the last one the chunk is all there but ends at 26, past
    // the form's end at 24.
    const std::pair<std::string, ReadResult> cases[] = {
        {"", ReadResult::NotRiff},
        {"RIFX" + field(4) + "KVKS", ReadResult::NotRiff},
        {"RIFF" + field(4) + "WAVE", ReadResult::OtherFormType},
        {form(""), ReadResult::Ok},
        {"RIFF" + field(0) + "KVKS", ReadResult::Malformed},
        {form("PCHK" + field(3) + field(1)), ReadResult::Malformed},
        {"RIFF" + field(0xFFFFFFFE) + "KVKSPCHK" + field(0xFFFFFFF2) + field(1) + "ab", ReadResult::Malformed},
        {"RIFF" + field(16) + "KVKS" + chunk("PCHK", "ab"), ReadResult::Malformed},
    };
    for (const auto& [bytes, result] : cases) {
        KXSFile file;
        EXPECT_EQ(readInto(file, bytes), result) << testing::PrintToString(bytes);
        EXPECT_TRUE(file.pluginState().empty());
    }
}

TEST(KXSFile, NoCutPassesForWholeAndNoDamageEscapes)
{
    const std::string whole = bytesOf(fullFile());
    testing::internal::CaptureStderr();
    for (std::size_t index = 0; index < whole.size(); ++index) {
        KXSFile file;
        // The plug-in state is the last chunk, so even a cut of one byte leaves it incomplete.
        EXPECT_NE(readInto(file, whole.substr(0, index)), ReadResult::Ok) << index;
        EXPECT_TRUE(file.pluginState().empty());
        // Damage inside a payload may go unnoticed, so the result can be Ok. What is ruled out is
        // an exception or a stream reported as bad.
        for (const char byte : {'\x00', '\xC1', '\xDD', '\xFF'})
            EXPECT_NE(readInto(file, std::string(whole).replace(index, 1, 1, byte)), ReadResult::BadStream);
    }
    testing::internal::GetCapturedStderr();
}

TEST(KXSFile, TheFuzzersCasesStillPass)
{
    testing::internal::CaptureStderr();
    // More than none, so that a wrong path to the cases does not pass for success.
    EXPECT_GT(support::replayFuzzCases(FUZZ_CASES), 0);
    testing::internal::GetCapturedStderr();
}

TEST(Riff, ReportsABadStreamAndLeavesItsExceptionMask)
{
    std::istringstream stream(form(chunk("PCHK", "ab")));
    stream.exceptions(std::ios::failbit | std::ios::badbit);
    // While riff::read runs, setting this bit throws inside the handler. That must come back as a
    // result, although the caller's mask asks for exceptions.
    const auto spoil = [](std::istream& source, std::uint32_t, std::uint32_t) { source.setstate(std::ios::badbit); };
    EXPECT_EQ(riff::read(stream, riff::makeId("KVKS"), {{riff::makeId("PCHK"), spoil}}), ReadResult::BadStream);
    EXPECT_EQ(stream.exceptions(), std::ios::failbit | std::ios::badbit);
    // The stream is still bad from the first read, which has to be noticed before its mask is
    // changed.
    EXPECT_EQ(riff::read(stream, riff::makeId("KVKS"), {}), ReadResult::BadStream);
}

TEST(PluginId, TakesTheFirstEntryOfTheRightKindAndRefusesOtherNumbers)
{
    KXSFile file;
    const auto read = [&file](const std::string& bytes) { return readPluginId(bytes.data(), bytes.size(), file); };
    EXPECT_FALSE(read("\x90"));
    // A uid of three words is passed over, which leaves no identifier, so the name is not taken
    // either.
    EXPECT_FALSE(read("\x82\xAApluginName\xA1N\xA8VST3.uid\x93\x01\x02\x03"));
    // The number is 0x100000000, one more than 32 bits hold.
    EXPECT_ANY_THROW(read("\x81\xA9VST.magic\xCF\0\0\0\x01\0\0\0\0"s));
    EXPECT_ANY_THROW(read("\x81\xA8VST3.uid\x94\x01\x02\x03\xFF"));
    EXPECT_TRUE(file.lacksPluginId());
    EXPECT_FALSE(file.hasPluginName());

    // The text under the key is skipped, 5 is the first number, and the 6 behind it is ignored.
    EXPECT_TRUE(read("\x83\xA9VST.magic\xA1x\xA9VST.magic\x05\xA9VST.magic\x06"));
    EXPECT_EQ(file.vstMagic(), 5U);
}

TEST(ValueMap, TakesOnlyAMapWithStringKeys)
{
    ValueMap map{{"old", 1}};
    EXPECT_FALSE(toValueMap(5, map));
    // The one numeric key spoils the whole map, and the old entry has to survive the refusal.
    EXPECT_FALSE(toValueMap(ValueMap{{"a", 1}, {2, 2}}, map));
    EXPECT_TRUE(map.contains("old"));
    EXPECT_TRUE(toValueMap(ValueMap{{"a", 1}}, map));
    EXPECT_TRUE((map == ValueMap{{"a", 1}}));
}

} // namespace
