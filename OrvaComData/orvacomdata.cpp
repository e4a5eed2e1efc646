/*
 * Makes SqliteDataBase the store behind IComDataBase and deletes it through the virtual
 * destructor.
 */
#include "OrvaComData/icomdatabase.h"
#include "OrvaComData/sqlitedatabase.h"

IComDataBase *create_database()
{
    return new SqliteDataBase;
}

void free_database(IComDataBase *&database)
{
    delete database;
    database = nullptr;
}
