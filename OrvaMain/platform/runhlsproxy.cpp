#include "runhlsproxy.h"

// Until the local HLS proxy is part of the program, the child cannot start and ends at once.
int runHlsProxy(int, char **)
{
    return 0;
}
