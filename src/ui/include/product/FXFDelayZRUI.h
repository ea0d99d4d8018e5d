/*
 * Exposes the delay's parameters to the QML scene as properties of one object. Each BIND_PARAMETER
 * line makes a member object tied to a parameter id, an accessor for its address and a constant
 * property, so the scene fetches the object once and follows changes on the object itself. The
 * tempo works differently: it is a plain number, polled and announced by a signal. The tap
 * generator is owned here and reads the parameter objects back through a const reference. The
 * macro leaves the access public, which is what lets the generator reach the members directly.
 */
#pragma once

#include <fxf/ui/QBoolParameterUI.h>
#include <fxf/ui/QComponentUI.h>
#include <fxf/ui/QFloatParameterUI.h>
#include <fxf/ui/QFloatROParameterUI.h>
#include <fxf/ui/QIntFloatParameterUI.h>
#include <product/TapListGenerator.h>

/// A member that is bound to the parameter with this id, and the property of the same name.
#define BIND_PARAMETER(Type, name, id)                                                                                 \
    Q_PROPERTY(KV::FXF::COMP::Type* name READ name##Pointer CONSTANT)                                                  \
public:                                                                                                                \
    FXF::COMP::Type* name##Pointer()                                                                                   \
    {                                                                                                                  \
        return &(name);                                                                                                \
    }                                                                                                                  \
    FXF::COMP::Type name{*this, id};

namespace KV::FXFDELAYZR::COMP {

// Only the constructor names the component, and only by reference, so a declaration is enough and
// users of this header are spared the component's own header. Code that calls into the component
// includes <product/FXFDelayZR.h>, as the product description does.
class FXFDelayZR;

/// The delay's `ui`: the tempo in effect, an object for each parameter that the editor shows, and the generator of the
/// tap display. GUI thread only.
class FXFDelayZRUI final : public FXF::COMP::QComponentUI {
    Q_OBJECT
    Q_PROPERTY(float tempo READ getTempo NOTIFY tempoChanged)

    BIND_PARAMETER(QFloatParameterUI, paramInput, "I1")
    BIND_PARAMETER(QFloatParameterUI, paramOutput, "O2")
    BIND_PARAMETER(QFloatParameterUI, paramLowcut, "L3")
    BIND_PARAMETER(QFloatParameterUI, paramHighcut, "H4")
    BIND_PARAMETER(QFloatParameterUI, paramMix, "M5")
    BIND_PARAMETER(QBoolParameterUI, paramMixLock, "M6")
    BIND_PARAMETER(QFloatParameterUI, paramFeedback, "F7")
    BIND_PARAMETER(QBoolParameterUI, paramDualParallelMode, "P8")
    BIND_PARAMETER(QBoolParameterUI, paramSinglePingPongMode, "P9")
    BIND_PARAMETER(QBoolParameterUI, paramSinglePingPongReversedMode, "P10")
    BIND_PARAMETER(QBoolParameterUI, paramDualMode, "D11")
    BIND_PARAMETER(QFloatParameterUI, paramDelayTimeSingle, "D12")
    BIND_PARAMETER(QFloatParameterUI, paramDelayTimeDualA, "D13")
    BIND_PARAMETER(QFloatParameterUI, paramDelayTimeDualB, "D14")
    BIND_PARAMETER(QIntFloatParameterUI, paramTimeModeSingle, "T15")
    BIND_PARAMETER(QIntFloatParameterUI, paramTimeModeDualA, "T16")
    BIND_PARAMETER(QIntFloatParameterUI, paramTimeModeDualB, "T17")
    BIND_PARAMETER(QFloatParameterUI, paramShuffleSingle, "S18")
    BIND_PARAMETER(QFloatParameterUI, paramFeelSingle, "F19")
    BIND_PARAMETER(QFloatParameterUI, paramAccentSingle, "A20")
    BIND_PARAMETER(QFloatParameterUI, paramPanDrySingle, "P21")
    BIND_PARAMETER(QFloatParameterUI, paramPanWetSingle, "P22")
    BIND_PARAMETER(QFloatParameterUI, paramLROffsetSingle, "L23")
    BIND_PARAMETER(QFloatParameterUI, paramWidthSingle, "W24")
    BIND_PARAMETER(QFloatParameterUI, paramDuckerSensitivitySingle, "D25")
    BIND_PARAMETER(QFloatParameterUI, paramDuckerAmountSingle, "D26")
    BIND_PARAMETER(QFloatParameterUI, paramDuckerReleaseSingle, "D27")
    BIND_PARAMETER(QFloatParameterUI, paramShuffleADual, "S28")
    BIND_PARAMETER(QFloatParameterUI, paramFeelADual, "F29")
    BIND_PARAMETER(QFloatParameterUI, paramAccentADual, "A30")
    BIND_PARAMETER(QFloatParameterUI, paramShuffleBDual, "S31")
    BIND_PARAMETER(QFloatParameterUI, paramFeelBDual, "F32")
    BIND_PARAMETER(QFloatParameterUI, paramAccentBDual, "A33")
    BIND_PARAMETER(QFloatParameterUI, paramLevelBalanceDual, "L34")
    BIND_PARAMETER(QFloatParameterUI, paramFeedbackBalanceDual, "F35")
    BIND_PARAMETER(QFloatParameterUI, paramPanDryDual, "P36")
    BIND_PARAMETER(QFloatParameterUI, paramPanADual, "P37")
    BIND_PARAMETER(QFloatParameterUI, paramPanBDual, "P38")
    BIND_PARAMETER(QFloatParameterUI, paramWidthDual, "W39")
    BIND_PARAMETER(QFloatROParameterUI, paramDuckerState, "D40")
    BIND_PARAMETER(QFloatROParameterUI, paramDuckerGain, "D41")
    BIND_PARAMETER(QIntFloatParameterUI, paramModulationMode, "M42")
    BIND_PARAMETER(QFloatParameterUI, paramChorusMix, "M43")
    BIND_PARAMETER(QFloatParameterUI, paramChorusDepth, "D44")
    BIND_PARAMETER(QFloatParameterUI, paramChorusRate, "R45")
    BIND_PARAMETER(QBoolParameterUI, paramChorusSync, "S46")
    BIND_PARAMETER(QFloatROParameterUI, paramChorusRateLED, "R47")
    BIND_PARAMETER(QFloatParameterUI, paramChorusWidth, "W48")
    BIND_PARAMETER(QFloatParameterUI, paramFlangerDepth, "D49")
    BIND_PARAMETER(QFloatParameterUI, paramFlangerFeedback, "F50")
    BIND_PARAMETER(QFloatParameterUI, paramFlangerRate, "R51")
    BIND_PARAMETER(QBoolParameterUI, paramFlangerSync, "S52")
    BIND_PARAMETER(QFloatROParameterUI, paramFlangerRateLED, "R53")
    BIND_PARAMETER(QFloatParameterUI, paramFlangerWidth, "W54")
    BIND_PARAMETER(QFloatParameterUI, paramPhaserDepth, "D55")
    BIND_PARAMETER(QFloatParameterUI, paramPhaserFeedback, "P56")
    BIND_PARAMETER(QFloatParameterUI, paramPhaserRate, "R57")
    BIND_PARAMETER(QBoolParameterUI, paramPhaserSync, "S58")
    BIND_PARAMETER(QFloatROParameterUI, paramPhaserRateLED, "R59")
    BIND_PARAMETER(QFloatParameterUI, paramPhaserWidth, "W60")
    BIND_PARAMETER(QBoolParameterUI, paramDualABPatternLink, "A61")
    BIND_PARAMETER(QBoolParameterUI, paramDualBAPatternLink, "B62")
    BIND_PARAMETER(QFloatParameterUI, paramFreqShifterShift, "S64")
    BIND_PARAMETER(QIntFloatParameterUI, paramFreqShifterMode, "M65")
    BIND_PARAMETER(QIntFloatParameterUI, paramStyle, "M67")
    BIND_PARAMETER(QBoolParameterUI, paramDryWetModulation, "D68")
    BIND_PARAMETER(QBoolParameterUI, paramExternalTempoSync, "E69")
    BIND_PARAMETER(QFloatParameterUI, paramInternalTempo, "I70")
    BIND_PARAMETER(QFloatParameterUI, paramStyleModernSaturation, "S71")
    BIND_PARAMETER(QFloatParameterUI, paramStyleModernRate, "R72")
    BIND_PARAMETER(QFloatParameterUI, paramStyleModernDepth, "D73")
    BIND_PARAMETER(QFloatParameterUI, paramStyleAnalogQuality, "Q74")
    BIND_PARAMETER(QFloatParameterUI, paramStyleAnalogRate, "R75")
    BIND_PARAMETER(QFloatParameterUI, paramStyleAnalogDepth, "D76")
    BIND_PARAMETER(QFloatParameterUI, paramStyleTapeSaturation, "S78")
    BIND_PARAMETER(QFloatParameterUI, paramStyleTapeAge, "A77")
    BIND_PARAMETER(QFloatParameterUI, paramStyleTapeWowFlutter, "W79")
    BIND_PARAMETER(QBoolParameterUI, paramStyleTapeNoise, "W80")
    BIND_PARAMETER(QFloatParameterUI, paramStyleVintageDigitalQuality, "Q81")
    BIND_PARAMETER(QFloatParameterUI, paramStyleVintageDigitalRate, "R82")
    BIND_PARAMETER(QFloatParameterUI, paramStyleVintageDigitalDepth, "D83")
    BIND_PARAMETER(QFloatParameterUI, paramStyleDiffusionAmount, "A84")
    BIND_PARAMETER(QFloatParameterUI, paramStyleDiffusionSize, "S85")
    BIND_PARAMETER(QFloatParameterUI, paramStyleDiffusionModulation, "M86")
    BIND_PARAMETER(QBoolParameterUI, paramStyleDiffusionDenseMode, "D87")
    BIND_PARAMETER(QFloatParameterUI, paramFreqShifterMix, "M63")
    BIND_PARAMETER(QBoolParameterUI, paramFreqShifterInFBLoop, "F66")
    BIND_PARAMETER(QFloatParameterUI, paramFilterCutoff, "C94")
    BIND_PARAMETER(QFloatParameterUI, paramFilterDepth, "D88")
    BIND_PARAMETER(QFloatParameterUI, paramFilterRate, "R90")
    BIND_PARAMETER(QFloatParameterUI, paramFilterResonance, "R89")
    BIND_PARAMETER(QFloatROParameterUI, paramFilterRateLED, "R91")
    BIND_PARAMETER(QFloatParameterUI, paramFilterWidth, "W92")
    BIND_PARAMETER(QIntFloatParameterUI, paramFilterMode, "F93")
    BIND_PARAMETER(QBoolParameterUI, paramFilterSync, "S95")
    BIND_PARAMETER(QBoolParameterUI, paramFilterInFBLoop, "F96")
    BIND_PARAMETER(QFloatParameterUI, paramPitchShifterMix, "M100")
    BIND_PARAMETER(QFloatParameterUI, paramPitchShifterShiftLeft, "S101")
    BIND_PARAMETER(QFloatParameterUI, paramPitchShifterShiftRight, "S102")
    BIND_PARAMETER(QBoolParameterUI, paramPitchShifterShiftLink, "S103")
    BIND_PARAMETER(QIntFloatParameterUI, paramPitchShifterMode, "M104")
    BIND_PARAMETER(QBoolParameterUI, paramPitchShifterInFBLoop, "P105")
    BIND_PARAMETER(QFloatParameterUI, paramMicroShifterMix, "M106")
    BIND_PARAMETER(QIntFloatParameterUI, paramMicroShifterMode, "M107")
    BIND_PARAMETER(QFloatROParameterUI, paramStyleModernRateLED, "R97")
    BIND_PARAMETER(QFloatROParameterUI, paramStyleAnalogRateLED, "R98")
    BIND_PARAMETER(QFloatROParameterUI, paramStyleVintageDigitalRateLED, "R99")
    BIND_PARAMETER(QBoolParameterUI, paramStyleModernStereoMod, "S110")
    BIND_PARAMETER(QBoolParameterUI, paramStyleAnalogStereoMod, "S111")
    BIND_PARAMETER(QBoolParameterUI, paramStyleVintageDigitalStereoMod, "S112")
    BIND_PARAMETER(QFloatROParameterUI, paramInputLevelMono, "I108")
    BIND_PARAMETER(QFloatROParameterUI, paramOutputLevelMono, "O109")

    Q_PROPERTY(KV::FXF::COMP::TapListGenerator* TapListGenerator READ getTapListGenerator CONSTANT)

public:
    // By the time the body runs, every bound object and the generator already exist: their
    // initializers run in the order of declaration, after the base class. Each of them receives
    // *this while the members below it are not yet constructed, so an initializer may keep the
    // reference but must not use those later members. The parent owns the object in the usual Qt
    // way and deletes it with itself; createUI passes the editor.
    FXFDelayZRUI(FXFDelayZR& component, FXF::APP::PresetHandler& presetHandler, QObject* parent);

    /// In beats per minute; 0 before the first poll.
    float getTempo() const { return tempo; }
    // Gives the address of a member, the same for the whole life of the UI object, which is why
    // the property can be CONSTANT. The scene must not keep it beyond that life, and nobody may
    // delete it. Being read as a property, it is not taken over by the QML engine.
    FXF::COMP::TapListGenerator* getTapListGenerator() { return &tapListGenerator; }

Q_SIGNALS:
    // Bindings on `tempo` call getTempo() again when this is emitted and ignore the argument, so
    // the member must already hold the new value. Emitted first, it would leave them showing the
    // old tempo until the next change.
    void tempoChanged(float newTempo);

private:
    // Qt calls this on the object's own thread, and only while the event loop runs, so long work
    // on the GUI thread delays it. The event carries the id of the timer that fired, which tells
    // several timers on one object apart.
    void timerEvent(QTimerEvent* event) override;
    // getTempo() answers with what the last poll stored, so between two polls the scene can still
    // show a tempo that the engine has already left.
    void pollTempo();
    void connectParameterSignal();

    // Declared below the parameter objects on purpose of lifetime: members are destroyed in
    // reverse order, so the generator goes before the objects it reads. Its reference to this
    // object stays valid because a QObject can be neither copied nor moved. The reference is
    // const, so it can read the public members but not call the non-const pointer accessors.
    FXF::COMP::TapListGenerator tapListGenerator{*this};
    // Zero means that no tempo is known yet, not a very slow one. Code that derives a beat's
    // length from it, such as 60 / 120 = 0.5 seconds, has to allow for the zero before dividing.
    float tempo = 0.0f;
};

} // namespace KV::FXFDELAYZR::COMP

#undef BIND_PARAMETER
