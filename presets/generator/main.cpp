// make-factory-presets FOLDER TEXT...: turns the texts into the preset files below FOLDER.

#include <fxf/presets/KVSPresetManager.h>
#include <generator/Patcher.h>
#include <generator/PresetFramework.h>
#include <product/FactoryPresetNames.h>

#include <boost/filesystem/operations.hpp>
#include <boost/uuid/name_generator_sha1.hpp>

#include <fstream>
#include <iostream>
#include <span>

namespace {

using namespace generator;
using KV::FXF::DB::Path;

/// Projects store it, so neither the name space nor the way from a name to its identifier may ever change.
KV::SOUND::Uuid uuidOf(const std::string& name)
{
    constexpr boost::uuids::uuid nameSpace{
        {0x7c, 0x1e, 0x52, 0xa9, 0x0b, 0xd4, 0x4f, 0x63, 0x9a, 0x35, 0xe8, 0x27, 0x61, 0xc0, 0x8f, 0x4d}};
    const boost::uuids::uuid bytes = boost::uuids::name_generator_sha1(nameSpace)(name);
    const auto word = [&](int at) { return static_cast<std::uint16_t>(bytes.data[at] << 8 | bytes.data[at + 1]); };

    KV::SOUND::Uuid uuid(static_cast<std::uint32_t>(word(0)) << 16 | word(2));
    uuid.data2 = word(4);
    uuid.data3 = word(6);
    std::copy(bytes.end() - uuid.data4.size(), bytes.end(), uuid.data4.begin());
    return uuid;
}

std::vector<PresetText> readTexts(std::span<char* const> files)
{
    std::vector<PresetText> presets;
    for (const std::string file : files) {
        std::ifstream text(file);
        if (!text)
            throw std::runtime_error(file + ": error: cannot be read");
        std::ranges::move(parsePresets(text, file), std::back_inserter(presets));
    }
    return presets;
}

void writePresets(const std::vector<PresetText>& presets, const Path& folder)
{
    const PresetFramework framework;
    Patcher patcher;
    KV::FXF::DB::KVSPresetManager manager(patcher.getComponent());
    for (const PresetText& preset : presets) {
        patcher.dial(preset);
        const Path file = KV::FXF::DB::presetFilePath(folder, preset.name);
        boost::filesystem::create_directories(file.parent_path());
        KV::FXF::DB::PresetList unused;
        if (!manager.setPresetUuid(uuidOf(preset.name)) || !manager.savePresetFile(file, unused, false))
            throw TextError(preset.place, "cannot write " + file.string());
    }
}

/// Names the programs for hosts, as a MIDI patch-name list does: one name a line, in the order of the program numbers,
/// which count only the names whose file is installed.
void writeProgramNames(const std::vector<std::string>& names, const Path& folder)
{
    std::ofstream list((folder / "Program Names.txt").string(), std::ios::binary);
    for (const std::string& name : names)
        list << name << '\n';
    if (!list.flush())
        throw std::runtime_error("cannot write the program names in " + folder.string());
}

} // namespace

int main(int argc, char** argv)
{
    const std::span arguments(argv, argc);
    try {
        if (arguments.size() < 3)
            throw std::runtime_error("usage: make-factory-presets FOLDER TEXT...");
        const std::vector<PresetText> presets = readTexts(arguments.subspan(2));
        checkNames(presets, KV::FXFDELAYZR::factoryPresetNames());
        writePresets(presets, arguments[1]);
        writeProgramNames(KV::FXFDELAYZR::factoryPresetNames(), arguments[1]);
        return EXIT_SUCCESS;
    } catch (const std::exception& error) {
        std::cerr << error.what() << '\n';
        return EXIT_FAILURE;
    }
}
