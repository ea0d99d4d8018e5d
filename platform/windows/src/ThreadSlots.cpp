#include <windows/ThreadSlots.h>

#include <pthread.h>

DWORD TlsAlloc()
{
    pthread_key_t key{};
    return pthread_key_create(&key, nullptr) == 0 ? key : TLS_OUT_OF_INDEXES;
}

BOOL TlsFree(DWORD index)
{
    return pthread_key_delete(index) == 0;
}

void* TlsGetValue(DWORD index)
{
    return pthread_getspecific(index);
}

BOOL TlsSetValue(DWORD index, void* value)
{
    return pthread_setspecific(index, value) == 0;
}
