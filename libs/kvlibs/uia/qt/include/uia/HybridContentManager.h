#pragma once

#include <QSizeF>

#include <cstdint>
#include <vector>

class QObject;

namespace KV::UIA {

/// Coordinates content that a window and a Qt scene show together. Whoever makes one fills it. GUI thread only.
struct HybridContentManager {
    class Client {
    public:
        virtual ~Client() = default;
        virtual void updateContent() = 0;
        virtual void invalidateContent() = 0;
    };

    class Listener {
    public:
        virtual ~Listener() = default;
        virtual void contentResized(QSizeF size) = 0;
    };

    QSizeF contentSize{0, 0};
    qreal contentScale = 1;
    std::vector<Client*> clients;
    Listener* listener = nullptr;
    std::int32_t resizeDepth = 0; ///< How many resize notifications are running
    std::int32_t blockDepth = 0;  ///< Above 0 there are none

    /// Each client's `updateContent`, in their order.
    void notifyClients();

    /// Each client's `invalidateContent`, in their order.
    void notifyClientsSecondary();
};

/// Lets the scene find the manager, as the property "uia_private_hybridContentManager". Null removes the property.
void setHybridContentManagerProperty(QObject* window, HybridContentManager* manager);

int hybridContentManagerMetaTypeId();

} // namespace KV::UIA
