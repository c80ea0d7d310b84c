/*
 * Each table is a function-local static, built on its first call, so static initializers that fill
 * it never find it unconstructed.
 */
#include <nuvf/nuvftables.h>

NUVF::KESTLE::RegisterIdTable& NUVF::KESTLE::GetRegisterIdTable()
{
    static RegisterIdTable s_table;
    return s_table;
}

NUVF::KESTLE::ErrorSigTable& NUVF::KESTLE::GetErrorSigTable()
{
    static ErrorSigTable s_table;
    return s_table;
}
