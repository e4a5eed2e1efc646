/*
 * Passes the arguments unchanged to orvaMain and returns its exit status.
 */
#include "OrvaMain/orvamain.h"

int main(int argc, char **argv)
{
    return orvaMain(argc, argv);
}
