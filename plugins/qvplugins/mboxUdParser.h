#ifndef MBOXUDPARSER_H
#define MBOXUDPARSER_H
// Parser of the mailbox message record.

#include <voskuserdetails.h>

namespace MBOX
{

/// One mailbox message and the extra data that came with it.
class UserDetailsParserMboxMsg : public ERRORLOG::VoskUserDetailsParser
{
  public:
    UserDetailsParserMboxMsg() {}
    virtual ~UserDetailsParserMboxMsg() {}
    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    UserDetailsParserMboxMsg(const UserDetailsParserMboxMsg&);
    UserDetailsParserMboxMsg& operator=(const UserDetailsParserMboxMsg&);
};

} // namespace MBOX

#endif
