#pragma once

#include <fxf/app/Product.h>

#include <uia/AppModule.h>

namespace KV::FXF::APP {

/// Brings the framework's libraries and the application up for one product, and down again. Main thread only.
class AppModule final : public UIA::AppModule {
public:
    explicit AppModule(Product product);
    ~AppModule() override;

    const Product& getProduct() const noexcept { return product; }

    /// A start that fails, or throws, has undone all that it did and can be tried again.
    bool start() override;
    void stop(bool started) override;

private:
    struct Step {
        std::function<bool()> start;
        /// Also follows a start that failed half-way.
        std::function<void()> undo;
    };

    std::vector<Step> startSteps();
    bool startApplication();

    const Product product;
    std::vector<std::function<void()>> undoStack;
};

} // namespace KV::FXF::APP
