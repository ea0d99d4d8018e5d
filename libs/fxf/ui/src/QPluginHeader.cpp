/*
 * Stands between the scene's header and the preset manager. Commands to load, save, delete or
 * switch slots go to the manager; what it then reports is compared with the copies kept here, and
 * signals carry the differences to the scene and the menus. A timer repeats this comparison, since
 * the state can also change without a command from here. Loading runs through tryLoading(), which
 * turns exceptions into messages. Without a manager, be it from the start or after detach(), these
 * commands do nothing.
 */
#include <fxf/ui/QPluginHeader.h>

#include "PresetSaving.h"

#include <fxf/component/Component.h>
#include <fxf/presets/PresetDatabase.h>
#include <fxf/presets/PresetManager.h>
#include <fxf/ui/QFXFMenu.h>
#include <fxf/ui/QPresetModels.h>
#include <gp/MakerName.h>
#include <uia/PlugInFormatInfo.h>
#include <uia/Shell.h>

#include <QDesktopServices>
#include <QFontDatabase>
#include <QFontMetrics>

#include <algorithm>
#include <utility>

namespace KV::FXF::COMP {
namespace {

constexpr int refreshIntervalMs = 300;
constexpr int nameWidthInMessages = 100;

// The field already holds the new value when this returns, so a slot called by the signal that
// follows reads the new state.
template <typename T>
bool change(T& field, const T& newValue)
{
    return std::exchange(field, newValue) != newValue;
}

QString elided(const QString& name)
{
    // Font id 0 is the first font that the application has added. Without one there is no family
    // to measure with, and the name stays whole.
    const QStringList families = QFontDatabase::applicationFontFamilies(0);
    if (families.isEmpty())
        return name;
    return QFontMetrics(QFont(families.first())).elidedText(name, Qt::ElideRight, nameWidthInMessages);
}

QString couldNotBeLoaded(const std::string& name, const std::exception& reason)
{
    // One call fills in both texts, so a "%2" inside the name is not taken for a place to fill.
    return QStringLiteral("\"%1\" could not be loaded.\n%2").arg(elided(QString::fromStdString(name)), reason.what());
}

QString couldNotBeSaved(const QString& name)
{
    return QStringLiteral("\"%1\" could not be saved.\nThe name might contain illegal characters.\n"
                          "Please try saving it under a different name.")
        .arg(elided(name));
}

QString couldNotBeDeleted(const std::string& name)
{
    return QStringLiteral("\"%1\" could not be deleted.\nOnly a user preset that is not write-protected can be "
                          "deleted.")
        .arg(elided(QString::fromStdString(name)));
}

// Returns a copy, which stays valid when the lock is gone and the list is rebuilt. The path has to
// match as text, exactly as the model hands it out.
std::optional<DB::Preset> findListedPreset(const std::string& filename, bool isFactory)
{
    const auto& database = DB::PresetDatabase::instance();
    const auto guard = database.lock();
    for (const DB::Preset& preset : isFactory ? database.getFactoryPresets() : database.getUserPresets())
        if (preset.path.string() == filename)
            return preset;
    return std::nullopt;
}

/// The database's new entry; none if anything went wrong.
std::optional<DB::Preset> saveNewPreset(DB::PresetManager& manager, const std::string& name)
{
    try {
        DB::PresetList saved;
        // The name is tested before a path is made of it. Making the path may throw when there is
        // no user folder; that ends in the handler below and counts as a failed save.
        if (isValidPresetName(name) &&
            manager.savePresetFile(fileForNewPreset(name, manager.getCurrentPreset()), saved, true) && !saved.empty())
            return saved.front();
        return std::nullopt;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

} // namespace

QPluginHeader::QPluginHeader(Component& component, DB::PresetManager* manager, QObject* parent)
    : QObject(parent), component(&component), manager(manager), models(QPresetModels::use())
{
    if (!manager)
        return;
    currentPresetName = QString::fromStdString(manager->getCurrentName());
    currentPresetIsFactoryPreset = manager->getCurrentPreset().isFactory;
    refreshSlot();
    refreshTimer.start(refreshIntervalMs, Qt::CoarseTimer, this);
}

QPluginHeader::~QPluginHeader() = default;

void QPluginHeader::detach()
{
    refreshTimer.stop();
    // Both pointers are cleared together, which is why refresh() may use the component after its
    // callers have tested just the manager.
    component = nullptr;
    manager = nullptr;
}

void QPluginHeader::timerEvent(QTimerEvent*)
{
    if (manager)
        refresh();
}

void QPluginHeader::refresh()
{
    if (manager->takePresetInfoChanged())
        refreshPresetInfo();
    if (change(currentPresetIsModified, component->isPresetModified()))
        Q_EMIT currentPresetIsModifiedChanged(currentPresetIsModified);
    // A project that the host restores brings its own selection.
    refreshSlot();
}

void QPluginHeader::refreshPresetInfo()
{
    if (change(currentPresetName, QString::fromStdString(manager->getCurrentName())))
        Q_EMIT currentPresetNameChanged(currentPresetName);
    currentPresetIsFactoryPreset = manager->getCurrentPreset().isFactory;
    // Sent without a comparison, so a slot has to cope with receiving the same value twice.
    Q_EMIT currentPresetIsFactoryPresetChanged(currentPresetIsFactoryPreset);
    // This signal refills the preset menu, whose ticks depend on the current file name, so the
    // field has to be up to date first.
    if (change(currentPresetFileName, QString::fromStdString(manager->getCurrentPreset().path.string())))
        Q_EMIT currentPresetFileNameChanged(currentPresetFileName);
}

void QPluginHeader::refreshSlot()
{
    if (change(presetASelected, manager->getSlot() == DB::PresetManager::Slot::A))
        Q_EMIT presetASelectedChanged(presetASelected);
}

void QPluginHeader::announceNewSound()
{
    // Brings the header up to date at once instead of at the next tick, and before the host is
    // told.
    refresh();
    Q_EMIT updateHost();
}

void QPluginHeader::announceChangedUserPresets()
{
    // Has to come before the rebuild: the model's reset refills the preset menu, which then ticks
    // the entry of the current preset.
    refresh();
    models->user.rebuild();
}

/// The answer of `load`, or none if it has thrown, which the user has then been told.
std::optional<bool> QPluginHeader::tryLoading(const std::string& name, const std::function<bool()>& load)
{
    try {
        return load();
    } catch (const std::exception& reason) {
        // The manager has had the database rescanned.
        models->factory.rebuild();
        models->user.rebuild();
        // The lists are fresh by now, so whoever reacts to the message already sees the result of
        // the rescan.
        Q_EMIT presetError(couldNotBeLoaded(name, reason));
        return std::nullopt;
    }
}

void QPluginHeader::loadPreset(const QString& filename, bool isFactoryPreset)
{
    if (!manager)
        return;
    const std::optional<DB::Preset> preset = findListedPreset(filename.toStdString(), isFactoryPreset);
    if (!preset) {
        Q_EMIT presetError(QStringLiteral("Cannot find preset from preset name."));
        return;
    }
    // Three outcomes: true means a new sound; false leaves the host alone but rebuilds the user's
    // list; none needs nothing more, as tryLoading() has done the rebuilding and told the user.
    const std::optional<bool> loaded = tryLoading(preset->name, [&] { return manager->loadPreset(*preset); });
    if (loaded == true)
        announceNewSound();
    else if (loaded == false)
        announceChangedUserPresets();
}

void QPluginHeader::selectNextPreset()
{
    // The name is fetched before the switch, for the message in case loading throws. Both false
    // and none compare unequal to true and announce nothing.
    if (manager && tryLoading(manager->nextPresetName(), [this] { return manager->selectNextPreset(); }) == true)
        announceNewSound();
}

void QPluginHeader::selectPreviousPreset()
{
    if (manager &&
        tryLoading(manager->previousPresetName(), [this] { return manager->selectPreviousPreset(); }) == true)
        announceNewSound();
}

void QPluginHeader::savePresetAs(const QString& presetName)
{
    if (!manager)
        return;
    const std::optional<DB::Preset> saved = saveNewPreset(*manager, presetName.toStdString());
    if (!saved) {
        Q_EMIT presetError(couldNotBeSaved(presetName));
        return;
    }
    // The preset is on the disk and in the list now, whatever becomes of reading it back.
    const std::optional<bool> loaded = tryLoading(saved->name, [&] { return manager->loadPreset(*saved); });
    // After an exception tryLoading() has already rebuilt the models, so the new preset is listed
    // there too.
    if (!loaded.has_value())
        return;
    // Needed even if loading answered false, because the file has been added to the user's presets
    // either way.
    announceChangedUserPresets();
    if (*loaded)
        Q_EMIT updateHost();
}

void QPluginHeader::deleteCurrentPreset()
{
    if (!manager)
        return;
    const std::string name = manager->getCurrentName();
    if (!manager->deleteCurrentPreset()) {
        Q_EMIT presetError(couldNotBeDeleted(name));
        return;
    }
    announceChangedUserPresets();
    Q_EMIT updateHost();
}

void QPluginHeader::toggleABState()
{
    if (!manager)
        return;
    const bool switched =
        manager->getSlot() == DB::PresetManager::Slot::B ? manager->selectSlotA() : manager->selectSlotB();
    // The slot is read back whatever the answer, so the display follows the manager even when no
    // new sound is announced.
    refreshSlot();
    if (switched)
        announceNewSound();
}

void QPluginHeader::copyPresetAToB()
{
    if (manager)
        manager->copySlot();
}

QPluginHeader::ErrorCode QPluginHeader::validatePresetName(const QString& name) const
{
    const std::string utf8 = name.toStdString();
    if (!isValidPresetName(utf8))
        return PresetNameInvalid;
    const auto& database = DB::PresetDatabase::instance();
    const auto guard = database.lock();
    // The search covers the user's presets alone, so a factory preset's name does not count as
    // taken. The lock has to last until the list has been searched.
    return DB::isPresetNameAvailable(utf8, database.getUserPresets()) ? Success : PresetNameExists;
}

QModelIndex QPluginHeader::getModelParentForCurrentPreset() const
{
    if (!manager)
        return {};
    const DB::Preset& current = manager->getCurrentPreset();
    // An invalid index stands for the top level of the model; a preset that lies directly in the
    // preset folder gives one too.
    return models->ofKind(current.isFactory).folderOf(current);
}

void QPluginHeader::showUserPresetFolder()
{
    try {
        // If the call answers false, nothing opens and no message appears; an exception is
        // reported.
        if (DB::Path folder; DB::userPresetFolder(folder, true))
            QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(folder.string())));
    } catch (const std::runtime_error& reason) {
        Q_EMIT presetError(reason.what());
    }
}

void QPluginHeader::visitWebsite()
{
    QDesktopServices::openUrl(info.webPage);
}

void QPluginHeader::visitShop()
{
    QDesktopServices::openUrl(info.shopPage);
}

QString QPluginHeader::versionString() const
{
    std::string version;
    UIA::getModuleFileVersion(version);
    return QString::fromStdString(version + ' ' + UIA::PlugInFormatInfo::instance().getFormatName());
}

QString QPluginHeader::copyrightString() const
{
    return QStringLiteral("%1 %2. All rights reserved.<br>All other names are the property of their respective owners.")
        .arg(info.noticeYear, GP::makerName);
}

} // namespace KV::FXF::COMP
