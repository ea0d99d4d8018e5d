#pragma once

#include <product/ScaleModels.h>
#include <product/TapModel.h>

namespace KV::FXFDELAYZR::COMP {
class FXFDelayZRUI;
}

namespace KV::FXF::COMP {

/// Works out the tap display's echoes and time scale from the values that the UI object holds. The scene calls one of
/// the two generators and then `copyToDisplay`. GUI thread only.
class TapListGenerator final : public QObject {
    Q_OBJECT
    Q_PROPERTY(KV::FXF::COMP::TapModel* TapListRedLeft READ getRedLeft CONSTANT)
    Q_PROPERTY(KV::FXF::COMP::TapModel* TapListRedRight READ getRedRight CONSTANT)
    Q_PROPERTY(KV::FXF::COMP::TapModel* TapListBlueLeft READ getBlueLeft CONSTANT)
    Q_PROPERTY(KV::FXF::COMP::TapModel* TapListBlueRight READ getBlueRight CONSTANT)
    Q_PROPERTY(QAbstractListModel* ScaleMain READ getScaleMain CONSTANT)
    Q_PROPERTY(QAbstractListModel* ScaleFine READ getScaleFine CONSTANT)

public:
    explicit TapListGenerator(const FXFDELAYZR::COMP::FXFDelayZRUI& ui) : ui(ui) {}

    /// Red is the single line or line A, blue is line B.
    TapModel* getRedLeft() { return &modelsA[0]; }
    TapModel* getRedRight() { return &modelsA[1]; }
    TapModel* getBlueLeft() { return &modelsB[0]; }
    TapModel* getBlueRight() { return &modelsB[1]; }
    ScaleMainModel* getScaleMain() { return &scaleMain; }
    ScaleFineModel* getScaleFine() { return &scaleFine; }

    /// In pixels.
    Q_INVOKABLE void setGraphProperties(int graphWidth, int graphHeight, int margin, int channelSplit);
    /// Both also choose the length of the scale, and rebuild it if that has changed.
    Q_INVOKABLE void generateTapsSingle();
    Q_INVOKABLE void generateTapsDual();
    Q_INVOKABLE void copyToDisplay();
    /// The scale is empty until taps have been generated.
    Q_INVOKABLE void refreshGrid();

    Q_INVOKABLE float gainToLog(float gain) const { return levelOfGain(gain); }
    Q_INVOKABLE float gainToPixelHeight(float level) const;

private:
    struct Graph {
        float width = 0;
        float height = 0;
        float margin = 0;
        float channelSplit = 0;
    };

    bool runsInMilliseconds() const;
    float maxTimeMs() const;
    float toBars(float seconds) const;
    void clearTaps();
    float feedLineBFromA(LinePattern lineB);
    void updateTimeSpan(float seconds, bool synced);
    QString gridLabel(float time) const;
    void copyTapsToModel(const std::vector<GeneratedTap>& taps, TapModel& model) const;

    const FXFDELAYZR::COMP::FXFDelayZRUI& ui;
    Stereo<TapModel> modelsA;
    Stereo<TapModel> modelsB;
    ScaleMainModel scaleMain;
    ScaleFineModel scaleFine;
    LineTaps tapsA;
    LineTaps tapsB;
    /// In seconds when all lines run in milliseconds, else in bars.
    float span = 0.0f;
    Graph graph;
};

} // namespace KV::FXF::COMP
