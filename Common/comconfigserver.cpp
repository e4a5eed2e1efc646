// Defaults of the settings whose value is a server address.
#include "comconfig.h"

// These come from the server URL table, which joins the library later; until then the
// two settings default to an empty address and only a stored value is used.
QString ComConfig::builtInServerAddress(ServerAddress which)
{
    switch (which) {
    case ServerAddress::UpdateUrl:
    case ServerAddress::AdStartpageDetail:
        break;
    }
    return QString();
}
