#include "playaccountnames.h"

#include "playaccount.h"

PlayAccountNames PlayAccountNames::current()
{
    const AccountSnapshot snapshot = playAccount()->GetSnapshot();
    return PlayAccountNames{snapshot.userId, snapshot.userName};
}
