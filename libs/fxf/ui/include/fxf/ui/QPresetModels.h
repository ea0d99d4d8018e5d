#pragma once

#include <fxf/ui/QPresetsModel.h>

#include <memory>

namespace KV::FXF::COMP {

/// The two preset models that all editors of the process share. GUI thread only.
class QPresetModels final : public QObject {
public:
    /// The models are built for their first user and deleted with the last.
    static std::shared_ptr<QPresetModels> use()
    {
        static std::weak_ptr<QPresetModels> shared;
        std::shared_ptr<QPresetModels> models = shared.lock();
        if (!models)
            shared = models = std::make_shared<QPresetModels>();
        return models;
    }

    QPresetsModel& ofKind(bool isFactory) { return isFactory ? factory : user; }

    QPresetsModel factory{QPresetsModel::Kind::Factory, this};
    QPresetsModel user{QPresetsModel::Kind::User, this};
};

} // namespace KV::FXF::COMP
