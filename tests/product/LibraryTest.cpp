/*
 * Checks the built plug-in library the way a host meets it: the symbols it exports, what it
 * describes, and how it takes repeated, failed, overlapping and missing shutdowns. A host::Module
 * starts the library and its end shuts it down again, so the lifetimes of the modules in a test
 * are the scenario itself. Noise played through a Track shows that a start gave a working effect
 * and not just a description.
 */
#include "Track.h"

#include <fmt/core.h>
#include <host/Error.h>
#include <windows/Modules.h>
#include <windows/Window.h>

#include <cstdio>

namespace {

using namespace testing;
using enum AAX_StemFormat;

void expectTheProductsDescription(const host::Description& description)
{
    // FieldsAre takes the members in their declared order, so a member added to host::Description
    // must be added here too.
    EXPECT_THAT(description, FieldsAre("Korvo", "Tessaro ZR", 0x10002, SizeIs(1)));
    // The size check above does not end the test, so at() turns an empty list into an exception.
    const host::Effect& effect = description.effects.at(0);
    EXPECT_EQ(effect.name, "Tessaro ZR");
    EXPECT_THAT(effect.categories, ElementsAre(AAX_Category{0x10}));

    const auto type = [](const char* id, std::uint32_t input, std::uint32_t output) {
        const auto is = [](int property, std::uint32_t value) { return Pair(AAX_Property{property}, value); };
        // ElementsAre fixes the order of the properties and leaves no room for an additional one.
        return Field(&host::PlugInType::properties,
                     ElementsAre(is(11, 0x4B76496E), is(12, 0x4B762443), is(13, AAX_FourCharacters(id)), is(51, input),
                                 is(52, output), is(60, 1), is(308, 1)));
    };
    EXPECT_THAT(effect.types,
                ElementsAre(type("fxMM", 1, 1), type("fxMS", 1, 0x10002), type("fxSS", 0x10002, 0x10002)));
}

TEST(Library, ExportsTheNineFunctionsAndNothingElse)
{
    // The quotes keep a path with spaces in one piece for the shell.
    const std::string command =
        "nm --dynamic --defined-only --just-symbols '" + host::Library::findInstalled().string() + "'";
    const std::unique_ptr<std::FILE, int (*)(std::FILE*)> listing(popen(command.c_str(), "r"), pclose);
    std::vector<std::string> symbols;
    // 1023 characters and the closing null fill the array exactly. The loop ends with nm's output.
    for (char symbol[1024]; std::fscanf(listing.get(), "%1023s", symbol) == 1;)
        symbols.emplace_back(symbol);
    EXPECT_THAT(symbols, UnorderedElementsAre("ACFRegisterPlugin", "ACFRegisterComponent", "ACFGetClassFactory",
                                              "ACFCanUnloadNow", "ACFGetSDKVersion", "ACFStartup", "ACFShutdown",
                                              "AAXACFStartup", "AAXACFShutdown"));
}

TEST(Library, DescribesTheSameThreeTypesAndPlaysAfterEveryRestart)
{
    for (int round = 0; round < 3; ++round) {
        const host::Library library;
        // Loading does not start the library, so this shutdown has no start to match. It must
        // still answer Ok and leave the next start working.
        EXPECT_EQ(library.exports().shutdown(), ACFResult::Ok);
        const host::Module module(library);
        expectTheProductsDescription(module.description());
        EXPECT_GT(peak(Track(module).renderer.render(noise(2, 2000))[0]), 0.01f);
    }
}

TEST(Library, StartsAfterAStartThatFailedHalfWay)
{
    const host::Library library;
    HMODULE handle = nullptr;
    // With this flag the second argument is an address inside the module and not a name, so the
    // exported function leads to the library's own handle.
    ASSERT_TRUE(GetModuleHandleExW(GET_MODULE_HANDLE_EX_FLAG_FROM_ADDRESS,
                                   reinterpret_cast<LPCWSTR>(library.exports().startup), &handle));

    // With one of its window classes taken, the start fails when the toolkit and the foundation are already running.
    const std::string name = fmt::format("KVChildWindow{:016X}", reinterpret_cast<std::uintptr_t>(handle));
    const WideString wideName(name.begin(), name.end());
    WNDCLASSW squatter{};
    squatter.lpfnWndProc = DefWindowProcW;
    squatter.hInstance = handle;
    squatter.lpszClassName = wideName.c_str();
    ASSERT_NE(RegisterClassW(&squatter), 0);
    EXPECT_THAT([&] { host::Module{library}; }, ThrowsMessage<host::Error>(HasSubstr("did not start")));

    // The name has to be free again before the next start needs it.
    UnregisterClassW(wideName.c_str(), handle);
    const host::Module module(library);
    expectTheProductsDescription(module.description());
    EXPECT_GT(peak(Track(module).renderer.render(noise(2, 2000))[0]), 0.01f);
}

TEST(Library, RunsUntilTheLastShutdown)
{
    const host::Library library;
    std::optional<host::Module> first(library);
    // This second module starts and stops within the statement. The effect stays usable afterwards
    // because the first module still holds the library open.
    const host::Effect effect = host::Module(library).effect();
    {
        const host::Instance instance(effect);
        EXPECT_EQ(instance.parameters().size(), 57);
        // A living instance forbids unloading. Once it is gone the answer is Ok, even though the
        // first module is still started.
        EXPECT_EQ(library.exports().canUnloadNow(), ACFResult::False);
    }
    EXPECT_EQ(library.exports().canUnloadNow(), ACFResult::Ok);

    first.reset();
    EXPECT_THAT([&] { host::Instance{effect}; }, ThrowsMessage<host::Error>(HasSubstr("-20015")));
}

TEST(Library, AHostThatEndsWithoutShuttingItDownEndsCleanly)
{
    // This runs in a child process, so its exit leaves the other tests alone. The library is
    // started and never shut down, and the pattern demands that nothing is printed to stderr on
    // the way out.
    const auto startAndExit = [] {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
        const ACFResult result = host::Library().exports().startup(nullptr);
        std::exit(result == ACFResult::Ok ? 0 : 1);
    };
    EXPECT_EXIT(startAndExit(), ExitedWithCode(0), "^$");
}

} // namespace
