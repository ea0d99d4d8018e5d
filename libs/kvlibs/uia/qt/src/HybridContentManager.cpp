/*
 * Passes content notifications on to the registered clients in turn, and publishes a manager on a
 * QObject as a dynamic property that holds a typed pointer.
 */
#include <uia/HybridContentManager.h>

#include <QObject>
#include <QVariant>

namespace KV::UIA {

void HybridContentManager::notifyClients()
{
    for (Client* client : clients)
        client->updateContent();
}

void HybridContentManager::notifyClientsSecondary()
{
    for (Client* client : clients)
        client->invalidateContent();
}

void setHybridContentManagerProperty(QObject* window, HybridContentManager* manager)
{
    // An invalid variant removes the property, so a null manager leaves no stale pointer behind.
    // The property does not own the manager.
    window->setProperty("uia_private_hybridContentManager",
                        manager ? QVariant(QMetaType(hybridContentManagerMetaTypeId()), &manager) : QVariant());
}

int hybridContentManagerMetaTypeId()
{
    // Registered on the first call; later ones return the same id.
    static const int id = qRegisterMetaType<HybridContentManager*>("KV::UIA::HybridContentManager*");
    return id;
}

} // namespace KV::UIA
