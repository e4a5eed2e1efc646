#include "OrvaMain/qmlmodel/replyrule.h"

#include "OrvaMain/qmlmodel/ucresultreader.h"

ReplyOutcome replyOutcome(const CommandResult &result)
{
    if (result.isNull())
        return ReplyOutcome::NoResult;
    return UcResultReader(result).success(true) ? ReplyOutcome::Usable : ReplyOutcome::Failed;
}
