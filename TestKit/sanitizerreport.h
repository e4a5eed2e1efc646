#pragma once

#include <QStringList>

namespace testkit {

// The first lines of the first report of the address, leak, undefined-behaviour or thread
// sanitizer in a program's output (enough to name the fault and where it was made), with the
// count of further reports; empty when there is none. A child program's own faults show nowhere
// else than in its output, so a harness that starts one reads that output with this.
QStringList sanitizerReport(const QStringList &lines);

} // namespace testkit
