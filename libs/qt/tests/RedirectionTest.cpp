/*
 * Tests the redirection of resource URLs to local files, by path prefix and by lists of single
 * files. The second test writes its tables and QML files to a temporary home, which is the current
 * folder only while the modules load. It then checks the mapping and, by appending to a file, the
 * signal for changes.
 */
#include <qt/LocalQmlModules.h>
#include <qt/QrcUrlInterceptor.h>

#include <gmock/gmock.h>
#include <support/TemporaryHome.h>

#include <QCoreApplication>
#include <QSignalSpy>

#include <fstream>

namespace kv::qt {
namespace {

using Interceptor = QQmlAbstractUrlInterceptor;

std::string intercepted(Interceptor& interceptor, const char* url, Interceptor::DataType type = Interceptor::QmlFile)
{
    return interceptor.intercept(QUrl(url), type).toString().toStdString();
}

TEST(QrcUrlInterceptor, RedirectsByTheFirstPrefixThatStartsThePath)
{
    QrcUrlInterceptor interceptor;
    // Neither this target nor the first one for `/Main/` may show up: the shorter prefix is tried
    // first, and adding it again replaces its target.
    interceptor.addRedirect("/Main/Deep/", "/never/");
    interceptor.addRedirect("/Main/", "/replaced/");
    interceptor.addRedirect("/Main/", "/src/");

    // The cases also show that `%20` is decoded, that a prefix counts only at the start of the
    // path and in the same case, and that scripts and qmldir files pass unchanged.
    const std::tuple<const char*, Interceptor::DataType, const char*> cases[] = {
        {"qrc:/Main/A.qml", Interceptor::QmlFile, "file:///src/A.qml"},
        {"qrc:///Main/Deep/Main/a%20b.webp", Interceptor::UrlString, "file:///src/Deep/Main/a b.webp"},
        {"qrc:/Other/Main/A.qml", Interceptor::QmlFile, "qrc:/Other/Main/A.qml"},
        {"qrc:/main/A.qml", Interceptor::QmlFile, "qrc:/main/A.qml"},
        {"qrc:/Main/a.js", Interceptor::JavaScriptFile, "qrc:/Main/a.js"},
        {"qrc:/Main/qmldir", Interceptor::QmldirFile, "qrc:/Main/qmldir"},
    };
    for (const auto& [url, type, expected] : cases)
        EXPECT_EQ(intercepted(interceptor, url, type), expected);
}

TEST(LocalQmlModules, MapAndWatchTheFilesThatTheirListsName)
{
    int count = 0;
    const QCoreApplication application(count, nullptr);
    const std::filesystem::path before = std::filesystem::current_path();
    const std::string home = support::home();
    std::filesystem::current_path(home);
    EXPECT_TRUE(LocalQmlModules().isEmpty());

    std::filesystem::create_directory("qml_files");
    // The empty line and `Short`, which has one field instead of three, are skipped. `Bare` has no
    // list of files but still becomes a module.
    std::ofstream("kv_local_qml_module_metadata") << "\nKnobs  ui/Knobs " << home << "\nShort\nBare /bare/ /none\n";
    // Two lines claim `Fader.qml`, and the later one, with `New.qml`, must win.
    std::ofstream("qml_files/Knobs") << "Knob.qml\n\nOld.qml Fader.qml\n  New.qml   Fader.qml\n";
    std::ofstream("Knob.qml") << "Item {}";
    std::ofstream("New.qml") << "Item {}";
    const LocalQmlModules modules;
    std::filesystem::current_path(before);

    // The map sorts its keys, so `Bare` comes first although it is listed last.
    ASSERT_EQ(modules.keys(), QStringList({"Bare", "Knobs"}));
    Interceptor& interceptor = *modules["Knobs"]->urlInterceptor();
    EXPECT_EQ(intercepted(interceptor, "qrc:/ui/Knobs/Knob.qml"), "file://" + home + "/Knob.qml");
    EXPECT_EQ(intercepted(interceptor, "qrc:/ui/Knobs/Fader.qml"), "file://" + home + "/New.qml");
    // `New.qml` is known only by its resource name `Fader.qml`, so its own name is not redirected.
    EXPECT_EQ(intercepted(interceptor, "qrc:/ui/Knobs/New.qml"), "qrc:/ui/Knobs/New.qml");
    EXPECT_EQ(intercepted(interceptor, "qrc:/ui/Knobs/Knob.qml", Interceptor::UrlString), "qrc:/ui/Knobs/Knob.qml");

    QSignalSpy changes(&modules, &LocalQmlModules::sourceChanged);
    // The change travels from the file watcher through the module to `modules`, which passes it
    // on.
    std::ofstream(home + "/New.qml", std::ios::app) << '\n';
    EXPECT_TRUE(changes.wait(60000));
}

} // namespace
} // namespace kv::qt
