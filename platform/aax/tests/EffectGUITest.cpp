/*
 * Checks the order of view steps and the handling of exceptions with a view that logs its steps
 * and a container that does nothing.
 */
#include <aax/AAX_CEffectGUI.h>

#include <gmock/gmock.h>

namespace {

struct View : AAX_CEffectGUI {
    AAX_Result GetViewSize(AAX_Point&) const override { return AAX_Result::Unimplemented; }
    AAX_Result SetControlHighlightInfo(std::string_view, bool, std::int32_t) override { return {}; }
    void CreateViewContents() override { note("contents"); }
    void CreateViewContainer() override { note("create"); }
    void DeleteViewContainer() override { note("delete"); }

    // Logs a step along with whether the container was set at that moment, which is how the tests
    // see that it is present during both creation and deletion. When broken, it throws before
    // logging anything.
    void note(const std::string& step)
    {
        if (broken)
            throw std::runtime_error(step);
        steps.push_back(step + (GetViewContainer() != nullptr ? " in container" : ""));
    }

    std::vector<std::string> steps;
    bool broken = false;
};

struct Container : AAX_IViewContainer {
    void* GetPtr() override { return nullptr; }
    AAX_Result GetModifiers(std::uint32_t&) override { return {}; }
    AAX_Result SetViewSize(AAX_Point) override { return {}; }
    AAX_Result HandleParameterMouseDown(std::string_view, std::uint32_t) override { return {}; }
    AAX_Result HandleParameterMouseUp(std::string_view, std::uint32_t) override { return {}; }
};

TEST(EffectGUI, UninitializingTakesTheViewOutOfItsContainerOnce)
{
    Container container;
    View view;
    view.Initialize({}, nullptr);
    view.SetViewContainer(&container);
    view.Uninitialize();
    // The repeated call must not add a second "delete in container". The contents step carries no
    // suffix because it runs before a container is set.
    view.Uninitialize();
    EXPECT_THAT(view.steps, testing::ElementsAre("contents", "create in container", "delete in container"));
}

TEST(EffectGUI, AnExceptionReachesTheHostAsAResult)
{
    View view;
    view.broken = true;
    // The exception thrown in CreateViewContents has to be caught inside Initialize: leaving a
    // noexcept function, it would end the process.
    EXPECT_EQ(view.Initialize({}, nullptr), AAX_Result::NullComponent);
}

} // namespace
