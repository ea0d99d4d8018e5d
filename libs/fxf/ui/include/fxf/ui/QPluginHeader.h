#pragma once

#include <QBasicTimer>
#include <QModelIndex>
#include <QObject>
#include <QUrl>

#include <functional>
#include <memory>
#include <optional>

class QAction;
class QMenu;

namespace KV::FXF::DB {
class PresetManager;
}

namespace KV::FXF::COMP {

class Component;
class IQmlEditor;
class QFXFMenu;
class QPresetModels;

/// What a product says about itself in the header.
struct HeaderInfo {
    QString manualFileName{};
    QUrl webPage{};
    QUrl shopPage{};
    QString productName{};
    QString noticeYear{};
    /// Names, separated by commas.
    QString credits{};
    bool offersViewSizes = false;
};

/// The scene's `header`: the current preset, the preset operations, the two pop-up menus and the texts of the About
/// screen. No operation throws; what the user should know of a failure comes as `presetError`. GUI thread only.
class QPluginHeader final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentPresetName READ getCurrentPresetName NOTIFY currentPresetNameChanged)
    Q_PROPERTY(QString currentPresetFileName READ getCurrentPresetFileName NOTIFY currentPresetFileNameChanged)
    Q_PROPERTY(bool currentPresetIsFactoryPreset READ isFactoryPreset NOTIFY currentPresetIsFactoryPresetChanged)
    Q_PROPERTY(bool currentPresetIsModified READ isPresetModified NOTIFY currentPresetIsModifiedChanged)
    Q_PROPERTY(bool presetASelected READ isPresetASelected NOTIFY presetASelectedChanged)

public:
    enum ErrorCode { Success = 0, PresetNameExists = 1, PresetNameInvalid = 2 };
    Q_ENUM(ErrorCode)

    /// Without a manager the preset operations do nothing.
    QPluginHeader(Component& component, DB::PresetManager* manager, QObject* parent);
    ~QPluginHeader() override;

    /// Due before `createMenus`.
    void setProductInfo(HeaderInfo newInfo) { info = std::move(newInfo); }
    /// Gives a component that has no view size yet the user's default, or this one if none has been saved.
    void applyDefaultViewSize(unsigned fallbackPercent);
    /// Replaces the menus with new ones for this editor.
    void createMenus(const IQmlEditor& editor);
    /// Lets go of the component and the manager, which are about to be deleted.
    void detach();

    QPresetModels& getPresetModels() const { return *models; }
    /// Both are null before `createMenus`.
    QFXFMenu* getOptionsMenu() const { return optionsMenu.get(); }
    QFXFMenu* getPresetMenu() const { return presetMenu.get(); }

    QString getCurrentPresetName() const { return currentPresetName; }
    QString getCurrentPresetFileName() const { return currentPresetFileName; }
    bool isFactoryPreset() const { return currentPresetIsFactoryPreset; }
    bool isPresetModified() const { return currentPresetIsModified; }
    bool isPresetASelected() const { return presetASelected; }

    Q_INVOKABLE KV::FXF::COMP::QPluginHeader::ErrorCode validatePresetName(const QString& name) const;
    Q_INVOKABLE QString getProductName() const { return info.productName; }
    Q_INVOKABLE QString versionString() const;
    Q_INVOKABLE QString processorString() const { return QStringLiteral("x64"); }
    Q_INVOKABLE QString creditsString() const { return info.credits; }
    Q_INVOKABLE QString copyrightString() const;
    Q_INVOKABLE QModelIndex getModelParentForCurrentPreset() const;

Q_SIGNALS:
    void currentPresetNameChanged(const QString& name);
    void currentPresetFileNameChanged(const QString& fileName);
    void currentPresetIsFactoryPresetChanged(bool isFactoryPreset);
    void currentPresetIsModifiedChanged(bool isModified);
    void presetASelectedChanged(bool isSelected);
    void presetError(const QString& errorMessage);
    /// Any parameter may have a new value that the host has not been told.
    void updateHost();
    void saveAsClicked();
    void deleteClicked();

public Q_SLOTS:
    void clickSaveAs() { Q_EMIT saveAsClicked(); }
    void clickDelete() { Q_EMIT deleteClicked(); }
    void updateCopyAToBActionText();
    /// Saves next to the current user preset, or else in the user's folder, and makes the new preset current.
    void savePresetAs(const QString& presetName);
    void loadPreset(const QString& filename, bool isFactoryPreset);
    void deleteCurrentPreset();
    /// Copies the selected slot onto the other, whichever that is.
    void copyPresetAToB();
    void toggleABState();
    void showUserPresetFolder();
    void selectNextPreset();
    void selectPreviousPreset();
    void visitWebsite();
    void visitShop();
    void updateViewSizeSubMenuTitle();

private Q_SLOTS:
    void resetPresetMenu();
    void onMouseCursorHidingChanged();
    void updateTouchScreenAction();
    void saveViewSizeDefault();
    void setViewSize(unsigned viewSizeInPercent);

private:
    void timerEvent(QTimerEvent* event) override;
    void refresh();
    void refreshPresetInfo();
    void refreshSlot();
    void announceNewSound();
    void announceChangedUserPresets();
    std::optional<bool> tryLoading(const std::string& name, const std::function<bool()>& load);

    void fillOptionsMenu();
    void addPresetActions();
    void addTouchScreenAction();
    void addViewSizeMenu();
    void addUsageDataMenu();

    Component* component;
    DB::PresetManager* manager;
    std::shared_ptr<QPresetModels> models;
    HeaderInfo info;
    QBasicTimer refreshTimer;

    QString currentPresetName;
    QString currentPresetFileName;
    bool currentPresetIsFactoryPreset = false;
    bool currentPresetIsModified = false;
    bool presetASelected = true;

    std::unique_ptr<QFXFMenu> presetMenu;
    std::unique_ptr<QFXFMenu> optionsMenu;
    /// These three belong to the options menu.
    QMenu* viewSizeMenu = nullptr;
    QAction* copyAction = nullptr;
    QAction* touchScreenAction = nullptr;
};

} // namespace KV::FXF::COMP
