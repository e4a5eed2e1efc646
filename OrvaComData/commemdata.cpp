/*
 * Creates and deletes a memory holder whose setData discards its argument.
 */
#include "OrvaComData/icommemdata.h"

void ComMemData::setData(const QVariant &)
{
}

IComMemData *create_commemdata()
{
    return new ComMemData;
}

void free_commemdata(IComMemData *&data)
{
    delete data;
    data = nullptr;
}
