/*
 * Factory for MBOX_COMP_ID user data, registering the mailbox message parser under
 * MBOX_UDT_MBOXMSG_DATA when constructed.
 */
#ifndef MBOXUDPARSERFACTORY_H
#define MBOXUDPARSERFACTORY_H

#include <qvfwUdIds.h>
#include <voskudparserfactory.h>
#include <mboxUdParser.h>

namespace MBOX
{

/// Parsers of the user-data records of component MBOX_COMP_ID.
class UserDetailsParserFactory : public ERRORLOG::VoskUserDetailsParserFactory
{
  public:
    UserDetailsParserFactory()
    {
        registerParser<UserDetailsParserMboxMsg>(MBOX_UDT_MBOXMSG_DATA);
    }

  private:
    // Private and undefined, so copies cannot be made.
    UserDetailsParserFactory(const UserDetailsParserFactory&);
    UserDetailsParserFactory& operator=(const UserDetailsParserFactory&);
};

} // namespace MBOX

#endif
