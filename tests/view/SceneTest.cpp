/*
 * Walks the live scene and compares its controls with the UI object's parameters, matching the two
 * by the address of the object that a control's param property holds. One test crosses off the
 * parameters that controls hold and looks at what is left; the other drags knobs with the real
 * pointer and compares the id the host heard with the parameter's own. Both switch the editor's
 * state by script and linger before they look again, because the state decides which controls can
 * be found.
 */
#include "EditorFixture.h"

#include <windows/Placement.h>

#include <QMetaProperty>

#include <set>

namespace {

using namespace testing;
using Kind = host::Report::Kind;
using support::xdotool;

/// Adds the items below this one that have a property of this name, and the value if one is given.
void collect(QQuickItem& item, bool visibleOnly, const char* property, const QVariant& value,
             std::vector<QQuickItem*>& found)
{
    // A hidden item takes its whole branch with it.
    if (visibleOnly && !item.isVisible())
        return;
    const QVariant own = item.property(property);
    // Without a value, the property must hold an object, so items whose param is null or missing
    // are passed over. With one, it must be equal.
    if (value.isValid() ? own == value : own.value<QObject*>() != nullptr)
        found.push_back(&item);
    // Children follow their parent in the list, so its last entry is the last in this walk.
    for (QQuickItem* child : item.childItems())
        collect(*child, visibleOnly, property, value, found);
}

struct Scene : EditorOnScreen {
    std::vector<QQuickItem*> controls(bool visibleOnly, const char* property = "param",
                                      const QVariant& value = {}) const
    {
        std::vector<QQuickItem*> found;
        collect(editor->root(), visibleOnly, property, value, found);
        return found;
    }

    /// The names of the UI object's parameter properties, by the objects they hold.
    std::map<QObject*, QString> parameterObjects() const
    {
        std::map<QObject*, QString> objects;
        // Starting at the offset leaves out the properties inherited from base classes.
        const QMetaObject& type = *editor->evaluate("ui").value<QObject*>()->metaObject();
        for (int index = type.propertyOffset(); index < type.propertyCount(); ++index) {
            const QString name = type.property(index).name();
            if (name.startsWith("param"))
                objects[editor->evaluate("ui." + name).value<QObject*>()] = name;
        }
        return objects;
    }

    static std::string hostIdOf(const QObject& parameter)
    {
        // Padded with zeros to four digits, the form in which the host reports ids: 37 becomes
        // "0037".
        return QString("%1").arg(parameter.property("automationID").toInt(), 4, 10, QChar('0')).toStdString();
    }

    /// Drags the knob by real pointer input, and answers the parameter whose gesture the host heard.
    std::string dragged(const QQuickItem& knob)
    {
        const QPoint middle = knob.mapToScene(knob.boundingRect().center()).toPoint();
        POINT point{middle.x(), middle.y()};
        ClientToScreen(editor->view().window(), &point);
        // A knob below the middle is dragged up and the others down, so that one at either end of
        // its range still has room to move. Screen coordinates grow downwards, so up is negative.
        const bool up = knob.property("value").toDouble() < 0.5;
        // Empties the journal, so that gestures from before the drag are not taken for this one.
        track.instance.journal().take();
        xdotool("mousemove " + std::to_string(point.x) + ' ' + std::to_string(point.y) + " mousedown 1");
        // The hidden pointer shows that the knob has taken hold; only then is the movement sent.
        EXPECT_TRUE(eventually([] { return cursorDisplayCount() < 0; }));
        xdotool(std::string("mousemove_relative -- 0 ") + (up ? "-12" : "12") + " sleep 0.2 mouseup 1");
        std::vector<host::Report> reports;
        EXPECT_TRUE(eventually([&] {
            // Each take removes what it returns, so the reports are gathered across attempts. The
            // touch may arrive in an earlier batch than the release.
            std::ranges::copy(track.instance.journal().take(), std::back_inserter(reports));
            return std::ranges::count(reports, Kind::Release, &host::Report::kind) > 0;
        }));
        const auto touch = std::ranges::find(reports, Kind::Touch, &host::Report::kind);
        // An empty id matches no parameter, so a drag that the host did not hear fails the
        // comparison.
        return touch == reports.end() ? "" : touch->id;
    }
};

TEST_F(Scene, EveryParameterButTheDuckerStateHasAControl)
{
    std::map<QObject*, QString> unbound = parameterObjects();
    // Guards against a pass on an empty or nearly empty map.
    ASSERT_GT(unbound.size(), 100u);
    const auto bindAll = [&] {
        // Hidden controls count as well; a parameter only needs to be bound somewhere in the
        // scene.
        for (const QQuickItem* control : controls(false))
            unbound.erase(control->property("param").value<QObject*>());
    };
    bindAll();

    // The link switch of the dual pattern row serves the line whose pattern shows: choose line B.
    editor->evaluate("ui.paramDualMode.value = true");
    linger();
    click("text", "PATTERN");
    linger();
    const std::vector<QQuickItem*> choices = controls(true, "text", "B");
    ASSERT_FALSE(choices.empty());
    // Several visible items may read "B"; the last one in the walk is clicked.
    const QPoint middle = choices.back()->mapToScene(choices.back()->boundingRect().center()).toPoint();
    POINT point{middle.x(), middle.y()};
    ClientToScreen(editor->view().window(), &point);
    xdotool("mousemove " + std::to_string(point.x) + ' ' + std::to_string(point.y) + " click 1");
    linger();
    bindAll();

    std::vector<std::string> names;
    std::ranges::transform(unbound, std::back_inserter(names),
                           [](const auto& entry) { return entry.second.toStdString(); });
    EXPECT_THAT(names, ElementsAre("paramDuckerState"));
}

TEST_F(Scene, DraggingAKnobInEveryStyleAndEffectMovesItsOwnParameter)
{
    const std::map<QObject*, QString> names = parameterObjects();
    // The states add up: style 4 is still set while the modulation modes are tried.
    const char* states[] = {
        "ui.paramStyle.value = 1",          "ui.paramStyle.value = 2",          "ui.paramStyle.value = 3",
        "ui.paramStyle.value = 4",          "ui.paramModulationMode.value = 1", "ui.paramModulationMode.value = 2",
        "ui.paramModulationMode.value = 3", "ui.paramModulationMode.value = 4", "ui.paramModulationMode.value = 5",
        "ui.paramModulationMode.value = 6", "ui.paramModulationMode.value = 7", "ui.paramDualMode.value = true",
    };
    // Shared by all states, so each parameter is dragged once, in the first state that shows a
    // usable knob for it.
    std::set<QObject*> tried;
    auto tryVisibleKnobs = [&](const char* state) {
        for (QQuickItem* control : controls(true)) {
            QObject* parameter = control->property("param").value<QObject*>();
            const bool isKnob = control->property("numCoarseSteps").isValid();
            // The insertion must stay last: a knob that is disabled in this state then does not
            // use up its parameter, and a later state can still try it.
            if (!isKnob || !control->property("mouseEnabled").toBool() || !tried.insert(parameter).second)
                continue;
            EXPECT_EQ(dragged(*control), hostIdOf(*parameter)) << names.at(parameter).toStdString() << " in " << state;
        }
    };
    tryVisibleKnobs("the first state");
    for (const char* state : states) {
        editor->evaluate(state);
        linger();
        tryVisibleKnobs(state);
    }
    EXPECT_GT(tried.size(), 45u);
}

} // namespace
