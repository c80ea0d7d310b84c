#ifndef VOSKUDPARSERFACTORYVOSK_H
#define VOSKUDPARSERFACTORYVOSK_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>

namespace ERRORLOG
{

/// Parsers of the user-data records of component VOSK_COMP_ID.
class VoskUserDetailsParserFactoryVosk : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    VoskUserDetailsParserFactoryVosk()
    {
    }

  private:
    VoskUserDetailsParserFactoryVosk(const VoskUserDetailsParserFactoryVosk&);
    VoskUserDetailsParserFactoryVosk& operator=(const VoskUserDetailsParserFactoryVosk&);
};

} // namespace ERRORLOG

#endif
