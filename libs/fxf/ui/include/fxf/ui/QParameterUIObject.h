#pragma once

#include <fxf/ui/ParameterBridgeQt.h>

#include <QObject>
#include <QString>

#include <string_view>

namespace KV::FXF::COMP {

/// The QObject side that all the editor's parameter objects share: the parameter's names and steps, the host's slot,
/// and the host's gesture around every edit. GUI thread only.
///
/// An object that has outlived its component reads as empty and ignores writes.
class QParameterUIObject : public QObject, public ParameterBridgeQt {
    Q_OBJECT
    Q_PROPERTY(QString name READ getName CONSTANT)
    Q_PROPERTY(QString identifier READ getIdentifier CONSTANT)
    Q_PROPERTY(int automationID READ getAutomationId NOTIFY onAutomationIDChanged)
    Q_PROPERTY(bool touched READ isTouched WRITE setTouched NOTIFY onTouchedChanged)

public:
    QString getName() const;
    QString getIdentifier() const;
    int getNumSteps() const;
    /// Not cached: the value at this moment.
    float getNormalizedValue() const;

    bool isTouched() const { return touched; }
    /// All edits of a touched object are one gesture.
    void setTouched(bool isNowTouched);

Q_SIGNALS:
    void onValueChanged();
    void onTouchedChanged();
    // NOLINTNEXTLINE(bugprone-virtual-near-miss): the signal that the scenes bind to, which onAutomationIdChanged emits
    void onAutomationIDChanged();

protected:
    QParameterUIObject(QComponentUI& owner, std::string_view id);

    QString textOf(float normalized) const;

    /// Writes within a gesture, then reads back what the parameter has made of the value.
    template <class Write>
    void edit(Write write)
    {
        if (!getParameter())
            return;
        const bool wasTouched = touched;
        setTouched(true);
        write(*getParameter());
        onParameterValueChanged();
        setTouched(wasTouched);
    }

    void editNormalized(float normalized);

    void notifyValueChanged() { Q_EMIT onValueChanged(); }

private:
    void onAutomationIdChanged() final { Q_EMIT onAutomationIDChanged(); }

    bool touched = false;
};

} // namespace KV::FXF::COMP
