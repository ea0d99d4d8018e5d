#include <QQmlEngineExtensionPlugin>

/// A QML plug-in that a user might have left in the folder from which a host starts. The editor must never load it.
class StrayQmlPlugin : public QQmlEngineExtensionPlugin {
    Q_OBJECT
    Q_PLUGIN_METADATA(IID QQmlEngineExtensionInterface_iid)
};

#include "StrayQmlPlugin.moc"
