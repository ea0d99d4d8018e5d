#include "PresetMenu.h"

#include <fxf/presets/PresetDatabase.h>
#include <fxf/ui/QPluginHeader.h>
#include <fxf/ui/QPresetModels.h>

#include <QMenu>

namespace KV::FXF::COMP {
namespace {

/// A menu would take a single ampersand for the mark of a shortcut.
QString menuText(QString name)
{
    return name.replace('&', "&&");
}

void tick(QAction& entry, bool on)
{
    entry.setCheckable(on);
    entry.setChecked(on);
}

/// The entry that has caused this, and the submenus that lead to it, are still in use.
void retireEntries(QMenu& menu)
{
    for (QAction* entry : menu.actions()) {
        menu.removeAction(entry);
        if (QMenu* subMenu = QMenu::menuInAction(entry))
            subMenu->deleteLater();
        else
            entry->deleteLater();
    }
}

/// Turns one model's items into entries. The functions answer whether the current preset was among what they added.
struct EntryWriter {
    bool addPreset(QMenu& menu, const TreeItem& preset) const
    {
        QAction* entry = menu.addAction(menuText(preset.name));
        QObject::connect(entry, &QAction::triggered, &header,
                         [target = &header, path = preset.path, isFactory = model.holdsFactoryPresets()] {
                             target->loadPreset(path, isFactory);
                         });
        const bool isCurrent = preset.path == header.getCurrentPresetFileName();
        tick(*entry, isCurrent);
        // Choosing the current preset again must not take its tick away.
        if (isCurrent)
            QObject::connect(entry, &QAction::triggered, entry, [entry] { entry->setChecked(true); });
        return isCurrent;
    }

    bool addFolder(QMenu& menu, const TreeItem& folder) const
    {
        bool holdsCurrent = false;
        for (const TreeItem* item : folder.getItems())
            holdsCurrent |=
                item->isFolder() ? addFolder(*menu.addMenu(menuText(item->name)), *item) : addPreset(menu, *item);
        tick(*menu.menuAction(), holdsCurrent);
        return holdsCurrent;
    }

    void addTree(QMenu& menu) const
    {
        menu.setEnabled(model.getCount() != 0);
        if (menu.isEnabled())
            addFolder(menu, model.itemAt({}));
    }

    void addNeighboursOfCurrent(QMenu& menu) const
    {
        for (const TreeItem* item : model.itemAt(header.getModelParentForCurrentPreset()).getItems())
            if (!item->isFolder())
                addPreset(menu, *item);
    }

    QPluginHeader& header;
    const QPresetsModel& model;
};

} // namespace

void fillPresetMenu(QMenu& menu, QPluginHeader& header, bool currentIsFactory)
{
    const EntryWriter factory{header, header.getPresetModels().factory};
    const EntryWriter user{header, header.getPresetModels().user};
    retireEntries(menu);
    factory.addTree(DB::factoryPresetsWithoutFolder ? *menu.addMenu("Factory Presets") : menu);
    menu.setEnabled(true);
    user.addTree(*menu.addMenu("User Presets"));
    menu.addSeparator();
    (currentIsFactory ? factory : user).addNeighboursOfCurrent(menu);
}

} // namespace KV::FXF::COMP
