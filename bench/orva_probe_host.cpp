// The program's own start-up with the start-up probe linked in (see startupprobe.cpp).
#include "OrvaMain/orvamain.h"

int main(int argc, char **argv)
{
    return orvaMain(argc, argv);
}
