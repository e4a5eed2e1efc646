// A thread-local block the size of the test's chunks. Opened with dlopen, as libmpv's tree is,
// it is dynamic TLS: malloc'ed on a thread's first use of it.
__thread char orva_dynamic_tls[200];

char *orva_dynamic_tls_block(void)
{
    return orva_dynamic_tls;
}
