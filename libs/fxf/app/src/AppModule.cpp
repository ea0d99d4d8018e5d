/*
 * Brings the libraries and the application up as a list of steps, each paired with its undo, and
 * takes them down in reverse. `start` and `stop` share `undoStack`, which holds the undo of each
 * step begun so far, so one routine serves both the normal end and a failed start. The application
 * comes last because it builds on the libraries before it.
 */
#include <fxf/app/AppModule.h>

#include <fxf/app/App.h>
#include <fxf/app/FeatureSwitches.h>

#include <gp/Init_GP.h>
#include <gp/Settings.h>
#include <kv-sound/Init_SOUND.h>
#include <kv-sound/RepositoryFactory.h>
#include <uia/Initialize.h>

namespace KV::FXF::APP {

AppModule::AppModule(Product product) : product(std::move(product)) {}

AppModule::~AppModule()
{
    // The application refers to the product, which goes before the base would detach it.
    detachApplication();
}

std::vector<AppModule::Step> AppModule::startSteps()
{
    const std::string& name = product.framework.productName;
    return {
        {[&name] { return GP::initialize(name.c_str()); }, GP::terminate},
        {[&name] { return GP::Settings::initialize(name); }, GP::Settings::terminate},
        {UIA::initialize, UIA::shutdown},
        {[this] { return SOUND::init(product.applicationId, product.version, SOUND::RepositoryFactory::instance()); },
         SOUND::exit},
        {[this] { return FXF::init(product.framework); }, FXF::exit},
        {[this] { return startApplication(); }, [this] { detachApplication(); }},
    };
}

bool AppModule::startApplication()
{
    // Loaded before the application exists, since an instrument asks for the switches when it
    // initialises.
    setupFeatureSwitches(product.framework.productName);
    if (product.registerEditorElements)
        product.registerEditorElements();
    return attachApplication(std::make_unique<App>(product));
}

bool AppModule::start()
{
    try {
        for (Step& step : startSteps()) {
            // Pushed before the step runs, or a step that fails or throws half-way would not be
            // undone.
            undoStack.push_back(std::move(step.undo));
            if (!step.start()) {
                stop(false);
                return false;
            }
        }
    } catch (...) {
        stop(false);
        throw;
    }
    return true;
}

void AppModule::stop(bool /*started*/)
{
    while (!undoStack.empty()) {
        // Taken off the stack before it runs, so that no undo runs twice, even if it throws or
        // enters `stop` again.
        const std::function<void()> undo = std::move(undoStack.back());
        undoStack.pop_back();
        undo();
    }
}

} // namespace KV::FXF::APP
