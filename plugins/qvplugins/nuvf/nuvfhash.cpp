/*
 * A runtime form of the constexpr hashName that first turns a C string, null included, into a
 * view.
 */
#include <nuvf/nuvfhash.h>

uint32_t NUVF::Util::hashString(const char* i_str)
{
    return hashName(i_str ? std::string_view(i_str) : std::string_view());
}
