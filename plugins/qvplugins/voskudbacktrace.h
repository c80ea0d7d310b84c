#ifndef VOSKUDBACKTRACE_H
#define VOSKUDBACKTRACE_H
// Back-traces of the error-log component: one 8-byte big-endian code address
// per stack frame, each printed with the name of the host firmware symbol
// that holds it.

#include <string>
#include <vector>
#include <voskuserdetails.h>

namespace ERRORLOG
{

/// The places the symbol file is looked for, in order; the first that can be
/// read is used.
extern const std::vector<std::string> g_voskudSymbolFiles;

/// Prints the back-trace in the i_buflen bytes at i_pBuffer, naming addresses
/// from the first readable symbol file of i_symbolFiles.
void voskudPrintBackTrace(VoskUsrParser& i_parser, const void* i_pBuffer, uint32_t i_buflen,
                          const std::vector<std::string>& i_symbolFiles);

class VoskUserDetailsParserBackTrace : public VoskUserDetailsParser
{
  public:
    VoskUserDetailsParserBackTrace() {}
    virtual ~VoskUserDetailsParserBackTrace() {}

    /// Prints one line per frame; the version is not consulted.
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    VoskUserDetailsParserBackTrace(const VoskUserDetailsParserBackTrace&);
    VoskUserDetailsParserBackTrace& operator=(const VoskUserDetailsParserBackTrace&);
};

} // namespace ERRORLOG

#endif
