/*
 * Factory for the error-log component: its constructor fills the base class's map from subsection
 * type to creator function with ten parsers. voskUdParse can then build this type for each record,
 * look up the subsection type and run the matching parser. Each included parser class handles one
 * record layout. A subsection type not registered here makes createParser return null, and
 * voskUdParse then reports false.
 */
#ifndef VOSKUDPARSERFACTORYVOSK_H
#define VOSKUDPARSERFACTORYVOSK_H

#include <qvfwUdIds.h>
#include <voskudattribute.h>
#include <voskudbacktrace.h>
#include <voskudbuild.h>
#include <voskudcallout.h>
#include <voskudlogregister.h>
#include <voskudparserfactory.h>
#include <voskudsensor.h>
#include <voskudstring.h>
#include <voskudsysstate.h>
#include <voskudtarget.h>

namespace ERRORLOG
{

/// Parsers of the user-data records of component VOSK_COMP_ID.
class VoskUserDetailsParserFactoryVosk : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    // Adding a record layout needs its header included above and one registerParser line here.
    // Registering a type a second time keeps only the later parser.
    VoskUserDetailsParserFactoryVosk()
    {
        registerParser<ERRORLOG::VoskUserDetailsParserString>(VOSK_UDT_STRING);
        registerParser<ERRORLOG::VoskUserDetailsParserTarget>(VOSK_UDT_TARGET);
        registerParser<ERRORLOG::VoskUserDetailsParserBackTrace>(VOSK_UDT_BACKTRACE);
        registerParser<ERRORLOG::VoskUserDetailsParserAttribute>(VOSK_UDT_ATTRIBUTE);
        registerParser<ERRORLOG::VoskUserDetailsParserLogRegister>(VOSK_UDT_LOGREGISTER);
        registerParser<ERRORLOG::VoskUserDetailsParserCallout>(VOSK_UDT_CALLOUT);
        registerParser<ERRORLOG::VoskUserDetailsParserSensor>(VOSK_UDT_SENSOR);
        registerParser<ERRORLOG::VoskUserDetailsParserStringSet>(VOSK_UDT_STRING_SET);
        registerParser<ERRORLOG::VoskUserDetailsParserBuild>(VOSK_UDT_BUILD);
        registerParser<ERRORLOG::VoskUserDetailsParserSysState>(VOSK_UDT_SYSSTATE);
    }

  private:
    VoskUserDetailsParserFactoryVosk(const VoskUserDetailsParserFactoryVosk&);
    VoskUserDetailsParserFactoryVosk& operator=(const VoskUserDetailsParserFactoryVosk&);
};

} // namespace ERRORLOG

#endif
