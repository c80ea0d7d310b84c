#ifndef VOSKBASE_H
#define VOSKBASE_H
// Allocation base of every log object. A child object is allocated through
// its parent, and the buffers an object owns through its own allocation
// operations; every log uses the C heap.

#include <cstddef>

class UtilHeap;

class VoskBase
{
  public:
    explicit VoskBase(UtilHeap* i_pHeap = nullptr) : iv_pHeap(i_pHeap) {}
    /// A child takes its parent's heap.
    VoskBase(const VoskBase& i_parent) : iv_pHeap(i_parent.iv_pHeap) {}
    virtual ~VoskBase() {}
    VoskBase& operator=(const VoskBase&) { return *this; }

    static void* operator new(size_t i_size);
    static void* operator new(size_t i_size, VoskBase& i_parent);
    static void operator delete(void* i_ptr);
    static void operator delete(void* i_ptr, VoskBase& i_parent);

    void* alloc(size_t i_size) { return realloc(nullptr, i_size); }
    /// Null when the memory is not available.
    void* realloc(void* i_ptr, size_t i_size);
    void free(void* i_ptr);

  protected:
    UtilHeap* iv_pHeap;
    static int iv_RegLock;
};

#endif
