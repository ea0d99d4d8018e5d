#pragma once

#include <fxf/ui/QParameterUIBase.h>

namespace KV::FXF::COMP {

/// A float parameter as a value from 0 to 1, snapped to its steps unless it is continuous. GUI thread only.
class QFloatParameterUIBase : public QParameterUIBase<QFloatParameterUIBase, float, float> {
    Q_OBJECT
    Q_PROPERTY(float valuePreset READ getValuePreset CONSTANT)
    Q_PROPERTY(float valueDefault READ getValueDefault CONSTANT)
    Q_PROPERTY(QString valueStr READ getValueStr NOTIFY onValueStrChanged)

public:
    QFloatParameterUIBase(QComponentUI& owner, std::string_view id);

Q_SIGNALS:
    /// Whoever knows that the text depends on something else that has changed may emit this too.
    void onValueStrChanged();

private:
    friend QParameterUIBase;

    void notifyValueChanged();
    float quantise(float normalized) const;
    float fromParameter(float normalized) const { return quantise(normalized); }
    float toParameter(float shown) const { return quantise(shown); }
    float toNormalized(float shown) const { return quantise(shown); }
};

} // namespace KV::FXF::COMP
