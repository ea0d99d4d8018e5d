// The header's two menus, and the settings that the options menu keeps in the registry.

#include <fxf/ui/QPluginHeader.h>

#include "PresetMenu.h"

#include <fxf/component/Component.h>
#include <fxf/component/Registry.h>
#include <fxf/presets/PresetManager.h>
#include <fxf/ui/QFXFMenu.h>
#include <fxf/ui/QPresetModels.h>
#include <fxf/usage/UsageDataTracking.h>

#include <QActionGroup>
#include <QDesktopServices>

namespace KV::FXF::COMP {
namespace {

constexpr const char* defaultViewSizeValue = "DefaultViewSize";
constexpr const char* usageDataHelpPage = "https://support.example.com/usage-data";

} // namespace

void QPluginHeader::createMenus(const IQmlEditor& editor)
{
    // The old submenu dies with the old options menu in the next statement, and the pointer is set
    // again just for a product that offers view sizes and still has a component.
    viewSizeMenu = nullptr;
    optionsMenu = std::make_unique<QFXFMenu>(editor);
    fillOptionsMenu();

    presetMenu = std::make_unique<QFXFMenu>(editor);
    // These connections belong to the header and outlive the menus. Were they not unique, the menu
    // would be filled twice per change after a second editor has been opened.
    for (const QPresetsModel* model : {&models->factory, &models->user})
        connect(model, &QPresetsModel::modelReset, this, &QPluginHeader::resetPresetMenu, Qt::UniqueConnection);
    connect(this, &QPluginHeader::currentPresetFileNameChanged, this, &QPluginHeader::resetPresetMenu,
            Qt::UniqueConnection);
    resetPresetMenu();
}

void QPluginHeader::resetPresetMenu()
{
    // Signals may arrive before the menu exists or after detach(); the entries then stay as they
    // are.
    if (presetMenu && manager)
        fillPresetMenu(*presetMenu, *this, manager->getCurrentPreset().isFactory);
}

void QPluginHeader::fillOptionsMenu()
{
    addPresetActions();
    optionsMenu->addSeparator();
    optionsMenu->addAction("Show User Preset Folder", this, &QPluginHeader::showUserPresetFolder);
    optionsMenu->addAction("Learn more about " + info.productName + "...", this, &QPluginHeader::visitWebsite);
    optionsMenu->addSeparator();
    addTouchScreenAction();
    if (info.offersViewSizes && component)
        addViewSizeMenu();
    optionsMenu->addSeparator();
    addUsageDataMenu();
}

void QPluginHeader::addPresetActions()
{
    optionsMenu->addAction("Save As...", this, &QPluginHeader::clickSaveAs);
    QAction* deleteAction = optionsMenu->addAction("Delete", this, &QPluginHeader::clickDelete);
    // Sets the state at the start, since the signal connected below reports later refreshes only.
    deleteAction->setDisabled(currentPresetIsFactoryPreset);
    // The action is the receiver, so this connection ends with it when the menu is replaced.
    connect(this, &QPluginHeader::currentPresetIsFactoryPresetChanged, deleteAction, &QAction::setDisabled);

    optionsMenu->addSeparator();
    // Created without a text; updateCopyAToBActionText() at the end of this method supplies it and
    // later follows the selected slot.
    copyAction = optionsMenu->addAction(QString(), this, &QPluginHeader::copyPresetAToB);
    connect(this, &QPluginHeader::presetASelectedChanged, this, &QPluginHeader::updateCopyAToBActionText,
            Qt::UniqueConnection);
    updateCopyAToBActionText();
}

void QPluginHeader::updateCopyAToBActionText()
{
    if (copyAction)
        copyAction->setText(presetASelected ? "Copy A to B" : "Copy B to A");
}

void QPluginHeader::addTouchScreenAction()
{
    touchScreenAction = optionsMenu->addAction("Touchscreen Mode", this, &QPluginHeader::onMouseCursorHidingChanged);
    touchScreenAction->setCheckable(true);
    // All of the maker's effects share the setting, so another may have changed it.
    connect(optionsMenu.get(), &QMenu::aboutToShow, this, &QPluginHeader::updateTouchScreenAction);
    updateTouchScreenAction();
}

void QPluginHeader::onMouseCursorHidingChanged()
{
    // Qt flips the tick of a checkable action before it sends triggered, so this reads the new
    // state.
    const bool touchScreenMode = touchScreenAction->isChecked();
    // If the key cannot be opened, the setting is not stored but still reaches the component. The
    // next opening of the menu then shows what the registry holds.
    if (GP::RegistryKey key; openRegistryKey(key, frameworkRegistryKey, GP::RegistryKey::openUserForWriting))
        key.writeBool(touchScreenModeValue, touchScreenMode);
    if (component)
        component->setMouseCursorHiding(!touchScreenMode);
}

void QPluginHeader::updateTouchScreenAction()
{
    const bool touchScreenMode = readTouchScreenMode();
    // setChecked() does not send triggered, so onMouseCursorHidingChanged() does not run and
    // nothing is written back to the registry.
    touchScreenAction->setChecked(touchScreenMode);
    if (component)
        component->setMouseCursorHiding(!touchScreenMode);
}

void QPluginHeader::addViewSizeMenu()
{
    viewSizeMenu = optionsMenu->addMenu("View Size");
    auto* sizes = new QActionGroup(viewSizeMenu);
    for (const unsigned percent : component->getViewSizes()) {
        QAction* entry =
            viewSizeMenu->addAction(QString::number(percent) + '%', this, [this, percent] { setViewSize(percent); });
        entry->setCheckable(true);
        // The group is exclusive by default, so choosing one size clears the tick of another.
        sizes->addAction(entry);
        // Triggering ticks the entry and, through setViewSize(), also puts the size into the
        // submenu's title. With sizes of 100 and 150 and a current size of 125, no entry is ticked
        // and the title stays plain.
        if (percent == component->getViewSize())
            entry->trigger();
    }
    viewSizeMenu->addSeparator();
    viewSizeMenu->addAction("Save As Default", this, &QPluginHeader::saveViewSizeDefault);
}

void QPluginHeader::setViewSize(unsigned viewSizeInPercent)
{
    if (component)
        component->setViewSize(viewSizeInPercent);
    // The title follows at once; the scene learns of the new size when QComponentUI polls next.
    updateViewSizeSubMenuTitle();
}

void QPluginHeader::updateViewSizeSubMenuTitle()
{
    if (viewSizeMenu && component)
        viewSizeMenu->setTitle("View Size (" + QString::number(component->getViewSize()) + "%)");
}

void QPluginHeader::applyDefaultViewSize(unsigned fallbackPercent)
{
    // A component that already has a view size keeps it; the default is for one without.
    if (!component || component->hasViewSize())
        return;
    // Starts as the fallback, which stays in force if the key cannot be opened.
    auto percent = static_cast<std::int32_t>(fallbackPercent);
    if (GP::RegistryKey key; openRegistryKey(key, info.productName.toStdString(), GP::RegistryKey::openUserForReading))
        key.readInt(defaultViewSizeValue, percent);
    setViewSize(static_cast<unsigned>(percent));
}

void QPluginHeader::saveViewSizeDefault()
{
    GP::RegistryKey key;
    // The key is named after the product, so the default is kept per product, unlike the
    // touchscreen setting. What is saved is the component's size at this moment.
    if (component && openRegistryKey(key, info.productName.toStdString(), GP::RegistryKey::openUserForWriting))
        key.writeInt(defaultViewSizeValue, static_cast<std::int32_t>(component->getViewSize()));
}

void QPluginHeader::addUsageDataMenu()
{
    QMenu* menu = optionsMenu->addMenu("Usage Data Tracking");
    QAction* enabled = menu->addAction("Enabled", this, &usage_data_tracking::setEnabled);
    enabled->setCheckable(true);
    // The tick is read anew at each opening, so it also shows a change made elsewhere since the
    // menu was built.
    connect(menu, &QMenu::aboutToShow, enabled, [enabled] { enabled->setChecked(usage_data_tracking::isEnabled()); });
    menu->addAction("Read more...", this, [] { QDesktopServices::openUrl(QUrl(usageDataHelpPage)); });
}

} // namespace KV::FXF::COMP
