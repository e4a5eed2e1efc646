/*
 * Throws different kinds of exception and compares the log text that logSwallowed writes from
 * inside a catch-all. It also covers a call made while nothing is being handled.
 */
#include "Common/base/swallowed.h"

#include "TestKit/logcapture.h"

#include <functional>
#include <gtest/gtest.h>
#include <stdexcept>

// A catch-all's one log line says where, what it was doing and what it caught.
TEST(Swallowed, TheLineNamesWhatWasCaught)
{
    // Not derived from std::exception, so it has no what() text to log.
    struct NoStandardType
    {
    };
    const struct
    {
        std::function<void()> fail;
        QString detail;
        QString line;
    } cases[] = {
        {[] { throw std::runtime_error("boom"); }, QStringLiteral("command 2337"),
         QStringLiteral("[swallowed] reader command 2337: boom")},
        {[] { throw std::out_of_range("no key"); }, QString(), QStringLiteral("[swallowed] reader: no key")},
        {[] { throw NoStandardType(); }, QString(),
         QStringLiteral("[swallowed] reader: an exception of no standard type")},
        {[] { throw 7; }, QStringLiteral("x"),
         QStringLiteral("[swallowed] reader x: an exception of no standard type")},
    };
    for (const auto &c : cases) {
        // A new capture for each case, so the comparison also proves that exactly one line was
        // written.
        LogCapture log;
        try {
            c.fail();
        } catch (...) {
            // The exception is not passed in, so the call has to stay inside the handler, where
            // the current exception can still be reached.
            logSwallowed("reader", c.detail);
        }
        EXPECT_EQ(log.lines(), QStringList{c.line});
    }
    LogCapture log;
    logSwallowed("reader");
    EXPECT_EQ(log.lines(), QStringList{QStringLiteral("[swallowed] reader: nothing (called outside a handler)")});
}
