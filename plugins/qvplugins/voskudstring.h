#ifndef VOSKUDSTRING_H
#define VOSKUDSTRING_H
// Free-text strings, and sets of described texts, of the error-log component.

#include <cstdint>
#include <voskuserdetails.h>

namespace ERRORLOG
{

/// Strings, each ended by a NUL, back to back.
class VoskUserDetailsParserString : public VoskUserDetailsParser
{
  public:
    VoskUserDetailsParserString() {}
    virtual ~VoskUserDetailsParserString() {}

    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    VoskUserDetailsParserString(const VoskUserDetailsParserString&);
    VoskUserDetailsParserString& operator=(const VoskUserDetailsParserString&);
};

/// Pairs of NUL-ended strings: a description, then its text.
class VoskUserDetailsParserStringSet : public VoskUserDetailsParser
{
  public:
    VoskUserDetailsParserStringSet() {}
    virtual ~VoskUserDetailsParserStringSet() {}

    virtual void parse(voskver_t i_version, VoskUsrParser& i_parser, void* i_pBuffer,
                       const uint32_t i_buflen) const override;

  private:
    VoskUserDetailsParserStringSet(const VoskUserDetailsParserStringSet&);
    VoskUserDetailsParserStringSet& operator=(const VoskUserDetailsParserStringSet&);
};

} // namespace ERRORLOG

#endif
