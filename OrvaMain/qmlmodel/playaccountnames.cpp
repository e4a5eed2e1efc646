#include "OrvaMain/qmlmodel/playaccountnames.h"

#include "OrvaBusinessData/videorecord/playaccount.h"

PlayAccountNames PlayAccountNames::current()
{
    const AccountSnapshot snapshot = playAccount()->GetSnapshot();
    return PlayAccountNames{snapshot.userId, snapshot.userName};
}
