#pragma once

#include <fxf/app/AudioClass.h>
#include <fxf/app/PlugIn.h>
#include <fxf/app/Product.h>

#include <ab/aax/App.h>
#include <qt/App.h>

namespace KV::FXF::APP {

/// The one application of the plug-in's process: it makes the product's instances and editors. Main thread only.
class App final : public AAX::App<QT::App, AudioClass, PlugIn> {
public:
    /// The product must outlive the application.
    explicit App(const Product& product) : product(product) {}

    bool init() override { return startUp(); }

    /// Waits up to ten seconds for the last usage data to be sent.
    void exit(bool wasInitialised) override;

private:
    bool startUp();
    std::unique_ptr<AudioClass> createInstrument(PlugIn& plugIn) override;
    AB::Editor* createEditor(AB::IInstrument* instrument) override;

    const Product& product;
};

} // namespace KV::FXF::APP
