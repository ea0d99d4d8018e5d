#pragma once

#include <dsp/primitives/OnePoleSmoother.h>

#include <array>
#include <utility>

namespace KV::DSP {

/// What decides the delays of a line group. A plain value.
struct GroupTimes {
    double timeMs = 0.0;
    double feel = 0.5;
    double shuffle = 0.0;
    double offset = 0.0;
    /// The time less the latency of the shifter that follows the first and third line, and the second line.
    double compensatedFirstMs = 0.0;
    double compensatedLoopMs = 0.0;
};

/// Lets GroupTimes glide, which bends the pitch of the clocked styles. Audio thread only.
class TimeGlide {
public:
    /// 99.5 % of a step takes this long.
    void configure(double seconds, double epsilon, double sampleRate) noexcept
    {
        constexpr double logOf200 = 5.298317366548035;
        for (OnePoleSmoother<double>& smoother : smoothers)
            smoother.configure(std::exp(-logOf200 / (seconds * sampleRate)), epsilon);
    }

    void setTargets(const GroupTimes& times) noexcept
    {
        // Written out field by field: while a shifter's latency counts, this runs with every sample that it moves. A
        // glide at rest has reached every target, so where none of them changes it stays at rest, and `step` looks at
        // none.
        bool changed = false;
        [&]<std::size_t... i>(std::index_sequence<i...>)
        {
            const auto set = [&]<auto field>(OnePoleSmoother<double> & smoother)
            {
                changed |= smoother.getTarget() != times.*field;
                smoother.setTarget(times.*field);
            };
            (set.template operator()<fields[i]>(smoothers[i]), ...);
        }
        (std::make_index_sequence<fields.size()>{});
        moving = moving || changed;
    }

    void snap() noexcept
    {
        for (OnePoleSmoother<double>& smoother : smoothers)
            smoother.snap();
    }

    /// True if anything moved.
    bool step() noexcept
    {
        if (!moving)
            return false;
        moving = false;
        for (OnePoleSmoother<double>& smoother : smoothers)
            moving = smoother.step() || moving;
        return moving;
    }

    GroupTimes current() const noexcept
    {
        GroupTimes times;
        for (std::size_t i = 0; i < fields.size(); ++i)
            times.*fields[i] = smoothers[i].value();
        return times;
    }

private:
    static constexpr std::array fields{&GroupTimes::timeMs,
                                       &GroupTimes::feel,
                                       &GroupTimes::shuffle,
                                       &GroupTimes::offset,
                                       &GroupTimes::compensatedFirstMs,
                                       &GroupTimes::compensatedLoopMs};

    std::array<OnePoleSmoother<double>, fields.size()> smoothers;
    /// False only once `step` has found every smoother on its target.
    bool moving = false;
};

} // namespace KV::DSP
