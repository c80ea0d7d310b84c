/*
 * Prints the section header, then the machine type, model and serial fields.
 */
#include <voskparser.h>
#include <vosksysmtms.h>

void VoskSysMtms::print(VoskParser& i_parser)
{
    iv_header.print(flatSize(), i_parser);
    iv_mtms.print(i_parser, false);
}
