#ifndef ZORVSRCLINES_H
#define ZORVSRCLINES_H
// Description lines that the reference-code plug-ins of the service
// processor's components add to a reference-code section: fixed texts under
// fixed labels, printed as they stand or chosen among variants by a value the
// reference code carries. The printers of each component are generated from
// its row file and use only these pieces.

#include <cstdint>
#include <voskusrparser.h>
#include <voskutility.h>

namespace zorv
{

/// One description line; a list of them ends in {null, null}.
struct SrcLine
{
    const char* label;
    const char* text;
};

/// The lines of one variant, chosen when the value equals its key.
typedef vosk::HashItem<uint32_t, const SrcLine*> SrcVariant;

inline void printSrcLines(VoskUsrParser& i_parser, const SrcLine* i_lines)
{
    for (; i_lines->label; ++i_lines)
        i_parser.PrintString(i_lines->label, i_lines->text);
}

/// The lines of the first variant whose key equals i_value, else i_otherwise.
template <int N>
void printSrcVariant(VoskUsrParser& i_parser, uint32_t i_value, const SrcVariant (&i_variants)[N],
                     const SrcLine* i_otherwise)
{
    const SrcVariant* l_chosen = vosk::TableLookup(i_value, i_variants, N);
    printSrcLines(i_parser, l_chosen ? l_chosen->iv_Val : i_otherwise);
}

} // namespace zorv

#endif
