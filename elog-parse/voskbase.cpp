/*
 * Gives the log objects their allocation. Plain new uses malloc, while new with a parent takes
 * memory from that parent's alloc. Both turn a zero size into one byte and throw std::bad_alloc on
 * failure. Every delete form releases the memory with free.
 */
#include <voskbase.h>

#include <cstdlib>
#include <new>

int VoskBase::iv_RegLock = -1;

void* VoskBase::operator new(size_t i_size)
{
    void* l_p = ::malloc(i_size ? i_size : 1);
    if (!l_p)
        throw std::bad_alloc();
    return l_p;
}

void* VoskBase::operator new(size_t i_size, VoskBase& i_parent)
{
    void* l_p = i_parent.alloc(i_size ? i_size : 1);
    if (!l_p)
        throw std::bad_alloc();
    return l_p;
}

void VoskBase::operator delete(void* i_ptr)
{
    ::free(i_ptr);
}

void VoskBase::operator delete(void* i_ptr, VoskBase&)
{
    ::free(i_ptr);
}

void* VoskBase::realloc(void* i_ptr, size_t i_size)
{
    return ::realloc(i_ptr, i_size ? i_size : 1);
}

void VoskBase::free(void* i_ptr)
{
    ::free(i_ptr);
}
