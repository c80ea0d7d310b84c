#ifndef VOSKUDPARSERFACTORYVOSK_H
#define VOSKUDPARSERFACTORYVOSK_H

#include <qvfwUdIds.h>
#include <voskudattribute.h>
#include <voskudbacktrace.h>
#include <voskudparserfactory.h>

namespace ERRORLOG
{

/// Parsers of the user-data records of component VOSK_COMP_ID.
class VoskUserDetailsParserFactoryVosk : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    VoskUserDetailsParserFactoryVosk()
    {
        registerParser<ERRORLOG::VoskUserDetailsParserBackTrace>(VOSK_UDT_BACKTRACE);
        registerParser<ERRORLOG::VoskUserDetailsParserAttribute>(VOSK_UDT_ATTRIBUTE);
    }

  private:
    VoskUserDetailsParserFactoryVosk(const VoskUserDetailsParserFactoryVosk&);
    VoskUserDetailsParserFactoryVosk& operator=(const VoskUserDetailsParserFactoryVosk&);
};

} // namespace ERRORLOG

#endif
