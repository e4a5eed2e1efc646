#pragma once

#include <cmath>
#include <cstdio>

namespace benchkit {

// What a benchmark run is judged by: each figure against its aim, on a line of its own, and the
// run's exit status, 2 when any aim was missed, so that a script or a person running it sees a
// broken road as a failure and not as one more figure.
class Aims
{
public:
    static constexpr int kMissed = 2;

    // A figure that could not be measured (NaN: no round gave one, see `ratio`) counts as missed.
    bool atMost(const char *what, double value, double aim) { return judge(what, value, aim, value <= aim, "<="); }
    bool atLeast(const char *what, double value, double aim) { return judge(what, value, aim, value >= aim, ">="); }
    // A condition without a figure: enough rounds, every segment through the proxy.
    bool require(const char *what, bool held)
    {
        std::printf("%s: %s\n", what, held ? "yes" : "no: MISSED");
        m_missed = m_missed || !held;
        return held;
    }
    bool missed() const { return m_missed; }
    int status() const { return m_missed ? kMissed : 0; }

private:
    bool judge(const char *what, double value, double aim, bool met, const char *sense)
    {
        met = met && std::isfinite(value);
        std::printf("%s: %.3f (aim %s %.3f)%s\n", what, value, sense, aim, met ? "" : ": MISSED");
        m_missed = m_missed || !met;
        return met;
    }

    bool m_missed = false;
};

// a / b of two medians, NaN when either side was not measured.
inline double ratio(double a, double b)
{
    return a > 0 && b > 0 ? a / b : NAN;
}

} // namespace benchkit
