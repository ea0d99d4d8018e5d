#pragma once

#include <fxf/ui/QParameterUIBase.h>

#include <QObject>

namespace KV::FXF::COMP {

/// A float parameter as a value from 0 to 1, snapped to its steps unless it is continuous. GUI thread only.
class QFloatParameterUIBase : public QObject, public QParameterUIBase<QFloatParameterUIBase, float, float> {
    Q_OBJECT
    Q_PROPERTY(QString name READ getName CONSTANT)
    Q_PROPERTY(QString identifier READ getIdentifier CONSTANT)
    Q_PROPERTY(float valuePreset READ getValuePreset CONSTANT)
    Q_PROPERTY(float valueDefault READ getValueDefault CONSTANT)
    Q_PROPERTY(QString valueStr READ getValueStr NOTIFY onValueStrChanged)
    Q_PROPERTY(int automationID READ getAutomationId NOTIFY onAutomationIDChanged)
    Q_PROPERTY(bool touched READ isTouched WRITE setTouched NOTIFY onTouchedChanged)

public:
    QFloatParameterUIBase(QComponentUI& owner, std::string_view id);

Q_SIGNALS:
    /// Whoever knows that the text depends on something else that has changed may emit this too.
    void onValueStrChanged();
    void onTouchedChanged();
    // NOLINTNEXTLINE(bugprone-virtual-near-miss): the signal that the scenes bind to, which onAutomationIdChanged emits
    void onAutomationIDChanged();

protected:
    virtual void notifyValueChanged();

private:
    friend QParameterUIBase;

    float quantise(float normalized) const;
    float fromParameter(float normalized) const { return quantise(normalized); }
    float toParameter(float shown) const { return quantise(shown); }
    float toNormalized(float shown) const { return quantise(shown); }
};

} // namespace KV::FXF::COMP
