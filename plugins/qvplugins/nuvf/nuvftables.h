#ifndef NUVFTABLES_H
#define NUVFTABLES_H
// Lookup maps of the register and error-signature tables of the diagnostics
// plug-in, filled before main by the generated table objects (j9_*.prf.*.cpp,
// written by tools/nuvftablegen.py from the j9_*.prf files).

#include <cstdint>
#include <map>
#include <string>

namespace NUVF::KESTLE
{

/// A register: its name and address. The default is an empty name and 0.
struct RegIdStruct
{
    std::string name;
    uint64_t    addr = 0;
};

typedef std::map<uint32_t, std::map<uint32_t, RegIdStruct>> RegisterIdTable;
typedef std::map<uint32_t, std::map<uint32_t, std::string>> ErrorSigTable;

/// Target type -> register id -> register; created on first use.
RegisterIdTable& GetRegisterIdTable();
/// Target type -> signature -> description; created on first use.
ErrorSigTable& GetErrorSigTable();

/// Enters the rows of a generated signature table, up to the row with a null
/// name, as "(" name ") " brief.
template <class Row>
void loadErrorSigRows(uint32_t i_type, const Row* i_rows)
{
    std::map<uint32_t, std::string>& l_map = GetErrorSigTable()[i_type];
    for (const Row* l_row = i_rows; l_row->name; ++l_row)
        l_map[l_row->signature] = std::string("(") + l_row->name + ") " + l_row->brief;
}

/// Enters the rows of a generated register table, up to the row with a null
/// name; the rows' descriptions are not kept.
template <class Row>
void loadRegisterRows(uint32_t i_type, const Row* i_rows)
{
    std::map<uint32_t, RegIdStruct>& l_map = GetRegisterIdTable()[i_type];
    for (const Row* l_row = i_rows; l_row->name; ++l_row)
        l_map[l_row->id] = RegIdStruct{l_row->name, l_row->address};
}

} // namespace NUVF::KESTLE

#endif
